#pragma once
// One surface-washing level played by the real squeaky through the shared driver client: the
// record is written through the store, scene 0 starts up from it and schedules the level, and the
// player presses and drags where the screen shows things. Beyond DrivenGame it keeps the finger
// (down, moved by pixels, up), drags the running step's tool onto a world point the way a player
// does, and reads the level's controller.
#include "tests/support/DrivenGame.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace sq::surface_e2e {

using nlohmann::json;

constexpr double kScreenW = DrivenGame::kScreenWidth;
constexpr double kScreenH = DrivenGame::kScreenHeight;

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

class DrivenLevel : public DrivenGame {
public:
    // NAME tags the data folder; the record: Level, GameID one before the level, the level's
    // counter COUNTER and EXTRA keys; scene 0 then starts up from it.
    DrivenLevel(const LevelUnderTest& level, const std::string& name, int counter, unsigned seed = 1,
                const std::map<std::string, int>& extra = {});

    // Steps until the level's scene has run its start (the frame of its "MG<n> = " line).
    long open();
    // The folder of the settings file.
    std::string dataDir();

    // Active objects with KEY ("name", "tag", "component") VALUE.
    json find(const char* key, const std::string& value);
    // World position of the first active object named NAME; NaNs when there is none.
    std::vector<double> position(const std::string& name);
    // The controller's field (Count, Amount, step1, ...).
    json logic(const std::string& field);

    // The finger: down at AT, moved by (DX, DY) pixels in one frame, up where it is.
    void press(std::pair<double, double> at);
    void move(double dx, double dy);
    void release();
    std::pair<double, double> fingerAt() const { return at_; }
    // Moves the finger by (DX, DY) pixels in frames of at most 20 pixels, pressing again at GRIP
    // (a fresh grip, as a mouse user lifts and puts down) whenever the next move would bring it
    // near an edge of the screen.
    void push(double dx, double dy, std::pair<double, double> grip);
    // Drags the running step's TOOL until its centre is within 0.03 of the world point TARGET
    // (in x and the level's along axis), at most 18 pixels a frame, taking a fresh grip at GRIP when
    // the finger nears an edge; a tool resting against a bound for three frames is as near as it
    // gets. STOP, asked every frame, ends it early (true). False when the tool is gone or never
    // gets there.
    bool dragTo(
        const std::string& tool, const std::vector<double>& target, std::pair<double, double> grip,
        const std::function<bool()>& stop = [] { return false; });

    // The first trace event of KIND from frame SINCE on whose KEY is VALUE (any, with an empty
    // key): its frame, -1 for none; and how many there are.
    long firstFrame(const std::string& kind, const std::string& key, const std::string& value,
                    long since = 0) const;
    int count(const std::string& kind, const std::string& key, const std::string& value,
              long since = 0) const;

private:
    const LevelUnderTest& level_;
    std::pair<double, double> at_{0.0, 0.0};
    bool down_ = false;
};

} // namespace sq::surface_e2e
