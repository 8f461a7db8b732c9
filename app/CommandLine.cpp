/*
 * Turns argv into AppOptions in two steps. CLI11 writes plain options straight into the struct,
 * while frames, seed, window size, screenshots and the check folder land in locals that the code
 * after the parse validates and copies over. Those copies are made only when the option was given,
 * so an absent one keeps the struct's default. The order of the later steps matters: --replay
 * switches headless on before the screenshot check reads it, and the content folder is settled
 * before --check-content falls back on it. On a refusal the struct may already be partly filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace sq {

namespace {

// A whole number from 0 to 1e9 with nothing around it.
bool readWhole(const std::string& text, int& out) {
    // from_chars skips no spaces and takes no plus sign but does read a minus, hence the test for
    // out >= 0. "30 " is refused because end stops before the space. out may be written even when
    // the result is false: "12ab" leaves 12 in it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && out >= 0 &&
           out <= 1000000000;
}

} // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"Squeaky: seven short cleaning and tidying games.", "squeaky"};
    app.add_flag("--headless", options.headless, "Run without a window or GPU, with exact frame times");
    CLI::Option* drive =
        app.add_flag("--drive", options.drive, "Read JSON requests from standard input (docs/driver.md)");
    app.add_option("--trace", options.tracePath, "Write one JSON line per observable event to FILE")
        ->type_name("FILE");
    // A local, so that a missing --frames leaves options.frames empty and stays distinct from
    // --frames 0.
    long frames = 0;
    CLI::Option* framesOption = app.add_option("--frames", frames, "Stop after N frames")
                                    ->type_name("N")
                                    ->check(CLI::Range(0L, 1000000000L));
    // The exclusion works both ways, whichever option comes first on the command line.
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

    std::string window;
    CLI::Option* windowOption =
        app.add_option("--window", window, "Window size in pixels (default 540x960, portrait 9:16)")
            ->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Run full screen on the current display");
    std::vector<std::string> shots;
    app.add_option("--screenshot-at", shots, "Write frame FRAME (from 1) as a PNG; repeatable")
        ->type_name("FRAME:FILE.png")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CLI::Option* recordOption =
        app.add_option("--record", options.recordPath, "Write every frame's frame time and input to FILE")
            ->type_name("FILE");
    CLI::Option* replayOption =
        app.add_option("--replay", options.replayPath,
                       "Play a --record FILE back headless, with its frame times and input")
            ->type_name("FILE");
    // --seed and --scene are still accepted beside --replay, but Application::run overwrites both
    // with the recorded values.
    replayOption->excludes(drive)->excludes(recordOption);
    app.add_option("--stats", options.statsPath,
                   "Write every frame's time (per scene), the draw calls of a window and the peak memory to FILE (JSON)")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would be reported as an error with exit code 2.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "squeaky: %s (squeaky --help lists the options)\n", error.what());
        return 2;
    }

    const auto refuse = [](const std::string& message) {
        std::fprintf(stderr, "squeaky: %s\n", message.c_str());
        return 2;
    };
    if (windowOption->count() > 0) {
        int width = 0, height = 0;
        const std::size_t x = window.find('x');
        // The npos test must come first, since x + 1 would wrap round to 0. "540x960" splits into
        // 540 and 960; "540x960x2" fails because its second half, "960x2", is not a whole number.
        if (x == std::string::npos || !readWhole(window.substr(0, x), width) ||
            !readWhole(window.substr(x + 1), height) || width < 64 || height < 64 || width > 16384 ||
            height > 16384) {
            return refuse("--window: \"" + window +
                          "\" is not a size: give WIDTHxHEIGHT in pixels, each from 64 to "
                          "16384, e.g. --window 540x960");
        }
        options.windowWidth = width;
        options.windowHeight = height;
    }
    for (const std::string& shot : shots) {
        // The first colon splits the text, so the path may hold more of them: "5:a:b.png" is frame
        // 5 and the file "a:b.png".
        const std::size_t colon = shot.find(':');
        int frame = 0;
        if (colon == std::string::npos || !readWhole(shot.substr(0, colon), frame) || frame < 1 ||
            colon + 1 == shot.size()) {
            return refuse("--screenshot-at: \"" + shot +
                          "\" is not FRAME:FILE.png (a frame number from 1, a colon, "
                          "the PNG's path), e.g. --screenshot-at 30:shot.png");
        }
        options.screenshots.emplace_back(frame, shot.substr(colon + 1));
    }
    // A replay plays the recorded frame times without a window.
    if (replayOption->count() > 0) {
        options.headless = true;
    }
    // --replay has set headless by now, so it is refused together with --screenshot-at too.
    if (options.headless && !options.screenshots.empty()) {
        return refuse("--screenshot-at needs drawn frames: leave out --headless (without a display, set "
                      "SDL_VIDEODRIVER=offscreen)");
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (seedOption->count() > 0) {
        // Our own check: the library's conversion lets "-3" wrap round to a huge seed.
        std::uint64_t value = 0;
        // For an unsigned type from_chars takes no minus sign, so "-3" fails at its first
        // character. 18446744073709551616, one past the maximum, gives an out-of-range error, and
        // "12a" leaves end short of the text.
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
        // With an error code is_directory does not throw: a folder that cannot be examined counts
        // as absent and the fallback is used.
        std::error_code ec;
        options.contentFolder =
            std::filesystem::is_directory("content", ec) ? "content" : SQUEAKY_CONTENT_DIR;
    }
    // The count decides, not the text, because a bare --check-content leaves checkFolder empty.
    // "--content data --check-content" therefore checks data.
    if (checkOption->count() > 0) {
        options.checkFolder = checkFolder.empty() ? options.contentFolder : checkFolder;
    }
    return std::nullopt;
}

} // namespace sq
