#pragma once
// Interstitial adverts. The engine calls update() once per frame with the real time since the last
// frame (not game time: game time stands still while an advert shows); update() delivers the
// outcomes that are due to the listener, in the order they fell due.
//
// The game's sequence: initialize() once, load(unit), wait for onAdLoaded, show(unit) when it
// fits, and load again after onAdShowComplete (a shown advert is used up).
// The desktop implementation is AdSimulator; the Android one wraps the advertising SDK.
#include "platform/services/AdListener.h"

#include <string_view>

namespace sq {

class AdService {
public:
    virtual ~AdService() = default;

    // LISTENER (or nullptr) receives every outcome from the next update() on; it must outlive
    // the service or be replaced before it dies. Outcomes with no listener are dropped.
    virtual void setListener(AdListener* listener) = 0;

    virtual bool isSupported() const = 0;
    // True once onAdInitializationComplete has been delivered.
    virtual bool isInitialized() const = 0;
    // True from a successful show() until onAdShowComplete has been delivered; the engine pauses
    // game time meanwhile.
    virtual bool isShowing() const = 0;

    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual void load(std::string_view unit) = 0;
    virtual void show(std::string_view unit) = 0;

    virtual void update(float realSeconds) = 0;
};

} // namespace sq
