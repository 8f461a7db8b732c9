#pragma once
// The shell's one listener of the advertising service. AdsInitializer and InterstitialAd hand it
// to the service with every request, so outcomes that arrive after the asking scene has gone
// (an advert shown just before the next scene loads) are still handled:
//   initialisation complete   log "Adverts initialised"
//   initialisation failed     log "Adverts failed to initialise: <kind> - <message>"
//   load failed               log "Error loading Ad Unit: <unit> - <kind> - <message>", load again:
//                             at once after one failure, then after 1 s, 2 s, 4 s ... up to 64 s
//                             for each further failure in a row (an offline phone, a service
//                             not initialised, answer at once: this keeps them from spinning);
//                             a loaded advert starts the count again
//   show failed               log "Error showing Ad Unit <unit>: <kind> - <message>", load again
//   loaded, show start, click, complete: nothing
// "Load again" is InterstitialAd's LoadAd: log "Loading Ad: <unit>", then load.
#include "platform/services/AdListener.h"

#include <string>
#include <string_view>

namespace sq {

class AdService;

class AdOutcomes final : public AdListener {
public:
    explicit AdOutcomes(AdService* service) : service_(service) {}
    ~AdOutcomes() override;
    AdOutcomes(const AdOutcomes&) = delete;
    AdOutcomes& operator=(const AdOutcomes&) = delete;

    // LoadAd and ShowAd of InterstitialAd: one log line, then the request with this as listener.
    void load(std::string_view unit);
    void show(std::string_view unit);
    void initialize(std::string_view gameId, bool testMode);
    AdService* service() const { return service_; }

    void onAdInitializationComplete() override;
    void onAdInitializationFailed(AdInitializationError error, std::string_view message) override;
    void onAdLoaded(std::string_view) override { failedLoadsInARow_ = 0; }
    void onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view message) override;
    void onAdShowStart(std::string_view) override {}
    void onAdShowClick(std::string_view) override {}
    void onAdShowComplete(std::string_view, AdCompletion) override {}
    void onAdShowFailed(std::string_view unit, AdShowError error, std::string_view message) override;

    // Counts down a retry that waits (Shell calls it every frame with the real frame time).
    void update(float realSeconds);

    static constexpr float kLongestRetryWait = 64.0f;

private:
    AdService* service_;
    int failedLoadsInARow_ = 0;
    std::string retryUnit_;
    float retryIn_ = -1.0f; // seconds until retryUnit_ loads again; below 0 when none waits
};

} // namespace sq
