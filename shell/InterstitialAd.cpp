/*
 * Settles on one advert unit when the component is created and passes load and show requests for
 * it to the shell's AdOutcomes. Without a Shell, or when its ads() gives null, both requests do
 * nothing.
 */
#include "shell/InterstitialAd.h"

#include "platform/services/DeviceInfo.h"
#include "shell/Shell.h"

namespace sq {

void InterstitialAd::describe(ClassBuilder<InterstitialAd>& c) {
    c.field("_androidAdUnitId", &InterstitialAd::_androidAdUnitId)
        .field("_iOsAdUnitId", &InterstitialAd::_iOsAdUnitId)
        .operation("LoadAd", &InterstitialAd::loadAd)
        .operation("ShowAd", &InterstitialAd::showAd);
}

void InterstitialAd::onCreate() {
    // Units the scene leaves empty come from the game's settings
    if (const Shell* shell = engine().facility<Shell>()) {
        if (_androidAdUnitId.empty()) {
            _androidAdUnitId = shell->settings().interstitialAndroid;
        }
        if (_iOsAdUnitId.empty()) {
            _iOsAdUnitId = shell->settings().interstitialIOS;
        }
    }
    const DeviceInfo* device = engine().facility<DeviceInfo>();
    // An engine without DeviceInfo takes the Android unit, as does a device that is not an iPhone.
    // The choice is copied here once, so later changes to the two fields don't reach _adUnitId.
    _adUnitId = device != nullptr && device->isIPhone() ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAd::loadAd() {
    Shell* shell = engine().facility<Shell>();
    if (AdOutcomes* ads = shell != nullptr ? shell->ads() : nullptr) {
        ads->load(_adUnitId);
    }
}

void InterstitialAd::showAd() {
    Shell* shell = engine().facility<Shell>();
    if (AdOutcomes* ads = shell != nullptr ? shell->ads() : nullptr) {
        ads->show(_adUnitId);
    }
}

} // namespace sq
