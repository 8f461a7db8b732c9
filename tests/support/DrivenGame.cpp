/*
 * Plays the game in a child process, with one line of JSON sent for each request and one line read
 * back as its answer. All traffic goes through send(), which numbers the requests and turns a
 * failure into a gtest failure and a null result. Input calls such as pointer() and key() only
 * send; the game moves on with step(), which also refreshes the frame and scene name and appends
 * the trace to events_. createdAt(), logged() and events() search that list without asking the
 * game, so they know only what has been collected so far.
 */
#include "tests/support/DrivenGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sq {

using nlohmann::json;

namespace {

// An empty content path means the source tree's content folder. Without a --data-dir among the
// extra arguments the run gets a scratch folder named after it, so "intro" uses e2e-intro.
std::vector<std::string> commandLine(const std::string& name, unsigned seed,
                                     std::vector<std::string> extraArgs, const std::string& content) {
    std::vector<std::string> args = {"--headless", "--drive",
                                     "--seed",     std::to_string(seed),
                                     "--content",  content.empty() ? SQUEAKY_SOURCE_DIR "/content" : content};
    // A run that goes on from another's data names the folder itself
    if (std::find(extraArgs.begin(), extraArgs.end(), "--data-dir") == extraArgs.end()) {
        args.insert(args.end(), {"--data-dir", scratchPath("e2e-" + name)});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return args;
}

} // namespace

DrivenGame::DrivenGame(const std::string& name, unsigned seed, std::vector<std::string> extraArgs,
                       const std::string& content)
    : process_(SQUEAKY_BINARY, commandLine(name, seed, std::move(extraArgs), content)) {}

// Ends a game that the test did not quit itself, and fails the test if its exit code is not 0.
DrivenGame::~DrivenGame() {
    if (process_.started() && !quit_) {
        EXPECT_EQ(quit(), 0) << "squeaky did not end cleanly";
    }
}

int DrivenGame::quit() {
    // Set before sending, so the destructor does not quit a second time even when this request
    // fails.
    quit_ = true;
    send({{"op", "quit"}}, true);
    return process_.finish().exitCode;
}

// Strictly one request, then one answer: readLine() must be called once for each write, or later
// answers would be paired with the wrong request. Failures return null, which is why callers test
// is_object() before they index.
json DrivenGame::send(json req, bool refusalFails) {
    req["id"] = ++id_;
    if (!process_.write(req.dump() + "\n")) {
        ADD_FAILURE() << "the game is gone (" << req.dump() << ")";
        return nullptr;
    }
    const std::string text = process_.readLine();
    // With exceptions off, text that is not JSON gives a discarded value instead of throwing. A
    // missing id reads as -1, which matches no request because ids count up.
    const json answer = json::parse(text, nullptr, false);
    if (answer.is_discarded() || answer.value("id", -1) != id_) {
        ADD_FAILURE() << "bad answer to " << req.dump() << ": " << text;
        return nullptr;
    }
    if (refusalFails && !answer.value("ok", false)) {
        ADD_FAILURE() << req.dump() << " refused: " << answer.value("error", "");
        return nullptr;
    }
    return answer;
}

json DrivenGame::request(json req) {
    return send(std::move(req), true);
}

// For requests that the game may refuse: the refusal comes back with its error and the test goes
// on. A lost game or a garbled answer still fails it.
json DrivenGame::tryRequest(json req) {
    return send(std::move(req), false);
}

json DrivenGame::step(int frames) {
    const json answer = request({{"op", "step"}, {"frames", frames}});
    if (answer.is_object()) {
        frame_ = answer["frame"].get<long>();
        sceneName_ = answer["scene"]["name"].get<std::string>();
    }
    collectTrace();
    return answer;
}

// Tests the condition before each step and once more after the last: with max 3 there are at most
// three steps and four tests, and none of the steps if it holds at once.
bool DrivenGame::stepUntil(const std::function<bool()>& done, int max) {
    for (int i = 0; i < max; ++i) {
        if (done()) {
            return true;
        }
        step();
    }
    return done();
}

json DrivenGame::findName(const std::string& name) {
    return findBy("name", name);
}

json DrivenGame::findTag(const std::string& tag) {
    return findBy("tag", tag);
}

bool DrivenGame::has(const std::string& name) {
    return !findName(name).empty();
}

// Gives an empty array when the request fails, so has() then answers false.
json DrivenGame::findBy(const char* key, const std::string& value) {
    const json answer = request({{"op", "find"}, {key, value}});
    return answer.is_object() ? answer["objects"] : json::array();
}

// After a failed request this returns (0, 0) and skips the position check, so one fault is not
// reported twice.
std::pair<double, double> DrivenGame::tapPoint(const json& object) {
    const json answer = request({{"op", "tap_point"}, {"object", object}});
    if (!answer.is_object()) {
        return {0.0, 0.0};
    }
    const double x = answer["x"].get<double>();
    const double y = answer["y"].get<double>();
    if (requireMiddleOfScreen_) {
        // Everything the player touches lies in the middle 60 % of the screen
        EXPECT_TRUE(x >= 0.2 * kScreenWidth && x <= 0.8 * kScreenWidth && y >= 0.2 * kScreenHeight &&
                    y <= 0.8 * kScreenHeight)
            << object << " is pressed at (" << x << ", " << y << "), outside the middle of the screen";
    }
    return {x, y};
}

void DrivenGame::pointer(const char* phase, std::pair<double, double> at) {
    request({{"op", "pointer"}, {"phase", phase}, {"x", at.first}, {"y", at.second}});
}

// The press and the release each get a step of their own, so the game sees them in different
// frames. The point is worked out once, and the release lands there even if the object has moved.
// Returns the frame reached after the press, which can serve as the since argument of createdAt().
long DrivenGame::tap(const json& object) {
    const auto at = tapPoint(object);
    pointer("down", at);
    step();
    const long pressed = frame_;
    pointer("up", at);
    step();
    return pressed;
}

// Moves in equal parts: from x 100 to 300 in 4 steps gives 150, 200, 250 and 300, so the last move
// is already at the target when the release follows. With 0 steps there is no move, only a release
// at the target.
long DrivenGame::drag(std::pair<double, double> from, std::pair<double, double> to, int steps) {
    pointer("down", from);
    step();
    const long pressed = frame_;
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 until the last
        // step.
        const double t = static_cast<double>(i) / steps;
        pointer("move",
                {from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t});
        step();
    }
    pointer("up", to);
    step();
    return pressed;
}

// Sends one change of state; a key pressed here needs a second call with down false to be
// released.
void DrivenGame::key(const char* name, bool down) {
    request({{"op", "key"}, {"key", name}, {"down", down}});
}

json DrivenGame::store() {
    const json answer = request({{"op", "store"}});
    return answer.is_object() ? answer["values"] : json::object();
}

json DrivenGame::store(const json& set) {
    const json answer = request({{"op", "store"}, {"set", set}});
    return answer.is_object() ? answer["values"] : json::object();
}

// sceneName_ keeps the old name until the next step() reads it from the answer.
void DrivenGame::loadScene(const std::string& name) {
    request({{"op", "load_scene"}, {"scene", name}});
}

json DrivenGame::get(const std::string& object, const std::string& component, const std::string& field) {
    const json answer =
        request({{"op", "get"}, {"object", object}, {"component", component}, {"field", field}});
    return answer.is_object() ? answer["value"] : json();
}

json DrivenGame::classField(const std::string& className, const std::string& field) {
    const json answer = request({{"op", "get"}, {"class", className}, {"field", field}});
    return answer.is_object() ? answer["value"] : json();
}

// A value that is missing or not a boolean counts as false, where get<bool>() alone would throw.
bool DrivenGame::classFlag(const std::string& className, const std::string& field) {
    const json value = classField(className, field);
    return value.is_boolean() && value.get<bool>();
}

void DrivenGame::collectTrace() {
    const json answer = request({{"op", "trace"}});
    if (answer.is_object()) {
        for (const json& e : answer["events"]) {
            events_.push_back(e);
        }
    }
}

// Returns the frame of the first match in the order collected, or -1 if there is none. Passing the
// frame of a tap as since leaves out objects of the same name made earlier.
long DrivenGame::createdAt(const std::string& name, long since) const {
    for (const json& e : events_) {
        if (e.value("kind", "") == "create" && e.value("name", "") == name &&
            e.value("frame", -1L) >= since) {
            return e["frame"].get<long>();
        }
    }
    return -1;
}

bool DrivenGame::logged(const std::string& part) const {
    for (const json& e : events_) {
        if (e.value("kind", "") == "log" && e.value("text", "").find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int DrivenGame::sceneLoads() const {
    return static_cast<int>(events("scene").size());
}

// Returns copies, so the result stays valid while later steps add to events_.
std::vector<json> DrivenGame::events(const std::string& kind, long since) const {
    std::vector<json> found;
    for (const json& e : events_) {
        if (e.value("kind", "") == kind && e.value("frame", -1L) >= since) {
            found.push_back(e);
        }
    }
    return found;
}

} // namespace sq
