// One driver request line, against a running engine: the engine's modules installed on the
// desktop test content (scenes of meshes, particles, pictures and buttons), the settings store in a
// scratch folder, the first scene loaded. State carries over from
// one input to the next, as it does in a driven session. A step of many frames is left out (it is
// slow, not wrong): "frames" in an input skips it.
#include "fuzz/PlatformModules.h"
#include "platform/core/Log.h"
#include "platform/driver/Driver.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/Services.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {

struct Game {
    std::unique_ptr<sq::Engine> engine;
    std::unique_ptr<sq::Services> services;
    std::unique_ptr<sq::Driver> driver;
};

Game& game() {
    static Game made = [] {
        Game g;
        sq::Status status;
        g.engine = std::make_unique<sq::Engine>(
            sq::ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/desktop", status));
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("squeaky-fuzz-driver-" + std::to_string(::getpid()));
        g.services = std::make_unique<sq::Services>(sq::ServicesOptions{data.string(), true},
                                                    sq::PosixFileSystem::instance());
        g.driver = std::make_unique<sq::Driver>(*g.engine, "fuzz");
        g.engine->setFacility<sq::Driver>(g.driver.get());
        g.engine->setFacility<sq::Services>(g.services.get());
        g.engine->setFacility<sq::SettingsStore>(&g.services->store);
        g.engine->setFacility<sq::AdService>(g.services->ads.get());
        sq::installPlatformModules(*g.engine);
        g.engine->loadScene(0);
        g.engine->applyPendingLoad();
        return g;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sq::setLogToStderr(false);
    game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (line.find("frames") != std::string_view::npos) {
        return 0;
    }
    (void)game().driver->handle(line);
    return 0;
}
