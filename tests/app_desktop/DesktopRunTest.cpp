// The real squeaky executable in a window on SDL's offscreen driver (no display server): what it
// draws (read back from its screenshots), driven windowed runs, record and replay, and its
// refusals of bad command lines and record files.
#define STB_IMAGE_IMPLEMENTATION
#include "tests/support/SqueakyProcess.h"
#include "tests/support/TextFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stb_image.h>
#include <unistd.h>

// Declared at global scope, outside the unnamed namespace below, because it has to name the C
// library's own variable and not one private to these tests.
extern char** environ;

namespace {

using nlohmann::json;
using sq::ChildRun;
namespace fs = std::filesystem;

const std::string kContent = SQUEAKY_SOURCE_DIR "/tests/content/desktop";

// Gives a test an empty directory of its own. The process id keeps test processes that run side by
// side apart, and the name keeps the tests of one process apart. Whatever an earlier process with
// the same id left there is removed first, so a test cannot read an old screenshot or trace as if
// it were new.
std::string scratch(const std::string& name) {
    const std::string path = testing::TempDir() + "squeaky-desktop-" + std::to_string(getpid()) + "-" + name;
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// Runs squeaky with ARGS and INPUT on standard input, in the environment plus VIDEO_DRIVER as
// SDL_VIDEODRIVER (offscreen unless told otherwise), without a display of the test's own.
ChildRun runSqueaky(const std::vector<std::string>& args, const std::string& input = "",
                    const std::string& videoDriver = "offscreen") {
    std::vector<std::string> environment;
    // The environment block ends with a null pointer. The variables set again below are left out
    // of the copy here, so that the child does not get two entries for one name; DISPLAY and
    // WAYLAND_DISPLAY are not put back at all. With position 0, rfind looks at the start only,
    // which makes it a prefix test.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0) {
            environment.emplace_back(entry);
        }
    }
    environment.push_back("SDL_VIDEODRIVER=" + videoDriver);
    // Under AddressSanitizer, SDL and Mesa keep a few kilobytes to the end of a windowed process and
    // unload before the leak report, which cannot tell them from ours: no leak check in the window
    // (the headless app tests keep it). Elsewhere the setting is not read.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's own options stay and ours goes last, where it overrides an earlier
    // detect_leaks: "halt_on_error=1" becomes "halt_on_error=1:detect_leaks=0". Without any
    // options there is no leading colon.
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                          "detect_leaks=0");
    return sq::runSqueaky(SQUEAKY_BINARY, args, input, environment);
}

// Builds the driver's input, one request to a line. dump() without an indent writes no line breaks
// and escapes those inside strings, so a request cannot spill over two lines. The brace lists in
// the tests become objects because each of their elements is a pair that starts with a string.
std::string requests(const std::vector<json>& list) {
    std::string text;
    for (const json& r : list) {
        text += r.dump() + "\n";
    }
    return text;
}

// A screenshot in memory: four bytes per pixel, rows from the top down as the PNG decoder delivers
// them. After a failed load it is 0 by 0 with no bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at screen point (x, y): origin bottom-left, y up, as the game's screen is.
    const unsigned char* at(int x, int y) const {
        // Turns the row over: in an image of 540x960, at(0, 0) reads row 959, which starts at byte
        // 4 * 959 * 540 = 2071440. The cast makes the product a size_t before it can grow past an
        // int. There is no bounds check, so callers must know the image's size first.
        return &rgba[4 * (static_cast<std::size_t>(height - 1 - y) * width + x)];
    }
};

// Asks the decoder for four channels whatever the file holds, since Image::at steps by four. A
// missing or broken file is recorded as a failure but does not stop the test; the caller gets an
// empty image and has to check its size before it reads a pixel.
Image readPng(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data == nullptr) {
        ADD_FAILURE() << "no PNG at " << path;
        return image;
    }
    image.rgba.assign(data, data + 4 * image.width * image.height);
    stbi_image_free(data);
    return image;
}

// Limits instead of one exact colour, because light and shading change the box's red from face to
// face. They are strict: a red of exactly 150 does not count.
bool isRed(const unsigned char* p) {
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}

// Dark, text-coloured pixels (the label's ink) inside a rectangle of the screen.
int inkPixels(const Image& image, int x0, int y0, int x1, int y1) {
    // The right and top edges, x1 and y1, are not included: the title's rectangle from (20, 830)
    // to (520, 930) is 500 by 100 pixels. It must lie inside the image.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = image.at(x, y);
            count += p[0] < 110 && p[1] < 110 && p[2] < 120 ? 1 : 0;
        }
    }
    return count;
}

// The screen point of an object, as the driver of a windowed run reports it.
json driven(const std::string& data, const std::vector<json>& list,
            const std::vector<std::string>& extra = {}) {
    // The fixed seed and content make separate runs comparable, so a point found in one run can be
    // used in the next. Extra options go after the common ones.
    std::vector<std::string> args{"--drive", "--seed", "5", "--content", kContent, "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    const ChildRun run = runSqueaky(args, requests(list));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A line that is not JSON becomes a discarded value instead of an exception, so it still takes
    // its place and the later answers keep their index.
    json answers = json::array();
    for (const std::string& line : sq::splitLines(run.out)) {
        answers.push_back(json::parse(line, nullptr, false));
    }
    // Answers are matched to requests by position, and a refused request is answered too. This
    // check does not stop the calling test, which should assert the size itself before it indexes
    // into the answers.
    EXPECT_EQ(answers.size(), list.size()) << run.out << run.err;
    return answers;
}

// The first run reports where the box and the pane stand and takes one shot; the second takes two
// more through the command line. The positions from the first run are used to judge all three
// pictures, which works because seed, content and window size are the same and the box and the
// pane stand still.
TEST(DesktopRun, ScreenshotsShowTheLitBoxWhereItStandsTheGlassOverItAndTheLabelsText) {
    const std::string dir = scratch("shots");
    // Where the box and the button are, and a shot through the driver's request.
    const json answers = driven(dir, {{{"op", "hello"}},
                                      {{"op", "find"}, {"name", "Box"}},
                                      {{"op", "find"}, {"name", "Pane"}},
                                      {{"op", "step"}, {"frames", 3}},
                                      {{"op", "screenshot"}, {"path", dir + "/driven.png"}},
                                      {{"op", "step"}},
                                      {{"op", "quit"}}});
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0]["screen"], json({540.0, 960.0})) << "the default window is portrait 9:16";
    const json box = answers[1]["objects"][0]["screen"];
    const json pane = answers[2]["objects"][0]["screen"];
    ASSERT_TRUE(answers[4]["ok"].get<bool>()) << answers[4];

    // The same scene by --screenshot-at, in a run that stops after --frames.
    const ChildRun run =
        runSqueaky({"--seed", "5", "--content", kContent, "--data-dir", dir, "--frames", "8",
                    "--screenshot-at", "4:" + dir + "/at4.png", "--screenshot-at", "8:" + dir + "/at8.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // A wrong size ends the whole test here, before any pixel is read, because the fixed
    // coordinates below suit 540x960 only and Image::at does not check them.
    for (const std::string name : {"driven.png", "at4.png", "at8.png"}) {
        SCOPED_TRACE(name);
        const Image image = readPng(dir + "/" + name);
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);
        // The driver's screen points and Image::at both count from the bottom-left, so nothing is
        // flipped; the cast only drops the fraction of a pixel.
        const int bx = static_cast<int>(box[0].get<float>());
        const int by = static_cast<int>(box[1].get<float>());
        // Red on and around the box's centre, not red far to its side or high in the sky.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-40, 0}, {40, 0}, {0, -40}, {0, 40}}) {
            const unsigned char* p = image.at(bx + dx, by + dy);
            EXPECT_TRUE(isRed(p)) << "at " << bx + dx << "," << by + dy << ": " << int(p[0]) << " "
                                  << int(p[1]) << " " << int(p[2]);
        }
        // The first point is at the box's height but near the left edge. The second is straight
        // above the box, at a height between it and the title, whose rectangle begins at 830.
        EXPECT_FALSE(isRed(image.at(40, by)));
        EXPECT_FALSE(isRed(image.at(bx, 700)));
        // The glass pane, standing in front of the box's lower left corner, lets both the box and
        // the floor show through, tinted towards its pale blue.
        const int gx = static_cast<int>(pane[0].get<float>());
        const int gy = static_cast<int>(pane[1].get<float>());
        const unsigned char* overBox = image.at(gx + 40, gy);
        // Both sides of the mix are bounded: red has to stay high for the box to be seen through
        // the pane, while green and blue have to rise above 60 for the tint to be there. The upper
        // limits catch a pane that hides too much of the box.
        EXPECT_TRUE(overBox[0] > 140 && overBox[1] > 60 && overBox[1] < 130 && overBox[2] > 60 &&
                    overBox[2] < 140)
            << "box through glass: " << int(overBox[0]) << " " << int(overBox[1]) << " " << int(overBox[2]);
        // Both floor points are on the same row, one behind the pane and one close to the left
        // edge away from it, so the glass is what sets them apart.
        const unsigned char* overFloor = image.at(gx - 50, gy);
        const unsigned char* bareFloor = image.at(20, gy);
        EXPECT_GT(bareFloor[0], bareFloor[2]) << "the floor is warm";
        EXPECT_GT(overFloor[2], overFloor[0]) << "and bluish through the glass";
        EXPECT_GT(overFloor[0], 120) << "but still shows through";
        // The title's letters leave ink along the top; the empty sky under it has none.
        EXPECT_GT(inkPixels(image, 20, 830, 520, 930), 2000);
        EXPECT_EQ(inkPixels(image, 20, 620, 520, 780), 0);
    }
}

TEST(DesktopRun, AWindowSizeIsTheDrawableTheGameSees) {
    const std::string dir = scratch("size");
    // The option is width by height. The expected value is a JSON array of two numbers, not an
    // object, because its elements are not pairs that start with a string.
    const json answers = driven(dir, {{{"op", "hello"}}, {{"op", "quit"}}}, {"--window", "360x640"});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["screen"], json({360.0, 640.0}));
}

TEST(DesktopRun, StatsMeasureTheGamesFramesBesideClearOnlyOnesAndThePeakMemory) {
    const std::string dir = scratch("stats");
    const ChildRun run = runSqueaky({"--seed", "5", "--content", kContent, "--data-dir", dir, "--frames",
                                     "30", "--window", "320x240", "--stats", dir + "/stats.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json stats = json::parse(sq::readTextFile(dir + "/stats.json"), nullptr, false);
    ASSERT_TRUE(stats.is_object()) << sq::readTextFile(dir + "/stats.json");
    EXPECT_EQ(stats["drawable"], json({320.0, 240.0}));
    EXPECT_EQ(stats["game"]["frames"], 30) << "every frame counts, the first ones too";
    EXPECT_EQ(stats["clear_and_present"]["frames"], 30);
    ASSERT_EQ(stats["scenes"].size(), 1u);
    EXPECT_EQ(stats["scenes"][0]["frames"], 30);
    // With a single scene, the slowest frame of the scene is also the slowest of the game, so the
    // two figures must be equal.
    EXPECT_EQ(stats["scenes"][0]["max_ms"], stats["game"]["max_ms"]);
    // The limit is 1.7 billion seconds after the Unix epoch, in nanoseconds. A clock that counts
    // from the machine's start would stay far below it.
    EXPECT_GT(stats["first_frame_unix_ns"].get<long long>(), 1'700'000'000'000'000'000LL);
    // The red box, the glass, the floor, the interface: several draws; the clear-only frames are cheaper.
    EXPECT_GE(stats["game"]["draw_calls_median"].get<int>(), 4);
    // A box alone has 12 triangles, two for each of its six faces, so a larger number means that
    // more than the box was drawn.
    EXPECT_GT(stats["game"]["triangles_last_frame"].get<int>(), 12);
    const double game = stats["game"]["median_ms"].get<double>();
    const double clear = stats["clear_and_present"]["median_ms"].get<double>();
    // Checked before the comparison, since a clear time of zero, as if nothing had been measured,
    // would let the next check pass for nothing.
    EXPECT_GT(clear, 0.0);
    EXPECT_GT(game, clear);
    EXPECT_LE(game, stats["game"]["p99_ms"].get<double>());
    EXPECT_GT(stats["peak_resident_mib"].get<double>(), 10.0);
}

TEST(DesktopRun, HeadlessStatsTimeTheGamesWorkAloneAndDrivenRunsWriteThemOnQuit) {
    const std::string dir = scratch("headless-stats");
    const ChildRun run = runSqueaky({"--headless", "--seed", "5", "--content", kContent, "--data-dir", dir,
                                     "--frames", "30", "--stats", dir + "/stats.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json stats = json::parse(sq::readTextFile(dir + "/stats.json"), nullptr, false);
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["game"]["frames"], 30);
    // Without a window there are no clear-only frames to compare with and no drawable to report,
    // while the game's own frames are still counted and timed.
    EXPECT_EQ(stats["clear_and_present"]["frames"], 0) << "nothing is drawn";
    EXPECT_FALSE(stats.contains("drawable"));
    ASSERT_EQ(stats["scenes"].size(), 1u);
    EXPECT_TRUE(stats["scenes"][0].contains("load_ms"));

    // This run has no --headless, so it draws in the offscreen window and its clear-only frames
    // are counted as well, 12 like the game's.
    const json answers =
        driven(dir, {{{"op", "step"}, {"frames", 12}}, {{"op", "quit"}}}, {"--stats", dir + "/driven.json"});
    ASSERT_EQ(answers.size(), 2u);
    // From here on this variable hides the function of the same name, so a further driven run in
    // this test would need another name for it.
    const json driven = json::parse(sq::readTextFile(dir + "/driven.json"), nullptr, false);
    ASSERT_TRUE(driven.is_object()) << "written when the driver quits";
    EXPECT_EQ(driven["game"]["frames"], 12);
    EXPECT_EQ(driven["clear_and_present"]["frames"], 12);
}

TEST(DesktopRun, ARecordedDrivenSessionReplaysHeadlessToTheSameTrace) {
    const std::string dir = scratch("record");
    // A press on the button (which plays the sparks), a drag, a key, frames between them.
    const json tap = driven(dir, {{{"op", "tap_point"}, {"object", "Play"}}, {{"op", "quit"}}})[0];
    ASSERT_TRUE(tap["ok"].get<bool>()) << tap;
    const float x = tap["x"].get<float>();
    const float y = tap["y"].get<float>();
    // Pointer and key requests take effect in the next step. The last two pointers before the step
    // of 20 are to be refused: "sideways" is no phase, and 1e39 is beyond the largest float, about
    // 3.4e38. The refused ones are answered like the others, which driven() counts on.
    driven(dir,
           {{{"op", "step"}, {"frames", 4}},
            {{"op", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}},
            {{"op", "step"}},
            {{"op", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}},
            {{"op", "step"}, {"frames", 30}},
            {{"op", "pointer"}, {"phase", "down"}, {"x", 100.5}, {"y", 500.25}, {"finger", 2}},
            {{"op", "pointer"}, {"phase", "move"}, {"x", 130.75}, {"y", 480}, {"finger", 2.0}},
            {{"op", "key"}, {"key", "left"}, {"down", true}},
            {{"op", "step"}, {"frames", 2}},
            {{"op", "pointer"}, {"phase", "up"}, {"x", 130.75}, {"y", 480}, {"finger", 2}},
            {{"op", "pointer"}, {"phase", "sideways"}, {"x", 1}, {"y", 1}},
            {{"op", "pointer"}, {"phase", "down"}, {"x", 1e39}, {"y", 1}},
            {{"op", "step"}, {"frames", 20}},
            {{"op", "quit"}}},
           {"--record", dir + "/session.jsonl", "--trace", dir + "/recorded.jsonl"});

    const std::vector<std::string> record = sq::splitLines(sq::readTextFile(dir + "/session.jsonl"));
    // The steps add up to 4 + 1 + 30 + 2 + 20 = 57 frames.
    ASSERT_EQ(record.size(), 1u + 57u) << "a header, then one line per frame";
    // The header is record[0], so record[n] is frame n. Four frames pass before the press, which
    // puts it in frame 5.
    EXPECT_EQ(json::parse(record[5])["events"].size(), 1u);
    // The release falls in frame 6, the first of the 30 that end with frame 35. Frame 36 then
    // takes the second finger's down and move and the left key.
    EXPECT_EQ(json::parse(record[36])["events"].size(), 3u)
        << "the refused pointers are not recorded, finger 2.0 is";

    // No seed is given here: it has to come from the record. The session was drawn in a window and
    // the replay is headless, so equal traces also show that drawing does not influence the game.
    const ChildRun replay = runSqueaky({"--replay", dir + "/session.jsonl", "--headless", "--content",
                                        kContent, "--data-dir", dir, "--trace", dir + "/replayed.jsonl"});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::string recorded = sq::readTextFile(dir + "/recorded.jsonl");
    // Makes sure that the press had an effect worth comparing; two traces without the sparks could
    // be equal and prove little.
    EXPECT_NE(recorded.find("\"kind\":\"particles\""), std::string::npos)
        << "the button press played the sparks:\n"
        << recorded;
    EXPECT_EQ(sq::splitLines(sq::readTextFile(dir + "/replayed.jsonl")), sq::splitLines(recorded));
}

TEST(DesktopRun, BadRecordFilesAndCommandLinesGetOneLineThatSaysWhatToDo) {
    const std::string dir = scratch("refusals");
    const std::string header = R"({"record":"squeaky","version":1,"seed":1,"scene":"0","screen":[540,960]})";
    // Each row holds a whole record file and a part of the message it must get. 1e39 fits a double
    // but not a float, while 1e400 fits neither. The NUL is added as a std::string with a length,
    // because inside a plain literal it would end the text early.
    const struct {
        const char* what;
        std::string record;
        const char* message;
    } records[] = {
        {"not a record", "{\"hello\": 1}\n", ":1: not a record file"},
        {"broken JSON", header + "\n{\"frame\": 1,\n", ":2: not valid JSON"},
        {"a missing frame", header + "\n{\"frame\":2,\"dt\":0.016,\"events\":[]}\n", ":2: expected frame 1"},
        {"a bad event",
         header + "\n{\"frame\":1,\"dt\":0.016,\"events\":[{\"op\":\"pointer\",\"phase\":\"down\",\"x\":"
                  "\"a\"}]}\n",
         ":2: events[0]: \"x\" and \"y\" must be screen pixels"},
        {"a long frame", header + "\n{\"frame\":1,\"dt\":5,\"events\":[]}\n",
         "\"dt\" must be the frame time"},
        {"a record name that is not a string", "{\"record\":5,\"version\":1}\n", ":1: not a record file"},
        {"a version that is a string",
         R"({"record":"squeaky","version":"1","seed":1})"
         "\n",
         ":1: record version \"1\", this build reads 1"},
        {"an event op that is a number", header + "\n{\"frame\":1,\"dt\":0.016,\"events\":[{\"op\":5}]}\n",
         ":2: events[0]: \"op\" must be \"pointer\" or \"key\""},
        {"a frame number as text", header + "\n{\"frame\":\"1\",\"dt\":0.016,\"events\":[]}\n",
         ":2: expected frame 1"},
        {"a pointer beyond a float",
         header + "\n{\"frame\":1,\"dt\":0.016,\"events\":[{\"op\":\"pointer\",\"phase\":\"down\",\"x\":"
                  "1e39,\"y\":1}]}\n",
         ":2: events[0]: \"x\" and \"y\" must be screen pixels"},
        {"a number beyond a double", header + "\n{\"frame\":1,\"dt\":1e400,\"events\":[]}\n",
         ":2: a number out of range"},
        {"deep nesting", header + "\n{\"frame\":1,\"dt\":0,\"events\":[" + std::string(100000, '[') + "]}\n",
         ":2: arrays and objects nest deeper than 128 levels"},
        {"a NUL byte", header + "\n{\"frame\":1,\"dt\":0,\"events\":[]}" + std::string(1, '\0') + "x\n",
         ":2: a NUL byte at offset"},
    };
    for (const auto& bad : records) {
        SCOPED_TRACE(bad.what);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // squeaky starts. Opening it again empties it, and no row sees the text of the one before.
        std::ofstream(dir + "/bad.jsonl") << bad.record;
        const ChildRun run =
            runSqueaky({"--replay", dir + "/bad.jsonl", "--content", kContent, "--data-dir", dir});
        // A bad record file ends with 1 and a bad command line, further down, with 2, so scripts
        // can tell them apart.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(sq::splitLines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    }

    // Every row needs at least two arguments, as the trace below prints the first two. Frames
    // count from 1, which is why 0:shot.png is refused.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } commandLines[] = {
        {{"--window", "wide"}, "--window: \"wide\" is not a size"},
        {{"--window", "10x10"}, "each from 64 to 16384"},
        {{"--screenshot-at", "shot.png"}, "is not FRAME:FILE.png"},
        {{"--screenshot-at", "0:shot.png"}, "is not FRAME:FILE.png"},
        {{"--headless", "--screenshot-at", "3:shot.png"}, "leave out --headless"},
    };
    for (const auto& bad : commandLines) {
        SCOPED_TRACE(bad.args[0] + " " + bad.args[1]);
        std::vector<std::string> args = bad.args;
        // Valid content and data directories are added, so that the option under test is the only
        // thing to complain about.
        args.insert(args.end(), {"--content", kContent, "--data-dir", dir});
        const ChildRun run = runSqueaky(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(sq::splitLines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    }
}

TEST(DesktopRun, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    const std::string dir = scratch("no-display");
    // The x11 driver needs a display, and runSqueaky has taken DISPLAY out of the environment, so
    // the window cannot open even on a developer's desktop. The empty string is the standard
    // input, given only to reach the driver argument.
    const ChildRun run = runSqueaky({"--content", kContent, "--data-dir", dir, "--frames", "1"}, "", "x11");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(sq::splitLines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

} // namespace
