/*
 * On creation, fills in the identifiers the scene left empty, then asks the advertising service to
 * start. The order matters: initializeAds copies _androidGameId into _gameId, so the fallback has
 * to run before it. Without a Shell, creation ends before any start is attempted.
 */
#include "shell/AdsInitializer.h"

#include "platform/services/AdService.h"
#include "shell/Shell.h"

namespace sq {

void AdsInitializer::describe(ClassBuilder<AdsInitializer>& c) {
    c.field("_androidGameId", &AdsInitializer::_androidGameId)
        .field("_iOSGameId", &AdsInitializer::_iOSGameId)
        .field("_testMode", &AdsInitializer::_testMode);
}

void AdsInitializer::onCreate() {
    Shell* shell = engine().facility<Shell>();
    if (shell == nullptr) {
        return;
    }
    // Identifiers the scene leaves empty come from the game's settings
    if (_androidGameId.empty()) {
        _androidGameId = shell->settings().androidGameId;
    }
    if (_iOSGameId.empty()) {
        _iOSGameId = shell->settings().iOSGameId;
    }
    initializeAds();
}

void AdsInitializer::initializeAds() {
    _gameId = _androidGameId;
    Shell* shell = engine().facility<Shell>();
    AdOutcomes* ads = shell != nullptr ? shell->ads() : nullptr;
    if (ads == nullptr) {
        return;
    }
    // Once the service reports itself initialised, further calls do nothing, so a reloaded scene
    // does not start it twice.
    if (!ads->service()->isInitialized() && ads->service()->isSupported()) {
        ads->initialize(_gameId, _testMode);
    }
}

} // namespace sq
