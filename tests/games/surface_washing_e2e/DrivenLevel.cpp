/*
 * Plays a level by sending pointer events and stepping the game, then judges the result from
 * object positions, controller fields and the trace. The constructor stores the record and loads
 * the first scene; open() then has to run before the level's own objects can be queried. press,
 * move and release send one pointer event and step one frame, and keep at_ and down_ in line with
 * the finger the game sees. push and dragTo build on those three, so both can carry on from a
 * finger that is already down.
 */
#include "tests/games/surface_washing_e2e/DrivenLevel.h"

#include <cmath>
#include <limits>

namespace sq::surface_e2e {

// Filled by position, so the order must match the struct's fields. At 200 pixels per unit, a
// 100-pixel drag is worth 0.5 world units.
const LevelUnderTest kFloor{
    2,     "Game2", "MG2",      "Logic_2",  "Sensor_2",   "Soap(Clone)", "Shower(Clone)", "SW2_Hint(Clone)",
    200.0, 2,       "SoapAnim", "SoapStop", "SoapModel3D"};
const LevelUnderTest kMirror{
    6,     "Game6", "MG6",         "Logic_6",     "Sensor_6", "Spray(Clone)", "Rag(Clone)", "SW6_Hint(Clone)",
    300.0, 1,       "TriggerAnim", "TriggerStop", "Trigger"};

namespace {

constexpr double kDragStep = 18.0;
constexpr double kCloseEnough = 0.03;

// The outer quarter of the screen on each side counts as edge. Callers pass the finger's next
// position, so the new grip is taken before the finger gets there.
bool nearAnEdge(std::pair<double, double> at) {
    return at.first < 0.25 * kScreenW || at.first > 0.75 * kScreenW || at.second < 0.25 * kScreenH ||
           at.second > 0.75 * kScreenH;
}

} // namespace

DrivenLevel::DrivenLevel(const LevelUnderTest& level, const std::string& name, int counter, unsigned seed,
                         const std::map<std::string, int>& extra)
    : DrivenGame(std::string(level.scene) + "-" + name, seed), level_(level) {
    json record = {{"Level", level.number}, {"GameID", level.number - 1}, {level.counter, counter}};
    // Runs after the three base keys, so an extra entry with the same key replaces the base value.
    for (const auto& [key, value] : extra) {
        record[key] = value;
    }
    store(record);
    loadScene("Main");
}

long DrivenLevel::open() {
    const std::string line = "MG" + std::to_string(level_.number) + " = ";
    EXPECT_TRUE(stepUntil([&] { return logged(line); }, 30)) << "scene 0 did not lead to " << level_.scene;
    EXPECT_EQ(sceneName(), level_.scene);
    // The frame is taken from the log event itself, so callers can count from the level's start
    // whatever frame the game is at now.
    for (const json& e : events("log")) {
        if (e.value("text", "").rfind(line, 0) == 0) {
            return e["frame"].get<long>();
        }
    }
    return -1;
}

std::string DrivenLevel::dataDir() {
    const json answer = request({{"op", "store"}});
    const std::string path = answer.is_object() ? answer["path"].get<std::string>() : "";
    return path.substr(0, path.rfind('/'));
}

json DrivenLevel::find(const char* key, const std::string& value) {
    const json answer = request({{"op", "find"}, {key, value}});
    return answer.is_object() ? answer["objects"] : json::array();
}

std::vector<double> DrivenLevel::position(const std::string& name) {
    const json found = findName(name);
    if (found.empty()) {
        // NaN compares unequal to everything, so a missing object cannot pass for one at the
        // origin; dragTo tests for it.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan};
    }
    return found[0]["position"].get<std::vector<double>>();
}

json DrivenLevel::logic(const std::string& field) {
    return get("GameController", level_.logic, field);
}

void DrivenLevel::press(std::pair<double, double> at) {
    at_ = at;
    down_ = true;
    pointer("down", at_);
    step();
}

void DrivenLevel::move(double dx, double dy) {
    at_ = {at_.first + dx, at_.second + dy};
    pointer("move", at_);
    step();
}

void DrivenLevel::release() {
    // With no finger down this costs no frame, which lets push and dragTo call it before their
    // first press.
    if (!down_) {
        return;
    }
    down_ = false;
    pointer("up", at_);
    step();
}

void DrivenLevel::push(double dx, double dy, std::pair<double, double> grip) {
    // The longer axis sets the frame count: 500 pixels take 25 frames, -60 take 3. A push of zero
    // runs no frames, so nothing is divided by zero.
    const int frames = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / 20.0));
    for (int i = 0; i < frames; ++i) {
        if (!down_ || nearAnEdge({at_.first + dx / frames, at_.second + dy / frames})) {
            release();
            press(grip);
        }
        move(dx / frames, dy / frames);
    }
}

bool DrivenLevel::dragTo(const std::string& tool, const std::vector<double>& target,
                         std::pair<double, double> grip, const std::function<bool()>& stop) {
    const std::size_t along = static_cast<std::size_t>(level_.alongAxis);
    std::vector<double> last;
    int resting = 0;
    for (int i = 0; i < 600; ++i) {
        // Asked before the position is read, so a tool that vanishes as the step ends still gives
        // true.
        if (stop()) {
            return true;
        }
        const std::vector<double> at = position(tool);
        if (std::isnan(at[0])) {
            return false;
        }
        // Against a bound the tool rests while the finger pushes on: as near as it gets
        resting = at == last ? resting + 1 : 0;
        last = at;
        if (resting >= 3) {
            return true;
        }
        // The remaining way is measured afresh each frame, in pixels: 0.5 units off on the floor
        // is 100 pixels, and this frame covers 18 of them.
        const double ex = (target[0] - at[0]) * level_.pixelsPerUnit;
        const double ey = (target[along] - at[along]) * level_.pixelsPerUnit;
        const double distance = std::hypot(ex, ey);
        if (distance < kCloseEnough * level_.pixelsPerUnit) {
            return true;
        }
        // The last move is not stretched to the full step, so the tool does not overshoot. The
        // check above keeps distance above zero.
        const double scale = std::min(1.0, kDragStep / distance);
        if (!down_ || nearAnEdge({at_.first + ex * scale, at_.second + ey * scale})) {
            release();
            press(grip);
        }
        move(ex * scale, ey * scale);
    }
    ADD_FAILURE() << tool << " never reached (" << target[0] << ", " << target[1] << ", " << target[2] << ")";
    return false;
}

long DrivenLevel::firstFrame(const std::string& kind, const std::string& key, const std::string& value,
                             long since) const {
    for (const json& e : events(kind, since)) {
        // A field that is not a string counts as no match.
        if (key.empty() || (e.contains(key) && e[key].is_string() && e[key] == value)) {
            return e["frame"].get<long>();
        }
    }
    return -1;
}

int DrivenLevel::count(const std::string& kind, const std::string& key, const std::string& value,
                       long since) const {
    int n = 0;
    for (const json& e : events(kind, since)) {
        n += e.contains(key) && e[key].is_string() && e[key] == value;
    }
    return n;
}

} // namespace sq::surface_e2e
