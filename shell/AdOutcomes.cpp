/*
 * Forwards advert requests to the service and reacts to the failures it reports. A failed load
 * comes back through onAdFailedToLoad, which either calls load again directly or leaves a wait for
 * update to count down, and update then calls load itself. The count of failures in a row sets the
 * wait, and only a loaded advert clears it.
 */
#include "shell/AdOutcomes.h"

#include "platform/core/Log.h"
#include "platform/services/AdService.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sq {

namespace {

std::string_view kindText(AdInitializationError error) {
    switch (error) {
    case AdInitializationError::InvalidArgument:
        return "InvalidArgument";
    case AdInitializationError::Internal:
        return "Internal";
    }
    // Reached only by a value outside the enumerators, which is logged as Internal.
    return "Internal";
}

std::string_view kindText(AdLoadError error) {
    switch (error) {
    case AdLoadError::NotInitialized:
        return "NotInitialized";
    case AdLoadError::NoFill:
        return "NoFill";
    case AdLoadError::InvalidArgument:
        return "InvalidArgument";
    case AdLoadError::Internal:
        return "Internal";
    }
    return "Internal";
}

std::string_view kindText(AdShowError error) {
    switch (error) {
    case AdShowError::NotInitialized:
        return "NotInitialized";
    case AdShowError::NotReady:
        return "NotReady";
    case AdShowError::AlreadyShowing:
        return "AlreadyShowing";
    case AdShowError::InvalidArgument:
        return "InvalidArgument";
    case AdShowError::Internal:
        return "Internal";
    }
    return "Internal";
}

} // namespace

AdOutcomes::~AdOutcomes() {
    // The service lives on in the app after this engine; it must not call back into it
    if (service_ != nullptr) {
        service_->setListener(nullptr);
    }
}

void AdOutcomes::initialize(std::string_view gameId, bool testMode) {
    // The listener goes in before the request, so an outcome answered during the call already
    // arrives here.
    service_->setListener(this);
    service_->initialize(gameId, testMode);
}

void AdOutcomes::load(std::string_view unit) {
    // A load asked for now makes a waiting retry needless (the count of failures stays)
    retryIn_ = -1.0f;
    logLine("Loading Ad: " + std::string(unit));
    service_->setListener(this);
    service_->load(unit);
}

void AdOutcomes::show(std::string_view unit) {
    logLine("Showing Ad: " + std::string(unit));
    service_->setListener(this);
    service_->show(unit);
}

void AdOutcomes::onAdInitializationComplete() {
    logLine("Adverts initialised");
}

void AdOutcomes::onAdInitializationFailed(AdInitializationError error, std::string_view message) {
    std::string line = "Adverts failed to initialise: ";
    line.append(kindText(error)).append(" - ").append(message);
    logLine(line);
}

void AdOutcomes::onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view message) {
    std::string line = "Error loading Ad Unit: ";
    line.append(unit).append(" - ").append(kindText(error)).append(" - ").append(message);
    logLine(line);
    // At once the first time, then a wait that doubles with each further failure in a row
    ++failedLoadsInARow_;
    // If the service fails this load inside the call, the method is entered again with a count of
    // 2 and takes the waiting path, so the nesting stops there.
    if (failedLoadsInARow_ == 1) {
        load(unit);
        return;
    }
    retryUnit_ = unit;
    // The second failure waits 2^0 = 1 s and the fifth 2^3 = 8 s; from the eighth on the exponent
    // stays at 6, giving 64 s.
    retryIn_ = std::min(kLongestRetryWait, std::ldexp(1.0f, std::min(failedLoadsInARow_ - 2, 6)));
}

void AdOutcomes::update(float realSeconds) {
    if (retryIn_ < 0.0f) {
        return;
    }
    retryIn_ -= realSeconds;
    if (retryIn_ <= 0.0f) {
        // Cleared before load, not after it: a failure reported during that call sets a new wait,
        // which a later reset would wipe out.
        retryIn_ = -1.0f;
        load(retryUnit_);
    }
}

void AdOutcomes::onAdShowFailed(std::string_view unit, AdShowError error, std::string_view message) {
    std::string line = "Error showing Ad Unit ";
    line.append(unit).append(": ").append(kindText(error)).append(" - ").append(message);
    logLine(line);
    // Leaves the count of failed loads alone, and through load drops a retry that is still
    // waiting.
    load(unit);
}

} // namespace sq
