#pragma once
// One surface-washing level played by the real squeaky (--headless --drive) on the game's own
// content, with pointer input only: the record is written through the store, scene 0 starts up
// from it and schedules the level, and the player presses and drags where the screen shows things.
// The tests read positions, the controller's flags, the store and the trace to judge.
#include "tests/support/SqueakyProcess.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sq::surface_e2e {

using nlohmann::json;

constexpr int kFramesPerSecond = 60;
constexpr double kScreenW = 1080.0;
constexpr double kScreenH = 1920.0;

// What differs between the two scenes, as the tests see it.
struct LevelUnderTest {
    int number;           // 2 or 6
    const char* scene;    // "Game2"
    const char* counter;  // "MG2"
    const char* logic;    // "Logic_2"
    const char* sensor;   // "Sensor_2"
    const char* foamTool; // "Soap(Clone)"
    const char* washTool; // "Shower(Clone)"
    const char* hint;     // the hint's copy, "SW2_Hint(Clone)"
    double pixelsPerUnit; // 200 or 300
    int alongAxis;        // the world axis the finger's y moves: 2 (z) or 1 (y)
    const char* moveClip; // the foam tool's clips and the object playing them
    const char* restClip;
    const char* clipObject;
};

extern const LevelUnderTest kFloor;
extern const LevelUnderTest kMirror;

class DrivenLevel {
public:
    // A fresh data folder named after NAME; the record: Level, GameID one before the level,
    // the level's counter COUNTER and EXTRA keys.
    DrivenLevel(const LevelUnderTest& level, const std::string& name, int counter, unsigned seed = 1,
                const std::map<std::string, int>& extra = {});
    ~DrivenLevel();
    DrivenLevel(const DrivenLevel&) = delete;
    DrivenLevel& operator=(const DrivenLevel&) = delete;

    // The answer to REQUEST; a refused request fails the test and answers null.
    json request(json req);
    // The answer, refused or not.
    json tryRequest(json req);
    void step(int frames = 1);
    long frame() const { return frame_; }
    const std::string& sceneName() const { return sceneName_; }
    bool stepUntil(const std::function<bool()>& done, int max);

    // Steps until the level's scene runs its first frame (the frame of its "MG<n> = " line).
    long open();
    long startFrame() const { return startFrame_; }
    const std::string& dataDir() const { return dataDir_; }

    json find(const char* key, const std::string& value);
    json findName(const std::string& name) { return find("name", name); }
    bool has(const std::string& name) { return !findName(name).empty(); }
    // World position of the first active object named NAME; (nan, nan, nan) when there is none.
    std::vector<double> position(const std::string& name);
    // The controller's field (Count, Amount, step1, ...).
    json logic(const std::string& field);
    json store() { return request({{"op", "store"}})["values"]; }

    // The finger: down at AT, moved by (DX, DY) pixels in one frame, up where it is.
    void press(std::pair<double, double> at);
    void move(double dx, double dy);
    void release();
    std::pair<double, double> fingerAt() const { return at_; }
    // A point where the ray from the camera meets OBJECT first.
    std::pair<double, double> tapPoint(const json& object);
    // Drags the running step's TOOL until its centre is within 0.03 of the world point TARGET
    // (x and the level's along axis), re-gripping at GRIP when the finger nears an edge; moves of
    // at most 18 pixels a frame. STOP ends it early. False when the tool is gone.
    bool dragTo(
        const std::string& tool, const std::vector<double>& target, std::pair<double, double> grip,
        const std::function<bool()>& stop = [] { return false; });

    // Trace helpers, over every event since the process started.
    const std::vector<json>& trace() const { return events_; }
    long firstFrame(const std::string& kind, const std::string& key, const std::string& value,
                    long since = 0) const;
    int count(const std::string& kind, const std::string& key, const std::string& value,
              long since = 0) const;
    bool logged(const std::string& part) const;

private:
    void collectTrace();

    const LevelUnderTest& level_;
    std::string dataDir_;
    SqueakyProcess process_;
    int id_ = 0;
    long frame_ = 0;
    long startFrame_ = -1;
    std::string sceneName_;
    std::vector<json> events_;
    std::pair<double, double> at_{0.0, 0.0};
    bool down_ = false;
};

} // namespace sq::surface_e2e
