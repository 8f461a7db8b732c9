#pragma once
// The desktop and headless advertising service: no network, no SDK, fixed timings.
//
//   initialize  -> onAdInitializationComplete after kInitializationSeconds
//   load(unit)  -> onAdLoaded after kLoadSeconds (counted from the end of initialisation when
//                  called while it is still going on), or onAdFailedToLoad when not initialised
//   show(unit)  -> a loaded unit goes on screen at once (isShowing()), onAdShowStart comes in the
//                  next update; a unit that is not loaded gets onAdShowFailed(NotReady), like a
//                  real SDK. The windowed backend draws the clearly marked test advert while
//                  isShowing() and calls closeShown() when the player closes it; headless, it
//                  closes by itself in the next update (onAdShowStart, then onAdShowComplete).
//
// Every outcome waits for a later update(), even one that is due at once. Failures for the game's
// error paths: failNextLoads / failNextShows, or the same through the settings (applySettings).
// Every call and every outcome records an `ad` trace event {call, unit}, with more fields on some:
// initialise adds testMode, loadFailed and showFailed their error, showComplete its completion
// (completed or skipped), and every failure its message.
#include "platform/services/AdService.h"
#include "platform/services/SettingsRecord.h"

#include <set>
#include <string>
#include <vector>

namespace sq {

class AdSimulator final : public AdService {
public:
    static constexpr float kInitializationSeconds = 0.25f;
    static constexpr float kLoadSeconds = 0.5f;

    // HEADLESS: no one will close a shown advert, so it closes itself.
    explicit AdSimulator(bool headless);

    void setListener(AdListener* listener) override { listener_ = listener; }
    bool isSupported() const override { return true; }
    bool isInitialized() const override { return state_ == State::Initialized; }
    bool isShowing() const override { return showing_; }
    void initialize(std::string_view gameId, bool testMode) override;
    void load(std::string_view unit) override;
    void show(std::string_view unit) override;
    void update(float realSeconds) override;

    // The next COUNT loads fail with NoFill; the next COUNT shows of a loaded unit fail with
    // Internal (the unit stays loaded). Replaces any count set before.
    void failNextLoads(int count);
    void failNextShows(int count);
    // Reads the same counts from settings: "ads.failNextLoads", "ads.failNextShows" (each left as
    // it is when its key is absent). The driver calls this after a `store` request sets them.
    void applySettings(const SettingsValues& settings);

    // For the windowed backend, while isShowing(): the unit on screen, the player's click on it,
    // and the player closing it (onAdShowComplete follows in the next update). Both do nothing
    // when no advert is showing.
    const std::string& shownUnit() const { return shownUnit_; }
    void clickShown();
    void closeShown(AdCompletion completion = AdCompletion::Completed);

private:
    enum class State { NotInitialized, Initializing, Initialized, Failed };
    enum class Kind {
        InitializationComplete,
        InitializationFailed,
        Loaded,
        LoadFailed,
        ShowStart,
        ShowClick,
        ShowComplete,
        ShowFailed
    };
    struct Outcome {
        Kind kind;
        double due;
        std::string unit;
        int error;
        std::string message;
        AdCompletion completion;
    };

    // ERROR is the Ad*Error of a failure, as a number
    void schedule(Kind kind, double due, std::string_view unit, int error = 0, std::string_view message = {},
                  AdCompletion completion = AdCompletion::Completed);
    void deliver(const Outcome& outcome);
    void traceCall(const char* call, std::string_view unit) const;

    const bool headless_;
    AdListener* listener_ = nullptr;
    State state_ = State::NotInitialized;
    double now_ = 0.0;
    double initializedAt_ = 0.0;
    bool showing_ = false;
    bool closing_ = false;
    std::string shownUnit_;
    int failLoads_ = 0;
    int failShows_ = 0;
    std::set<std::string, std::less<>> loadedUnits_;
    std::vector<Outcome> pending_; // ascending by due time, then by request order
    std::vector<Outcome> delivering_;
};

} // namespace sq
