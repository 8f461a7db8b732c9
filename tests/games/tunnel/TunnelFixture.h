#pragma once
// A headless engine over the game's own content running scene "Game7", with every facility the
// tunnel run talks to (tweens, physics, particles, the interface, the shell, the store). Tests put
// pieces where they want them and let the physics step deliver the contacts, as in play.
#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/core/Random.h"
#include "platform/scene/ContentLibrary.h"
#include "shell/Achievement.h"
#include "shell/UI.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace sq::test {

class TunnelFixture : public EngineFixture {
protected:
    TunnelFixture() {
        Random::global().seed(7);
        openEngine(SQUEAKY_SOURCE_DIR "/content");
    }

    // Loads "Game7" now and runs its first frame (the start calls).
    void openGame() {
        engine->loadScene("Game7");
        engine->applyPendingLoad();
        frames(1);
    }

    Logic_7& logic() {
        Logic_7* controller = scene().findWithTag("GameController").getComponent<Logic_7>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    bool losePanelShown() {
        const UI* ui = scene().findComponent<UI>();
        return ui != nullptr && ui->lose_ui.activeInHierarchy();
    }
    int saves() const {
        int n = 0;
        for (const nlohmann::json& e : events) {
            n += e.value("kind", "") == "store" ? 1 : 0;
        }
        return n;
    }
    // The end piece (made now if it is not there yet) put just short of its mark, so that it
    // arrives in the next physics step.
    SceneObject endPieceAtItsMark() {
        if (!logic().poloCreated) {
            logic().setStepPolo();
        }
        frames(1);
        SceneObject end = scene().findByName("TU7_Polo(Clone)");
        end.setPosition(Vec3(0.0f, 0.0f, kMark + 0.03f));
        return end;
    }

    static constexpr float kMark = 4.0f; // the end-detecting box
};

} // namespace sq::test
