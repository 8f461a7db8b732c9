/*
 * Builds the services and passes the stored settings to the advert simulator.
 */
#include "platform/services/Services.h"

namespace sq {

Services::Services(const ServicesOptions& options, FileSystem& fileSystem)
    : store(options.dataFolder, fileSystem),
      links(options.headless ? LinkOpener::Mode::DryRun : LinkOpener::Mode::Open) {
    auto simulator = std::make_unique<AdSimulator>(options.headless);
    // Taken before the move below, which leaves simulator empty.
    adSimulator = simulator.get();
    ads = std::move(simulator);
    // The settings must be loaded first, since applyTestSettings() reads them.
    store.load();
    applyTestSettings();
}

void Services::applyTestSettings() {
    if (adSimulator != nullptr) {
        adSimulator->applySettings(store.values());
    }
}

} // namespace sq
