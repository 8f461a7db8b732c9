/*
 * Sets up a scene engine inside the test process and gathers what it traces. openEngine builds the
 * engine and connects it to the fixture's store, adverts and haptics; frames then advances it and
 * moves the global trace buffer into events, which logLines and created search. Trace, class-wide
 * fields and haptics outlive a single test, so both constructor and destructor reset them.
 * openEngine must come before frames, tapPoint and pointer, which go through engine.
 */
#include "tests/support/EngineFixture.h"

#include "app/Modules.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/PosixFileSystem.h"

#include <filesystem>
#include <stdlib.h>

namespace sq::test {

EngineFixture::EngineFixture() {
    setLogToStderr(false);
    Trace::global().setBuffering(true);
    // Discards what was buffered before this test, so it never shows up in events.
    Trace::global().drain();
    StaticFields::global().resetAll();
    Haptics::resetToProcessStart();
}

EngineFixture::~EngineFixture() {
    // Members are destroyed in reverse order, which would leave engine until after the store,
    // adverts and haptics it was given pointers to; it goes first here.
    engine.reset();
    StaticFields::global().resetAll();
    Haptics::resetToProcessStart();
    Trace::global().setBuffering(false);
    setLogToStderr(true);
    if (!folder_.empty()) {
        std::filesystem::remove_all(folder_);
    }
}

void EngineFixture::openEngine(const std::string& content) {
    engine.reset();
    // The store starts empty each time
    if (!folder_.empty()) {
        std::filesystem::remove_all(folder_);
    }
    // mkdtemp writes the folder's unique name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/squeaky-engine-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr) << "no temporary folder for the settings store";
    folder_ = made;
    store_ = std::make_unique<SettingsStore>(folder_, PosixFileSystem::instance());
    store_->load();

    Status status;
    engine = std::make_unique<Engine>(ContentLibrary::open(content, status));
    EXPECT_TRUE(status.ok()) << content << ": " << status.error;
    engine->setFixedFrameTime(true);
    engine->setFacility<SettingsStore>(store_.get());
    engine->setFacility<AdService>(&ads_);
    engine->setFacility<Haptics>(&haptics_);
    installModules(*engine);
}

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->runFrame(0.0f);
    }
    collect();
}

void EngineFixture::collect() {
    for (nlohmann::json& event : Trace::global().drain()) {
        events.push_back(std::move(event));
    }
}

std::vector<std::string> EngineFixture::logLines() const {
    std::vector<std::string> lines;
    for (const nlohmann::json& event : events) {
        if (event.value("kind", "") == "log") {
            lines.push_back(event.value("text", ""));
        }
    }
    return lines;
}

int EngineFixture::created(const std::string& name) const {
    int n = 0;
    for (const nlohmann::json& event : events) {
        n += event.value("kind", "") == "create" && event.value("name", "") == name ? 1 : 0;
    }
    return n;
}

Vec2 EngineFixture::tapPoint(SceneObject object) {
    // Stays off the screen when there is no projection to ask.
    Vec2 point{-1.0f, -1.0f};
    const ScreenProjection* projection = engine->facility<ScreenProjection>();
    EXPECT_NE(projection, nullptr);
    if (projection != nullptr) {
        const Status s = projection->tapPoint(object, point);
        EXPECT_TRUE(s.ok()) << object.name() << ": " << s.error;
    }
    return point;
}

void EngineFixture::pointer(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    engine->input().queue(e);
}

} // namespace sq::test
