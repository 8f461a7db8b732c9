#pragma once
// The settings button and the panel's link buttons (content class "Buttons").
//
// Operations (bound to buttons in the scene):
//   OpenSettings   settings_ui activated, isSettings := true (on the scene's UI)
//   CloseSettings  settings_ui deactivated, isSettings := false
//   Support, Privacy, BannerMardel, BannerTovik, BannerNubor
//                  open links.support, links.privacy, links.mardel, links.tovik, links.nubor of
//                  content/settings.json through the link opener (mailto: and https: only)
// start  finds the scene's UI; without one the two settings operations do nothing.
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <string>

namespace sq {

class UI;

class Buttons final : public Component {
public:
    static void describe(ClassBuilder<Buttons>& c);

    void start() override;

    void openSettings();
    void closeSettings();
    void support();
    void privacy();
    void bannerMardel();
    void bannerTovik();
    void bannerNubor();

private:
    // SETTING names the key in content/settings.json for the log line of an empty link.
    void openLink(const std::string& url, const char* setting) const;

    ComponentRef<UI> ui_;
};

} // namespace sq
