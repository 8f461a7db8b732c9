#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sq {

struct AppOptions {
    bool headless = false;
    bool drive = false;
    std::string tracePath;             // empty: no trace file
    std::optional<long> frames;        // headless runs stop after this many frames
    std::optional<std::uint64_t> seed; // a random seed when absent
    std::string dataFolder;            // empty: the per-user folder
    std::string contentFolder;
    std::string firstScene = "0";           // a build list number or a scene name
    std::optional<std::string> checkFolder; // --check-content: check this folder and exit

    // Windowed runs.
    int windowWidth = 540; // portrait 9:16
    int windowHeight = 960;
    bool fullscreen = false;
    std::vector<std::pair<long, std::string>> screenshots; // --screenshot-at FRAME:FILE.png
    std::string recordPath;                                // --record: frame times and input
    std::string statsPath;                                 // --stats: frame time figures
    // --replay: a recorded session's frame times and input, played back headless.
    std::string replayPath;
};

} // namespace sq
