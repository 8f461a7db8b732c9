#pragma once
// A headless engine over tests/content/duck_unit, with every facility the duck run talks to. The
// scene "Game5" holds the duck, the camera rig with the touch area, a stand-in speech cloud and
// interface; each course is the same stand-in: two boats, an object tagged "Enemy" and two
// finishes, all parked away from the lane, so that a test puts in the duck's way what it needs.
// Input goes in as pointer events at the touch area's screen point.
#include "games/duck/FollowPlayer_5.h"
#include "games/duck/Logic_5.h"
#include "platform/core/Random.h"
#include "shell/Achievement.h"
#include "shell/UI.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>

namespace sq::test {

class DuckFixture : public EngineFixture {
protected:
    DuckFixture() {
        Random::global().seed(5);
        Achievement::level = 5;
        Achievement::mg5 = 1;
        openEngine(SQUEAKY_SOURCE_DIR "/tests/content/duck_unit");
    }

    // Loads "Game5" now and runs its first frame (the start calls, the course is laid out).
    void openGame() {
        engine->loadScene("Game5");
        engine->applyPendingLoad();
        frames(1);
    }
    bool runUntil(const std::function<bool()>& predicate, int limit = 600) {
        for (int i = 0; i < limit && !predicate(); ++i) {
            frames(1);
        }
        return predicate();
    }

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

    Vec2 touchPoint() { return tapPoint(scene().findWithTag("Touch")); }
    void pressTouchArea() { pointer(InputEvent::Kind::PointerDown, touchPoint()); }
    void release() { pointer(InputEvent::Kind::PointerUp, engine->input().pointerPosition()); }
    // Holds the touch area for FRAMES frames (the press frame counts) and releases in the next.
    void hold(int count) {
        pressTouchArea();
        frames(count);
        release();
        frames(1);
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
};

} // namespace sq::test
