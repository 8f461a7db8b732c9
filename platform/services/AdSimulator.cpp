/*
 * Simulates an advert service: requests check the state and queue an outcome with a due time, and
 * update() advances the clock, takes out the due outcomes and hands them to deliver(), which
 * changes the state, traces the outcome and then tells the listener. Initialisation and loads take
 * effect only on delivery, so show() succeeds only after update() has delivered both. One advert
 * at a time counts as showing, from show() until its completion is delivered. Headless, it closes
 * by itself; otherwise closeShown() has to end it.
 */
#include "platform/services/AdSimulator.h"

#include "platform/core/Trace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sq {

namespace {

// Room for every outcome a game has in flight, so that frames do not allocate
constexpr std::size_t kOutcomeCapacity = 32;

// The names are indexed by the numeric value of Kind, so their order has to follow that enum and
// kind has to lie within 0 to 7.
const char* outcomeName(int kind) {
    static const char* const names[] = {"initialisationComplete",
                                        "initialisationFailed",
                                        "loaded",
                                        "loadFailed",
                                        "showStart",
                                        "showClick",
                                        "showComplete",
                                        "showFailed"};
    return names[kind];
}

const char* loadErrorName(AdLoadError error) {
    switch (error) {
    case AdLoadError::NotInitialized:
        return "notInitialized";
    case AdLoadError::NoFill:
        return "noFill";
    case AdLoadError::InvalidArgument:
        return "invalidArgument";
    case AdLoadError::Internal:
        return "internal";
    }
    // Reached only when the int carried in an Outcome casts to none of the listed enumerators.
    return "internal";
}

const char* showErrorName(AdShowError error) {
    switch (error) {
    case AdShowError::NotInitialized:
        return "notInitialized";
    case AdShowError::NotReady:
        return "notReady";
    case AdShowError::AlreadyShowing:
        return "alreadyShowing";
    case AdShowError::InvalidArgument:
        return "invalidArgument";
    case AdShowError::Internal:
        return "internal";
    }
    return "internal";
}

} // namespace

AdSimulator::AdSimulator(bool headless) : headless_(headless) {
    // Both vectors need the room, since update() moves outcomes from one to the other; clear() and
    // erase() keep it for later frames.
    pending_.reserve(kOutcomeCapacity);
    delivering_.reserve(kOutcomeCapacity);
}

void AdSimulator::traceCall(const char* call, std::string_view unit) const {
    Trace::global().event("ad", {{"call", call}, {"unit", std::string(unit)}});
}

void AdSimulator::initialize(std::string_view gameId, bool testMode) {
    Trace::global().event("ad", {{"call", "initialise"}, {"unit", ""}, {"testMode", testMode}});
    // A second call while initialising or initialised changes nothing, as with the real SDK
    if (state_ == State::Initializing || state_ == State::Initialized) {
        return;
    }
    if (gameId.empty()) {
        // Failed is not among the states that end the call early above, so a later initialize()
        // with a non-empty id can still succeed.
        state_ = State::Failed;
        schedule(Kind::InitializationFailed, now_, "",
                 static_cast<int>(AdInitializationError::InvalidArgument),
                 "the game id is empty: pass the id of the game's advertising account");
        return;
    }
    state_ = State::Initializing;
    initializedAt_ = now_ + kInitializationSeconds;
    schedule(Kind::InitializationComplete, initializedAt_, "");
}

void AdSimulator::load(std::string_view unit) {
    traceCall("load", unit);
    if (unit.empty()) {
        schedule(Kind::LoadFailed, now_, unit, static_cast<int>(AdLoadError::InvalidArgument),
                 "the unit name is empty: pass the advert unit to load");
        return;
    }
    if (state_ != State::Initializing && state_ != State::Initialized) {
        schedule(Kind::LoadFailed, now_, unit, static_cast<int>(AdLoadError::NotInitialized),
                 "adverts are not initialised: call initialize() first");
        return;
    }
    // A load asked for during initialisation counts its delay from the end of it: with now_ at 4.0
    // and initializedAt_ at 5.0, the outcome falls due at 5.0 + kLoadSeconds.
    const double start = std::max(now_, initializedAt_);
    if (failLoads_ > 0) {
        // The failure is spent at the request, not at delivery: with failLoads_ at 2, the next two
        // accepted loads fail and the third succeeds. Loads refused above do not use it up.
        --failLoads_;
        schedule(Kind::LoadFailed, start + kLoadSeconds, unit, static_cast<int>(AdLoadError::NoFill),
                 "no advert to fill (failure injected by ads.failNextLoads)");
        return;
    }
    schedule(Kind::Loaded, start + kLoadSeconds, unit);
}

void AdSimulator::show(std::string_view unit) {
    traceCall("show", unit);
    // Refusals first, in the order a real SDK checks them
    AdShowError error = AdShowError::Internal;
    // Doubles as the refusal flag: while it stays null, the advert goes on screen.
    const char* message = nullptr;
    if (state_ != State::Initialized) {
        error = AdShowError::NotInitialized;
        message = "adverts are not initialised: call initialize() and wait for its completion";
    } else if (showing_) {
        error = AdShowError::AlreadyShowing;
        message = "an advert is already on screen: wait for its completion";
    } else if (loadedUnits_.find(unit) == loadedUnits_.end()) {
        error = AdShowError::NotReady;
        message = "the unit is not ready: load it and wait for its loaded outcome";
    } else if (failShows_ > 0) {
        // The error keeps its initial Internal, and the unit stays in loadedUnits_, so it can be
        // shown again without another load.
        --failShows_;
        message = "the advert could not be shown (failure injected by ads.failNextShows)";
    }
    if (message != nullptr) {
        schedule(Kind::ShowFailed, now_, unit, static_cast<int>(error), message);
        return;
    }
    // On screen from now on; a shown advert is used up
    loadedUnits_.erase(loadedUnits_.find(unit));
    // Set at the call rather than when ShowStart is delivered, so a second show() before the next
    // update() is refused as AlreadyShowing.
    showing_ = true;
    closing_ = false;
    shownUnit_ = unit;
    schedule(Kind::ShowStart, now_, unit);
    if (headless_) {
        // Start and completion fall due at the same time, and the queue keeps their order, so one
        // update() delivers both. With closing_ set, clickShown() and closeShown() do nothing in
        // between.
        closing_ = true;
        schedule(Kind::ShowComplete, now_, unit);
    }
}

void AdSimulator::clickShown() {
    // Once closing has begun a click is dropped, so no ShowClick can follow the ShowComplete in
    // the queue.
    if (showing_ && !closing_) {
        schedule(Kind::ShowClick, now_, shownUnit_);
    }
}

void AdSimulator::closeShown(AdCompletion completion) {
    if (!showing_ || closing_) {
        return;
    }
    // showing_ stays true until delivery, so this flag is what keeps a second close before the
    // next update() from queueing another completion.
    closing_ = true;
    schedule(Kind::ShowComplete, now_, shownUnit_, 0, "", completion);
}

void AdSimulator::failNextLoads(int count) {
    // Replaces whatever is left of an earlier count instead of adding to it; a negative count
    // becomes 0, which turns the injection off.
    failLoads_ = std::max(count, 0);
}

void AdSimulator::failNextShows(int count) {
    failShows_ = std::max(count, 0);
}

// A setting that is absent leaves its counter as it stands, while a present 0 clears it.
void AdSimulator::applySettings(const SettingsValues& settings) {
    if (const auto loads = settings.find("ads.failNextLoads"); loads != settings.end()) {
        failNextLoads(loads->second);
    }
    if (const auto shows = settings.find("ads.failNextShows"); shows != settings.end()) {
        failNextShows(shows->second);
    }
}

// Keeps pending_ sorted by due time, which update() relies on to take the due outcomes as one run
// from the front. With 1.0, 2.0 and 3.0 queued, a new 2.0 goes just before 3.0. The texts are
// copied, so the caller's views need not outlive the call.
void AdSimulator::schedule(Kind kind, double due, std::string_view unit, int error, std::string_view message,
                           AdCompletion completion) {
    // After every outcome due at the same time or earlier: same-time outcomes keep request order
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                     [](double time, const Outcome& other) { return time < other.due; });
    pending_.insert(at, Outcome{kind, due, std::string(unit), error, std::string(message), completion});
}

void AdSimulator::update(float realSeconds) {
    now_ += std::max(realSeconds, 0.0f);
    // An outcome due exactly at now_ goes out, so a refusal queued with the current time arrives
    // in the next update() even if realSeconds is 0.
    if (pending_.empty() || pending_.front().due > now_) {
        return;
    }
    // Take the due outcomes out first: what the listener asks for now lands in pending_ for later
    const auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                         [this](const Outcome& outcome) { return outcome.due > now_; });
    delivering_.clear();
    std::move(pending_.begin(), firstLater, std::back_inserter(delivering_));
    pending_.erase(pending_.begin(), firstLater);
    // Requests made by the listener touch only pending_, so this loop stays valid; a nested
    // update() would clear the vector being walked.
    for (const Outcome& outcome : delivering_) {
        deliver(outcome);
    }
    delivering_.clear();
}

void AdSimulator::deliver(const Outcome& outcome) {
    // State changes first, so that the listener sees the service as it describes it
    switch (outcome.kind) {
    case Kind::InitializationComplete:
        state_ = State::Initialized;
        break;
    case Kind::Loaded:
        loadedUnits_.insert(outcome.unit);
        break;
    case Kind::ShowComplete:
        // Cleared before the listener is told, so onAdShowComplete can already show another loaded
        // unit.
        showing_ = false;
        closing_ = false;
        shownUnit_.clear();
        break;
    // The other kinds have no state left to change: showing_ and State::Failed were set when the
    // request was made.
    default:
        break;
    }

    nlohmann::json fields = {{"call", outcomeName(static_cast<int>(outcome.kind))}, {"unit", outcome.unit}};
    // The error is a plain int whose enum depends on the kind, so each branch casts it back to the
    // type that was scheduled.
    if (outcome.kind == Kind::LoadFailed) {
        fields["error"] = loadErrorName(static_cast<AdLoadError>(outcome.error));
    } else if (outcome.kind == Kind::ShowFailed) {
        fields["error"] = showErrorName(static_cast<AdShowError>(outcome.error));
    } else if (outcome.kind == Kind::ShowComplete) {
        fields["completion"] = outcome.completion == AdCompletion::Completed ? "completed" : "skipped";
    }
    if (!outcome.message.empty()) {
        fields["message"] = outcome.message;
    }
    Trace::global().event("ad", std::move(fields));

    // State and trace are already up to date here, so without a listener only the notification is
    // lost.
    if (listener_ == nullptr) {
        return;
    }
    switch (outcome.kind) {
    case Kind::InitializationComplete:
        listener_->onAdInitializationComplete();
        break;
    case Kind::InitializationFailed:
        listener_->onAdInitializationFailed(static_cast<AdInitializationError>(outcome.error),
                                            outcome.message);
        break;
    case Kind::Loaded:
        listener_->onAdLoaded(outcome.unit);
        break;
    case Kind::LoadFailed:
        listener_->onAdFailedToLoad(outcome.unit, static_cast<AdLoadError>(outcome.error), outcome.message);
        break;
    case Kind::ShowStart:
        listener_->onAdShowStart(outcome.unit);
        break;
    case Kind::ShowClick:
        listener_->onAdShowClick(outcome.unit);
        break;
    case Kind::ShowComplete:
        listener_->onAdShowComplete(outcome.unit, outcome.completion);
        break;
    case Kind::ShowFailed:
        listener_->onAdShowFailed(outcome.unit, static_cast<AdShowError>(outcome.error), outcome.message);
        break;
    }
}

} // namespace sq
