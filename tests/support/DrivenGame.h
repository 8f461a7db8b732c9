#pragma once
// The real squeaky (--headless --drive) as a test's opponent: one request and one answer a line
// over pipes, the way every end-to-end test and the bots talk to the game. Input goes in only as a
// player's would (pointer and keys at screen points that tap_point gives); the test reads what it
// needs to judge (find, get, store, trace). A refused request or a broken answer fails the
// current test and answers null, so a test reads on without crashing.
//
//   sq::DrivenGame game("pipe-solve", 7, {"--scene", "Game4"});
//   game.store({{"MG4", 3}});          // the record the level starts from (saved at once)
//   game.loadScene("Game4");
//   game.tap(game.findName("Pipe2")[0]);
//   EXPECT_EQ(game.store()["MG4"], 4);
//
// Trace events are collected after every step, so createdAt/logged/events see everything since
// the process began. The process is told to quit when the object goes, and must exit with 0.
#include "tests/support/SqueakyProcess.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sq {

class DrivenGame {
public:
    // The virtual screen of a headless run.
    static constexpr double kScreenWidth = 1080.0;
    static constexpr double kScreenHeight = 1920.0;

    // NAME tags the scratch data folder; SEED is --seed; EXTRA_ARGS go on the command line after
    // the run's own (e.g. {"--scene", "Game4"}; a "--data-dir" of their own replaces the scratch
    // folder, for a run that goes on from another's); CONTENT is --content, the game's own when empty.
    DrivenGame(const std::string& name, unsigned seed, std::vector<std::string> extraArgs = {},
               const std::string& content = "");
    ~DrivenGame();
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    // The answer to REQUEST (an "id" is added); null when refused or broken (the test fails).
    nlohmann::json request(nlohmann::json req);
    // Tap points outside the middle 60 % of the screen fail the test (nothing the player must touch
    // lies near an edge), unless this is turned off (the settings button, the advert's close).
    void setRequireMiddleOfScreen(bool require) { requireMiddleOfScreen_ = require; }
    // The same, but a refusal is an answer, not a failure: for tests of bad requests.
    nlohmann::json tryRequest(nlohmann::json req);

    // Runs FRAMES frames; then collects the trace. The step's answer.
    nlohmann::json step(int frames = 1);
    long frame() const { return frame_; }
    const std::string& sceneName() const { return sceneName_; }
    // Steps one frame at a time until DONE holds; false after MAX frames.
    bool stepUntil(const std::function<bool()>& done, int max);

    // Active objects by name or tag (the driver finds active objects only), as the driver lists
    // them: [{"id", "name", "path", "tag", "active", "position", ...}].
    nlohmann::json findName(const std::string& name);
    nlohmann::json findTag(const std::string& tag);
    bool has(const std::string& name);

    // A point where a press reaches OBJECT (a find entry, a name or a path) first.
    std::pair<double, double> tapPoint(const nlohmann::json& object);
    // One pointer event ("down", "move", "up") at a screen point, delivered in the next frame.
    void pointer(const char* phase, std::pair<double, double> at);
    // Press and release on OBJECT: down in one frame, up in the next. The frame of the press.
    long tap(const nlohmann::json& object);
    // Presses at FROM, moves to TO in STEPS frames, releases there. The frame of the press.
    long drag(std::pair<double, double> from, std::pair<double, double> to, int steps);
    // An arrow key ("left", "right", "up", "down") held or released from the next frame on.
    void key(const char* name, bool down);

    // The settings store's values; with SET, those keys are written and saved first.
    nlohmann::json store();
    nlohmann::json store(const nlohmann::json& set);
    // Loads a scene by name at the end of the next frame.
    void loadScene(const std::string& name);
    // A component's field, or a class-wide field.
    nlohmann::json get(const std::string& object, const std::string& component, const std::string& field);
    nlohmann::json classField(const std::string& className, const std::string& field);
    bool classFlag(const std::string& className, const std::string& field);

    // Every trace event so far, and questions about them.
    const std::vector<nlohmann::json>& trace() const { return events_; }
    // The frame of the first copy named NAME made from frame SINCE on; -1 for none.
    long createdAt(const std::string& name, long since = 0) const;
    // Whether a log line holding PART was written.
    bool logged(const std::string& part) const;
    // Scene loads seen so far.
    int sceneLoads() const;
    // The trace events of KIND (e.g. "store", "haptic", "ad") from frame SINCE on.
    std::vector<nlohmann::json> events(const std::string& kind, long since = 0) const;

    // Asks the game to quit and waits for it: its exit code.
    int quit();

private:
    nlohmann::json send(nlohmann::json req, bool refusalFails);
    nlohmann::json findBy(const char* key, const std::string& value);
    void collectTrace();

    SqueakyProcess process_;
    bool requireMiddleOfScreen_ = true;
    bool quit_ = false;
    int id_ = 0;
    long frame_ = 0;
    std::string sceneName_;
    std::vector<nlohmann::json> events_;
};

} // namespace sq
