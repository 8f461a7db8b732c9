/*
 * Opens and closes the settings panel and sends the link buttons to addresses from the shell's
 * settings. start caches the scene's UI for the two panel operations, while the link operations
 * fetch the Shell at each press and share openLink.
 */
#include "shell/Buttons.h"

#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"
#include "shell/Shell.h"
#include "shell/UI.h"

namespace sq {

void Buttons::describe(ClassBuilder<Buttons>& c) {
    c.operation("OpenSettings", &Buttons::openSettings)
        .operation("CloseSettings", &Buttons::closeSettings)
        .operation("Support", &Buttons::support)
        .operation("Privacy", &Buttons::privacy)
        .operation("BannerMardel", &Buttons::bannerMardel)
        .operation("BannerTovik", &Buttons::bannerTovik)
        .operation("BannerNubor", &Buttons::bannerNubor);
}

void Buttons::start() {
    ui_ = scene().findComponent<UI>();
}

void Buttons::openSettings() {
    if (UI* ui = ui_.get()) {
        ui->settings_ui.setActive(true);
        // The flag changes together with the panel's active state, so code that reads isSettings
        // agrees with what is on screen.
        ui->isSettings = true;
    }
}

void Buttons::closeSettings() {
    if (UI* ui = ui_.get()) {
        ui->settings_ui.setActive(false);
        ui->isSettings = false;
    }
}

void Buttons::openLink(const std::string& url, const char* setting) const {
    // An empty address ends here, before the opener is looked up.
    if (url.empty()) {
        // The caller passes just the last part of the key: "tovik" is logged as links.tovik.
        logLine(std::string("no address for this button: set links.") + setting +
                " in the content's settings.json");
        return;
    }
    // The opener refuses anything but mailto: and https: links, with a log line
    if (LinkOpener* links = engine().facility<LinkOpener>()) {
        links->open(url);
    }
}

void Buttons::support() {
    // Without a Shell the press does nothing and logs nothing, unlike an empty link; the other
    // link operations behave the same way.
    if (const Shell* shell = engine().facility<Shell>()) {
        openLink(shell->settings().supportLink, "support");
    }
}

void Buttons::privacy() {
    if (const Shell* shell = engine().facility<Shell>()) {
        openLink(shell->settings().privacyLink, "privacy");
    }
}

void Buttons::bannerMardel() {
    if (const Shell* shell = engine().facility<Shell>()) {
        openLink(shell->settings().mardelLink, "mardel");
    }
}

void Buttons::bannerTovik() {
    if (const Shell* shell = engine().facility<Shell>()) {
        openLink(shell->settings().tovikLink, "tovik");
    }
}

void Buttons::bannerNubor() {
    if (const Shell* shell = engine().facility<Shell>()) {
        openLink(shell->settings().nuborLink, "nubor");
    }
}

} // namespace sq
