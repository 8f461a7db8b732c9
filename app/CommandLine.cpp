#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace sq {

std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"Squeaky: seven short cleaning and tidying games.", "squeaky"};
    app.add_flag("--headless", options.headless, "Run without a window or GPU, with exact frame times");
    CLI::Option* drive =
        app.add_flag("--drive", options.drive, "Read JSON requests from standard input (docs/driver.md)");
    app.add_option("--trace", options.tracePath, "Write one JSON line per observable event to FILE")
        ->type_name("FILE");
    long frames = 0;
    CLI::Option* framesOption = app.add_option("--frames", frames, "Stop a headless run after N frames")
                                    ->type_name("N")
                                    ->check(CLI::Range(0L, 1000000000L));
    framesOption->excludes(drive);
    std::string seed;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed of the random source (random when absent)")->type_name("N");
    app.add_option("--data-dir", options.dataFolder,
                   "Folder of the settings file (default: the per-user folder)")
        ->type_name("DIR");
    CLI::Option* contentOption =
        app.add_option("--content", options.contentFolder, "Content folder (default: ./content)")
            ->type_name("DIR");
    app.add_option("--scene", options.firstScene, "First scene, by build list number or name (default: 0)")
        ->type_name("N|NAME");
    std::string checkFolder;
    CLI::Option* checkOption =
        app.add_option("--check-content", checkFolder,
                       "Check every scene and template of DIR (default: the content) and exit")
            ->type_name("[DIR]")
            ->expected(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "squeaky: %s (squeaky --help lists the options)\n", error.what());
        return 2;
    }

    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (seedOption->count() > 0) {
        // Our own check: the library's conversion lets "-3" wrap round to a huge seed.
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || error != std::errc() || end != seed.data() + seed.size()) {
            std::fprintf(stderr, "squeaky: --seed: \"%s\" is not a whole number from 0 to %llu\n",
                         seed.c_str(),
                         static_cast<unsigned long long>(std::numeric_limits<std::uint64_t>::max()));
            return 2;
        }
        options.seed = value;
    }
    // The content: --content, else ./content, else the source tree's own folder.
    if (contentOption->count() == 0) {
        std::error_code ec;
        options.contentFolder =
            std::filesystem::is_directory("content", ec) ? "content" : SQUEAKY_CONTENT_DIR;
    }
    if (checkOption->count() > 0) {
        options.checkFolder = checkFolder.empty() ? options.contentFolder : checkFolder;
    }
    return std::nullopt;
}

} // namespace sq
