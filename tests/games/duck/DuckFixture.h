#pragma once
// A headless engine over tests/content/duck_unit, with every facility the duck run talks to. The
// scene "Game5" holds the duck, the camera rig with the touch area, a stand-in speech cloud and
// interface; each course is the same stand-in: two boats, an object tagged "Enemy" and two
// finishes, all parked away from the lane, so that a test puts in the duck's way what it needs.
// Input goes in as pointer events at the touch area's screen point.
#include "games/duck/FollowPlayer_5.h"
#include "games/duck/InstallDuck.h"
#include "games/duck/Logic_5.h"
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/particles/scene/InstallParticles.h"
#include "platform/physics/scene/InstallPhysics.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/SettingsStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/scene/InstallUi.h"
#include "shell/Achievement.h"
#include "shell/InstallShell.h"
#include "shell/UI.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sq::test {

class DuckFixture : public ::testing::Test {
protected:
    DuckFixture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Random::global().seed(5);
        Achievement::level = 5;
        Achievement::mg5 = 1;

        char pattern[] = "/tmp/duck-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        store_ = std::make_unique<SettingsStore>(folder_, PosixFileSystem::instance());
        store_->load();

        Status status;
        engine = std::make_unique<Engine>(
            ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/duck_unit", status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        engine->setFacility<SettingsStore>(store_.get());
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        Tweens::install(*engine);
        installAnimation(*engine);
        installRender(*engine, nullptr);
        installPhysics(*engine);
        installParticles(*engine);
        installUi(*engine);
        installShell(*engine);
        installDuck(*engine);
    }
    ~DuckFixture() override {
        engine.reset();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }

    // Loads "Game5" now and runs its first frame (the start calls, the course is laid out).
    void openGame() {
        engine->loadScene("Game5");
        engine->applyPendingLoad();
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->runFrame(0.0f);
        }
        collect();
    }
    bool runUntil(const std::function<bool()>& predicate, int limit = 600) {
        for (int i = 0; i < limit && !predicate(); ++i) {
            frames(1);
        }
        return predicate();
    }

    Scene& scene() { return engine->scene(); }
    SceneObject find(const char* name) { return scene().findByName(name); }
    SceneObject duck() { return scene().findWithTag("Player"); }
    SceneObject rig() { return find("Rig"); }
    Logic_5& logic() {
        Logic_5* controller = scene().findWithTag("GameController").getComponent<Logic_5>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    UI& ui() { return *scene().findComponent<UI>(); }
    bool losePanelShown() { return ui().lose_ui.activeSelf(); }
    // The course's piece NAME ("Boat", "Finish", ...), put at world POSITION.
    SceneObject place(const char* name, Vec3 position) {
        SceneObject piece = find(name);
        EXPECT_TRUE(piece.valid()) << name;
        piece.setPosition(position);
        return piece;
    }
    // Just ahead of the duck's nose: the duck reaches it after a frame or two of swimming.
    Vec3 aheadOfDuck(float by = 1.2f) { return duck().position() + Vec3(0.0f, 0.0f, by); }

    Vec2 touchPoint() {
        Vec2 point{-1.0f, -1.0f};
        const ScreenProjection* projection = engine->facility<ScreenProjection>();
        EXPECT_NE(projection, nullptr);
        if (projection != nullptr) {
            const Status s = projection->tapPoint(scene().findWithTag("Touch"), point);
            EXPECT_TRUE(s.ok()) << s.error;
        }
        return point;
    }
    void pointer(InputEvent::Kind kind, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        engine->input().queue(e);
    }
    void pressTouchArea() { pointer(InputEvent::Kind::PointerDown, touchPoint()); }
    void release() { pointer(InputEvent::Kind::PointerUp, engine->input().pointerPosition()); }
    // Holds the touch area for FRAMES frames (the press frame counts) and releases in the next.
    void hold(int count) {
        pressTouchArea();
        frames(count);
        release();
        frames(1);
    }

    void collect() {
        for (nlohmann::json& event : Trace::global().drain()) {
            events.push_back(std::move(event));
        }
    }
    long frameNow() const { return engine->time().frameCount; }
    // Trace events of KIND from frame SINCE on that match every field of MATCH.
    int count(const std::string& kind, const nlohmann::json& match, long since = 0) const {
        int n = 0;
        for (const nlohmann::json& e : events) {
            if (e.value("kind", "") != kind || e.value("frame", 0L) < since) {
                continue;
            }
            bool all = true;
            for (const auto& [key, value] : match.items()) {
                all = all && e.contains(key) && e[key] == value;
            }
            n += all ? 1 : 0;
        }
        return n;
    }
    int clips(const std::string& clip, long since = 0) const {
        return count("clip", {{"clip", clip}}, since);
    }
    int pulses(const std::string& pulse, long since = 0) const {
        return count("haptic", {{"pulse", pulse}}, since);
    }
    bool logged(const std::string& text) const { return count("log", {{"text", text}}) > 0; }

    std::unique_ptr<Engine> engine;
    std::vector<nlohmann::json> events;

private:
    std::string folder_;
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

} // namespace sq::test
