#pragma once
// The interstitial advert of a mini-game scene (content class "InterstitialAd"; one per scene,
// found as the scene's single InterstitialAd by the level ending and the restart button).
//
// Fields (content keys):
//   _androidAdUnitId  ""  the advert unit on Android; empty takes ads.interstitialAndroid of
//                         content/settings.json ("Interstitial_Android" there)
//   _iOsAdUnitId      ""  the same for iOS (ads.interstitialIOS, "Interstitial_iOS")
// Private: _adUnitId, the unit used, chosen on creation (the iOS one on an iPhone).
//
// Operations: "LoadAd" logs "Loading Ad: <unit>" and asks the service to load the unit; "ShowAd"
// logs "Showing Ad: <unit>" and asks it to show the unit. Nothing waits for an advert: a scene load
// that follows ShowAd happens at once. The outcomes go to the shell's one listener (AdOutcomes),
// which outlives this component: a failed load is logged and loaded again at once, a failed show
// is logged and the unit loaded again, even after the scene that asked has gone.
#include "platform/scene/ComponentClass.h"

#include <string>

namespace sq {

class InterstitialAd final : public Component {
public:
    static void describe(ClassBuilder<InterstitialAd>& c);

    std::string _androidAdUnitId;
    std::string _iOsAdUnitId;

    void onCreate() override;
    void loadAd();
    void showAd();

private:
    std::string _adUnitId;
};

} // namespace sq
