#pragma once
// Starts the advertising service (content class "AdsInitializer"), in scene 0.
//
// Fields (content keys):
//   _androidGameId  ""    the game's identifier at the advertising service on Android; empty
//                         takes ads.androidGameId of content/settings.json (on creation)
//   _iOSGameId      ""    the same for iOS (ads.iOSGameId); kept for the iOS build, not read here
//   _testMode       true  start the service in test mode
// Private: _gameId, the identifier used (always the Android one).
//
// on creation  InitializeAds: _gameId := _androidGameId; when the service is there, supported and
//              not yet initialised, initialise it; otherwise nothing. The outcome is one log line
//              (AdOutcomes); the game runs without adverts when it fails.
#include "platform/scene/ComponentClass.h"

#include <string>

namespace sq {

class AdsInitializer final : public Component {
public:
    static void describe(ClassBuilder<AdsInitializer>& c);

    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = true;

    void onCreate() override;
    void initializeAds();

private:
    std::string _gameId;
};

} // namespace sq
