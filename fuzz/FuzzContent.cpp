// One content file of one kind (FUZZ_KIND: its folder, or "build" / "settings" for build.json and
// settings.json) in a scratch content folder of its own, opened and checked the way
// squeaky --check-content does, with the engine's modules and their checks installed.
#include "fuzz/PlatformModules.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "shell/ShellSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    // The static's initialiser runs once per process, so later inputs reuse the same folder.
    static const fs::path path = [] {
        // The process id keeps fuzzers running side by side apart: kind "scenes" in process 4242
        // gets squeaky-fuzz-scenes-4242.
        const fs::path made =
            fs::temp_directory_path() / ("squeaky-fuzz-" FUZZ_KIND "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(made);
        fs::create_directories(made / "scenes");
        // A small build list and the one scene it names, so that an input of another kind is the
        // only fuzzed file in the folder.
        std::ofstream(made / "build.json") << R"({"scenes": ["Main"]})";
        std::ofstream(made / "scenes" / "Main.json") << R"({"objects": []})";
        return made;
    }();
    return path;
}

void write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    // Truncating keeps the tail of a longer earlier input out of a shorter one. The temporary
    // stream closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sq::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string kind = FUZZ_KIND;
    const fs::path& root = folder();
    // Settings go through ShellSettings alone, so this kind returns before a content library or an
    // engine is made.
    if (kind == "settings") {
        write(root / "settings.json", data, size);
        sq::ShellSettings settings;
        (void)sq::ShellSettings::read((root / "settings.json").string(), settings);
        return 0;
    }
    if (kind == "build") {
        write(root / "build.json", data, size);
    } else if (kind == "scenes") {
        write(root / "scenes" / "Main.json", data, size);
    } else {
        fs::create_directories(root / kind);
        write(root / kind / "Fuzz.json", data, size);
    }
    sq::Status status;
    std::unique_ptr<sq::ContentLibrary> content = sq::ContentLibrary::open(root.string(), status);
    // A null library means the folder could not be opened, and the input ends there.
    if (content != nullptr) {
        sq::Engine engine(std::move(content));
        // The modules go in before checkAll, so that their checks take part in it.
        sq::installPlatformModules(engine);
        (void)engine.content().checkAll();
    }
    // Puts the good build list back, leaving the folder as folder() made it.
    if (kind == "build") {
        std::ofstream(root / "build.json") << R"({"scenes": ["Main"]})";
    }
    return 0;
}
