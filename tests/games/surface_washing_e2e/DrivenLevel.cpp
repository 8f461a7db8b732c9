#include "tests/games/surface_washing_e2e/DrivenLevel.h"

#include <cmath>
#include <limits>

namespace sq::surface_e2e {

const LevelUnderTest kFloor{
    2,     "Game2", "MG2",      "Logic_2",  "Sensor_2",   "Soap(Clone)", "Shower(Clone)", "SW2_Hint(Clone)",
    200.0, 2,       "SoapAnim", "SoapStop", "SoapModel3D"};
const LevelUnderTest kMirror{
    6,     "Game6", "MG6",         "Logic_6",     "Sensor_6", "Spray(Clone)", "Rag(Clone)", "SW6_Hint(Clone)",
    300.0, 1,       "TriggerAnim", "TriggerStop", "Trigger"};

namespace {

constexpr double kDragStep = 18.0;
constexpr double kCloseEnough = 0.03;

} // namespace

DrivenLevel::DrivenLevel(const LevelUnderTest& level, const std::string& name, int counter, unsigned seed,
                         const std::map<std::string, int>& extra)
    : level_(level), dataDir_(scratchPath("surface-e2e-" + name)),
      process_(SQUEAKY_BINARY, {"--headless", "--drive", "--seed", std::to_string(seed), "--content",
                                SQUEAKY_SOURCE_DIR "/content", "--data-dir", dataDir_}) {
    json record = {{"Level", level.number}, {"GameID", level.number - 1}, {level.counter, counter}};
    for (const auto& [key, value] : extra) {
        record[key] = value;
    }
    request({{"op", "store"}, {"set", record}});
    request({{"op", "load_scene"}, {"scene", 0}});
}

DrivenLevel::~DrivenLevel() {
    if (process_.started()) {
        request({{"op", "quit"}});
        EXPECT_EQ(process_.finish().exitCode, 0) << "squeaky did not end cleanly";
    }
}

json DrivenLevel::tryRequest(json req) {
    req["id"] = ++id_;
    if (!process_.write(req.dump() + "\n")) {
        ADD_FAILURE() << "the game is gone (" << req.dump() << ")";
        return nullptr;
    }
    const std::string text = process_.readLine();
    const json answer = json::parse(text, nullptr, false);
    if (answer.is_discarded() || answer.value("id", -1) != id_) {
        ADD_FAILURE() << "bad answer to " << req.dump() << ": " << text;
        return nullptr;
    }
    return answer;
}

json DrivenLevel::request(json req) {
    const std::string asked = req.dump();
    json answer = tryRequest(std::move(req));
    if (answer.is_object() && !answer.value("ok", false)) {
        ADD_FAILURE() << asked << " refused: " << answer.value("error", "");
        return nullptr;
    }
    return answer;
}

void DrivenLevel::step(int frames) {
    const json answer = request({{"op", "step"}, {"frames", frames}});
    if (answer.is_object()) {
        frame_ = answer["frame"].get<long>();
        sceneName_ = answer["scene"]["name"].get<std::string>();
    }
    collectTrace();
}

bool DrivenLevel::stepUntil(const std::function<bool()>& done, int max) {
    for (int i = 0; i < max; ++i) {
        if (done()) {
            return true;
        }
        step();
    }
    return done();
}

long DrivenLevel::open() {
    const std::string line = std::string("MG") + std::to_string(level_.number) + " = ";
    EXPECT_TRUE(stepUntil([&] { return logged(line); }, 30)) << "scene 0 did not lead to " << level_.scene;
    EXPECT_EQ(sceneName_, level_.scene);
    for (const json& e : events_) {
        if (e.value("kind", "") == "log" && e.value("text", "").rfind(line, 0) == 0) {
            startFrame_ = e["frame"].get<long>();
        }
    }
    return startFrame_;
}

json DrivenLevel::find(const char* key, const std::string& value) {
    const json answer = request({{"op", "find"}, {key, value}});
    return answer.is_object() ? answer["objects"] : json::array();
}

std::vector<double> DrivenLevel::position(const std::string& name) {
    const json found = findName(name);
    if (found.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan};
    }
    return found[0]["position"].get<std::vector<double>>();
}

json DrivenLevel::logic(const std::string& field) {
    const json answer =
        request({{"op", "get"}, {"object", "GameController"}, {"component", level_.logic}, {"field", field}});
    return answer.is_object() ? answer["value"] : json();
}

std::pair<double, double> DrivenLevel::tapPoint(const json& object) {
    const json answer = request({{"op", "tap_point"}, {"object", object}});
    if (!answer.is_object()) {
        return {0.0, 0.0};
    }
    const double x = answer["x"].get<double>();
    const double y = answer["y"].get<double>();
    EXPECT_TRUE(x >= 0.2 * kScreenW && x <= 0.8 * kScreenW && y >= 0.2 * kScreenH && y <= 0.8 * kScreenH)
        << object << " is pressed at (" << x << ", " << y << "), outside the middle of the screen";
    return {x, y};
}

void DrivenLevel::press(std::pair<double, double> at) {
    at_ = at;
    down_ = true;
    request({{"op", "pointer"}, {"phase", "down"}, {"x", at.first}, {"y", at.second}});
    step();
}

void DrivenLevel::move(double dx, double dy) {
    at_ = {at_.first + dx, at_.second + dy};
    request({{"op", "pointer"}, {"phase", "move"}, {"x", at_.first}, {"y", at_.second}});
    step();
}

void DrivenLevel::release() {
    if (!down_) {
        return;
    }
    down_ = false;
    request({{"op", "pointer"}, {"phase", "up"}, {"x", at_.first}, {"y", at_.second}});
    step();
}

bool DrivenLevel::dragTo(const std::string& tool, const std::vector<double>& target,
                         std::pair<double, double> grip, const std::function<bool()>& stop) {
    const int along = level_.alongAxis;
    for (int i = 0; i < 600; ++i) {
        if (stop()) {
            return true;
        }
        const std::vector<double> at = position(tool);
        if (std::isnan(at[0])) {
            return false;
        }
        const double ex = (target[0] - at[0]) * level_.pixelsPerUnit;
        const double ey = (target[static_cast<std::size_t>(along)] - at[static_cast<std::size_t>(along)]) *
                          level_.pixelsPerUnit;
        const double distance = std::hypot(ex, ey);
        if (distance < kCloseEnough * level_.pixelsPerUnit) {
            return true;
        }
        const double scale = std::min(1.0, kDragStep / distance);
        const double dx = ex * scale;
        const double dy = ey * scale;
        const bool nearEdge = at_.first + dx < 0.25 * kScreenW || at_.first + dx > 0.75 * kScreenW ||
                              at_.second + dy < 0.25 * kScreenH || at_.second + dy > 0.75 * kScreenH;
        if (!down_ || nearEdge) {
            release();
            press(grip);
        }
        move(dx, dy);
    }
    ADD_FAILURE() << tool << " never reached (" << target[0] << ", " << target[1] << ", " << target[2] << ")";
    return false;
}

void DrivenLevel::collectTrace() {
    const json answer = request({{"op", "trace"}});
    if (answer.is_object()) {
        for (const json& e : answer["events"]) {
            events_.push_back(e);
        }
    }
}

long DrivenLevel::firstFrame(const std::string& kind, const std::string& key, const std::string& value,
                             long since) const {
    for (const json& e : events_) {
        if (e.value("kind", "") == kind && e.value("frame", -1L) >= since &&
            (key.empty() || value.empty() || (e.contains(key) && e[key].is_string() && e[key] == value))) {
            return e["frame"].get<long>();
        }
    }
    return -1;
}

int DrivenLevel::count(const std::string& kind, const std::string& key, const std::string& value,
                       long since) const {
    int n = 0;
    for (const json& e : events_) {
        if (e.value("kind", "") == kind && e.value("frame", -1L) >= since && e.contains(key) &&
            e[key].is_string() && e[key] == value) {
            ++n;
        }
    }
    return n;
}

bool DrivenLevel::logged(const std::string& part) const {
    for (const json& e : events_) {
        if (e.value("kind", "") == "log" && e.value("text", "").find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace sq::surface_e2e
