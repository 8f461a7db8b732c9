#pragma once
// The game's own settings, read from content/settings.json when the shell is installed: the
// identifiers at the advertising service and the addresses the settings panel opens. Nothing of
// this is compiled in.
//
// Keys (all strings; a missing key keeps the default in brackets):
//   ads.androidGameId        [""]                      AdsInitializer._androidGameId
//   ads.iOSGameId            [""]                      AdsInitializer._iOSGameId
//   ads.interstitialAndroid  ["Interstitial_Android"]  InterstitialAd._androidAdUnitId
//   ads.interstitialIOS      ["Interstitial_iOS"]      InterstitialAd._iOsAdUnitId
//   links.support            [""]  the support mail (a mailto: link)       Buttons "Support"
//   links.privacy            [""]  the privacy policy (an https: link)     Buttons "Privacy"
//   links.mardel, links.tovik, links.nubor  [""]  store pages of three other games of the maker
// An empty link opens nothing. Every link goes through the platform's link opener, which only
// lets mailto: and https: links through.
#include "platform/core/Result.h"

#include <string>

namespace sq {

struct ShellSettings {
    std::string androidGameId;
    std::string iOSGameId;
    std::string interstitialAndroid = "Interstitial_Android";
    std::string interstitialIOS = "Interstitial_iOS";
    std::string supportLink;
    std::string privacyLink;
    std::string mardelLink;
    std::string tovikLink;
    std::string nuborLink;

    // Reads FILE over the defaults. A file that is missing, not JSON, or holds a value of the wrong
    // kind fails with a message naming the file and key; OUT then holds what was read before it.
    static Status read(const std::string& file, ShellSettings& out);
};

} // namespace sq
