// The real squeaky executable, run as a child process on the test content: the driven run over
// pipes, the content check, repeatable traces and the command line's refusals.
#include "tests/support/SqueakyProcess.h"
#include "tests/support/TextFiles.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

// SQUEAKY_SOURCE_DIR has to expand to a string literal, since the compiler joins it with the path
// that follows.
const std::string kGood = SQUEAKY_SOURCE_DIR "/tests/content/app/good";
const std::string kBroken = SQUEAKY_SOURCE_DIR "/tests/content/app/broken";

// Turns the requests into the input of a driven run, one per line. dump() without an indent stays
// on one line and escapes line breaks inside strings, so each newline ends a request.
std::string requests(const std::vector<json>& list) {
    std::string text;
    for (const json& r : list) {
        text += r.dump() + "\n";
    }
    return text;
}

// Sends ten lines: four requests, a line that is not JSON, a blank one and four more requests.
// Nine answers are due, because the hello after quit must get none. Answers are matched by
// position, so adding a request shifts the indices checked below.
TEST(SqueakyRun, DrivenRunAnswersEveryRequestWithOneJsonLineAndWritesNothingElse) {
    const std::string data = sq::scratchPath("driven-data");
    const std::string input =
        requests({{{"op", "hello"}, {"id", 1}},
                  {{"op", "step"}, {"frames", 2}, {"id", 2}},
                  {{"op", "find"}, {"tag", "Slot"}, {"id", 3}},
                  {{"op", "get"}, {"object", "Ball"}, {"component", "Counter"}, {"field", "n"}}}) +
        "this is not json\n\n" +
        requests({{{"op", "load_scene"}, {"scene", "Game1"}},
                  {{"op", "step"}, {"id", 7}},
                  {{"op", "quit"}, {"id", 8}},
                  {{"op", "hello"}, {"id", 9}}});
    const sq::ChildRun run = sq::runSqueaky(
        SQUEAKY_BINARY, {"--headless", "--drive", "--seed", "11", "--content", kGood, "--data-dir", data},
        input);
    EXPECT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> answers = sq::splitLines(run.out);
    ASSERT_EQ(answers.size(), 9u) << "one answer per line up to quit, nothing after it:\n" << run.out;
    std::vector<json> parsed;
    for (const std::string& line : answers) {
        // With exceptions turned off, bad text gives a discarded value that is no object, so the
        // assertion fails and shows the line instead of the test ending in a parse error.
        const json answer = json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object() && answer.contains("ok")) << "not an answer: " << line;
        parsed.push_back(answer);
    }
    EXPECT_EQ(parsed[0]["id"], 1);
    EXPECT_EQ(parsed[0]["seed"], 11);
    EXPECT_EQ(parsed[0]["scene"], json({{"index", 0}, {"name", "Main"}}));
    // Two frames were stepped from the start, so the answer stands at frame 2.
    EXPECT_EQ(parsed[1]["frame"], 2);
    ASSERT_EQ(parsed[2]["objects"].size(), 1u);
    EXPECT_EQ(parsed[2]["objects"][0]["path"], "/GameController/Slot1");
    EXPECT_EQ(parsed[3]["ok"], false);
    // The request named just "Ball"; the error gives the object's full path in the scene.
    EXPECT_NE(parsed[3]["error"].get<std::string>().find("/Board/Ball has no component \"Counter\""),
              std::string::npos);
    // The two bad lines are answered in their turn and do not end the run: the load_scene after
    // them still succeeds.
    EXPECT_EQ(parsed[4]["ok"], false) << "not JSON";
    EXPECT_EQ(parsed[5]["ok"], false) << "a blank line";
    EXPECT_EQ(parsed[6]["ok"], true);
    // The new scene is checked on the step that follows the load, as the load's own answer is only
    // tested for success.
    EXPECT_EQ(parsed[7]["scene"]["name"], "Game1");
    // The whole object is compared, so a further key in the answer to quit would fail here.
    EXPECT_EQ(parsed[8], json({{"id", 8}, {"ok", true}}));
    EXPECT_NE(run.err.find("seed 11"), std::string::npos) << "logs go to standard error: " << run.err;
}

// The input holds one step and no quit. The run must still answer it and leave with exit code 0
// when its input closes.
TEST(SqueakyRun, TheEndOfTheRequestsEndsTheRunLikeQuit) {
    const sq::ChildRun run = sq::runSqueaky(
        SQUEAKY_BINARY,
        {"--headless", "--drive", "--content", kGood, "--data-dir", sq::scratchPath("eof-data")},
        "{\"op\": \"step\"}\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sq::splitLines(run.out).size(), 1u) << run.out;
}

TEST(SqueakyRun, ContentCheckListsEveryFaultAndFails) {
    const sq::ChildRun run = sq::runSqueaky(SQUEAKY_BINARY, {"--check-content", kBroken});
    EXPECT_EQ(run.exitCode, 1);
    // The faults are compared index by index, so their order counts as well as their text: the
    // scenes come first, then the templates. A fault added to the broken content needs its entry
    // at the matching place.
    const std::vector<std::string> expected = {
        "/scenes/Main.json: /GameController/Missing: no template \"Missing\"",
        "/scenes/Broken.json: /GameController/Button.onClick[0]: no object \"/Slot4\"",
        "/scenes/Unknown.json: /GameController: no component class \"Counter\"",
        "/templates/Quacker.json: /Quacker/Animation.clip: no clip \"Quack\"",
        "/templates/Torn.json: not valid JSON",
        "/templates/Typo.json: /Typo: unknown key \"postion\"",
    };
    const std::vector<std::string> got = sq::splitLines(run.out);
    ASSERT_EQ(got.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // rfind with position 0 matches only at the start, so each line must begin with the
        // content folder.
        EXPECT_EQ(got[i].rfind(kBroken, 0), 0u) << got[i];
        EXPECT_NE(got[i].find(expected[i]), std::string::npos) << got[i] << "\n  expected: " << expected[i];
    }
}

TEST(SqueakyRun, ContentCheckOfGoodContentSaysSoInOneLine) {
    const sq::ChildRun run = sq::runSqueaky(SQUEAKY_BINARY, {"--check-content", kGood});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The full output is compared, so the counts must follow when a scene or template is added to
    // the good content.
    EXPECT_EQ(run.out, "content OK: 2 scenes, 1 templates\n");
    const sq::ChildRun viaContent = sq::runSqueaky(SQUEAKY_BINARY, {"--content", kGood, "--check-content"});
    EXPECT_EQ(viaContent.out, run.out) << "without DIR the check takes --content";
}

// Runs the same requests twice with seed 99 and compares the two trace files as text. Anything
// that differs from run to run, such as the time of day, would break this if it got into the
// trace.
TEST(SqueakyRun, TheSameSeedAndInputsGiveTheSameTrace) {
    const std::string input = requests({{{"op", "step"}, {"frames", 5}},
                                        {{"op", "pointer"}, {"phase", "down"}, {"x", 540}, {"y", 960}},
                                        {{"op", "step"}, {"frames", 2}},
                                        {{"op", "pointer"}, {"phase", "up"}, {"x", 540}, {"y", 960}},
                                        {{"op", "store"}, {"set", {{"level", 2}}}},
                                        {{"op", "load_scene"}, {"scene", "Game1"}},
                                        {{"op", "step"}, {"frames", 3}},
                                        {{"op", "load_scene"}, {"scene", 0}},
                                        {{"op", "step"}},
                                        {{"op", "quit"}}});
    std::string traces[2];
    for (std::string& trace : traces) {
        const std::string data = sq::scratchPath("trace-data");
        const std::string path = sq::scratchPath("trace.jsonl");
        const sq::ChildRun run = sq::runSqueaky(SQUEAKY_BINARY,
                                                {"--headless", "--drive", "--seed", "99", "--content", kGood,
                                                 "--data-dir", data, "--trace", path},
                                                input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The trace is read before the next round, which is given the same file name.
        trace = sq::readTextFile(path);
    }
    EXPECT_EQ(traces[0], traces[1]);
    std::vector<std::string> kinds;
    for (const std::string& line : sq::splitLines(traces[0])) {
        const json event = json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object() && event.contains("frame") && event.contains("time")) << line;
        kinds.push_back(event["kind"]);
    }
    // Three scene events: the first scene at the start, then the two load_scene requests, one by
    // name and one by number. The single store request gives the one store event.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "scene"), 3) << traces[0];
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "store"), 1) << traces[0];

    // A free-running headless run repeats too.
    std::string frameTraces[2];
    // Here there are no requests: the run ends by itself after 30 frames.
    for (std::string& trace : frameTraces) {
        const std::string path = sq::scratchPath("frames.jsonl");
        const sq::ChildRun run =
            sq::runSqueaky(SQUEAKY_BINARY, {"--headless", "--frames", "30", "--seed", "5", "--content", kGood,
                                            "--data-dir", sq::scratchPath("frames-data"), "--trace", path});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        trace = sq::readTextFile(path);
    }
    EXPECT_EQ(frameTraces[0], frameTraces[1]);
    // Two empty traces would be equal too, so this also shows that the trace was written and holds
    // the seed.
    EXPECT_NE(frameTraces[0].find("\"text\":\"seed 5\""), std::string::npos) << frameTraces[0];
}

// In these cases exit code 2 goes with a wrong option or scene choice, and 1 with a folder or
// trace file that cannot be used. The message is looked for as a part of standard error.
TEST(SqueakyRun, BadCommandLinesAndSetUpFailuresGetOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string data = sq::scratchPath("refusal-data");
    // The good content has two scenes, so --scene 5 is refused with the range 0 to 1 and both
    // names. For the data folder /nonexistent/a/b the message names the missing parent,
    // /nonexistent/a.
    const Case cases[] = {
        {{"--window", "wide", "--content", kGood}, 2, "--window: \"wide\" is not a size"},
        {{"--frames", "x"}, 2, "--frames"},
        {{"--bogus"}, 2, "--bogus"},
        {{"--seed", "-3", "--headless", "--frames", "1"}, 2, "--seed: \"-3\" is not a whole number"},
        {{"--headless", "--drive", "--frames", "3"}, 2, "--drive excludes --frames"},
        {{"--headless", "--content", "/nonexistent/squeaky"},
         1,
         "content folder \"/nonexistent/squeaky\" does not exist"},
        {{"--headless", "--frames", "1", "--content", kGood, "--data-dir", data, "--scene", "Game9"},
         2,
         "--scene Game9: no such scene"},
        {{"--headless", "--frames", "1", "--content", kGood, "--data-dir", data, "--scene", "5"},
         2,
         "give a number from 0 to 1 or one of Main, Game1"},
        {{"--headless", "--frames", "1", "--content", kGood, "--data-dir", data, "--trace",
          "/nonexistent/t.jsonl"},
         1,
         "cannot write the trace file \"/nonexistent/t.jsonl\""},
        {{"--headless", "--frames", "1", "--content", kGood, "--data-dir", "/nonexistent/a/b"},
         1,
         "the data folder \"/nonexistent/a/b\" cannot be made: /nonexistent/a does not exist"},
        {{"--headless", "--frames", "1", "--content", kGood, "--data-dir", "/dev/null"},
         1,
         "the data folder \"/dev/null\" is not a folder"},
    };
    for (const Case& c : cases) {
        const sq::ChildRun run = sq::runSqueaky(SQUEAKY_BINARY, c.args);
        // The arguments are joined just to show in a failure which case it belongs to.
        std::string joined;
        for (const std::string& a : c.args) {
            joined += a + " ";
        }
        EXPECT_EQ(run.exitCode, c.exitCode) << joined << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << "\n  got: " << run.err;
        // Exactly one line break means that no other log line, such as the one with the seed, may
        // come out beside the refusal.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << "\n  got: " << run.err;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

// The scene Unknown uses a component class that does not exist. The fault is logged, yet both
// requests are answered and the exit code stays 0.
TEST(SqueakyRun, AFirstSceneThatCannotBeBuiltIsLoggedAndTheRunGoesOn) {
    const sq::ChildRun run =
        sq::runSqueaky(SQUEAKY_BINARY,
                       {"--headless", "--drive", "--content", kBroken, "--scene", "Unknown", "--data-dir",
                        sq::scratchPath("broken-data")},
                       "{\"op\": \"step\"}\n{\"op\": \"find\", \"name\": \"GameController\"}\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("no component class \"Counter\""), std::string::npos) << run.err;
    const std::vector<std::string> answers = sq::splitLines(run.out);
    ASSERT_EQ(answers.size(), 2u) << run.out;
    // The scene file does have a GameController, so an empty list shows that no half-built scene
    // was left behind.
    EXPECT_EQ(json::parse(answers[1])["objects"], json::array());
}

} // namespace
