#include "shell/Main.h"

#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SettingsStore.h"
#include "shell/Achievement.h"
#include "shell/Data.h"

namespace sq {

void Main::describe(ClassBuilder<Main>& c) {
    c.field("reset", &Main::reset);
}

void Main::onCreate() {
    SettingsStore* store = engine().facility<SettingsStore>();
    if (store == nullptr) {
        return;
    }
    // A fresh record replaces the stored one; Review is not part of the reset
    if (reset) {
        store->setInt("Level", 1);
        store->setInt("GameID", 0);
        for (const char* key : {"MG1", "MG2", "MG3", "MG4", "MG5", "MG6", "MG7"}) {
            store->setInt(key, 1);
        }
        store->save();
    }
    Data::loadData(*store);

    // A new player's zeros become 1; gameID 0 is what makes the first scene scene 1
    if (Achievement::level == 0) {
        Achievement::level = 1;
    }
    for (int game = 1; game <= Achievement::kMiniGames; ++game) {
        if (Achievement::counter(game) == 0) {
            Achievement::counter(game) = 1;
        }
    }
}

void Main::start() {
    if (AnalyticsService* analytics = engine().facility<AnalyticsService>()) {
        analytics->initialize();
    }
    Achievement::fillList();
    startSequence(startGame());
}

Sequence Main::startGame() {
    co_await waitSeconds(0.001f);
    Achievement::setSceneNum();
    engine().loadScene(Achievement::sceneNum);
}

} // namespace sq
