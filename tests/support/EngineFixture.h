#pragma once
// The engine set-up every level's unit tests share: a headless engine over a test content folder
// with the app's own modules installed (installModules) and the facilities a level talks to: a
// settings store that starts empty, an advert service whose adverts always load, and haptics.
// Logging goes to the trace buffer only, and the class-wide fields and haptics are put back to
// their process-start values before the test and after it.
//
//   class SortingFixture : public EngineFixture {
//       SortingFixture() {
//           Random::global().seed(3);
//           openEngine(SQUEAKY_SOURCE_DIR "/tests/content/sorting_unit");
//       }
//   };
//
// frames() runs frames and collects what they traced into `events`; logLines() reads the log
// lines among them; tapPoint() and pointer() put pointer input in where a press reaches an object.
#include "platform/scene/Engine.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sq::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // A new engine over the content folder CONTENT in `engine` (the one before goes first), with a
    // settings store that holds nothing saved yet. A content folder that does not open fails the test.
    void openEngine(const std::string& content);

    // Runs COUNT frames, then collect().
    void frames(int count);
    // Moves what has been traced since into `events`.
    void collect();
    // The text of every log line in `events`, in order.
    std::vector<std::string> logLines() const;
    // Copies named NAME made so far ("<template>(Clone)" create events).
    int created(const std::string& name) const;

    Scene& scene() { return engine->scene(); }
    // Where a press reaches OBJECT first (its collider, or the topmost button there); a point off
    // the screen, and a failure, where none does.
    Vec2 tapPoint(SceneObject object);
    // Queues a pointer event of KIND at AT for the next frame.
    void pointer(InputEvent::Kind kind, Vec2 at);

    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;

private:
    std::string folder_; // the store's, removed with the fixture
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
