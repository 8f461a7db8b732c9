#pragma once
// One of each platform service, created by the app for the run and handed to the scene layer,
// which gives components a reference: components reach the services through it, not through
// globals. (The haptic switch alone is process-wide, see Haptics.h.)
//
// The engine's part, every frame: ads->update(real seconds) and links.update() early in the
// frame, before the components run, so that an outcome never reaches the game in the frame of
// its request; game time stands still while ads->isShowing().
#include "platform/services/AdService.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SettingsStore.h"

#include <memory>
#include <string>

namespace sq {

struct ServicesOptions {
    // Folder of the settings file: --data-dir, else the user's data folder (userDataFolder() in
    // the SDL backend); resolved by the app, this layer never guesses it.
    std::string dataFolder;
    // Headless runs: shown adverts close by themselves and links are checked but never opened.
    bool headless = false;
};

struct Services {
    // Desktop services; the settings are loaded from OPTIONS.dataFolder and their advert failure
    // settings applied to the simulator. FILESYSTEM must outlive the services.
    explicit Services(const ServicesOptions& options, FileSystem& fileSystem);

    // Reads the advert failure settings ("ads.failNextLoads", "ads.failNextShows") from the
    // store into the simulator; the driver calls it after its `store` request writes them.
    void applyTestSettings();

    SettingsStore store;
    std::unique_ptr<AdService> ads;
    AnalyticsService analytics;
    Haptics haptics;
    LinkOpener links;
    DeviceInfo device;
    // The simulator behind `ads` on the desktop (null where a real SDK serves adverts), for the
    // windowed backend that draws and closes the test advert, and for the tests' failure settings.
    AdSimulator* adSimulator = nullptr;
};

} // namespace sq
