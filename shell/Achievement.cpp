#include "shell/Achievement.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/RegisterStatic.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <string>

namespace sq {

void Achievement::registerStaticFields() {
    // Keep these start values equal to the initialisers in the header
    registerStatic("Achievement", "level", level, 1);
    registerStatic("Achievement", "gameID", gameID, 1);
    registerStatic("Achievement", "mg1", mg1, 1);
    registerStatic("Achievement", "mg2", mg2, 1);
    registerStatic("Achievement", "mg3", mg3, 1);
    registerStatic("Achievement", "mg4", mg4, 1);
    registerStatic("Achievement", "mg5", mg5, 1);
    registerStatic("Achievement", "mg6", mg6, 1);
    registerStatic("Achievement", "mg7", mg7, 1);
    registerStatic("Achievement", "review", review, 0);
    registerStatic("Achievement", "sceneList", sceneList, std::vector<int>{});
    registerStatic("Achievement", "sceneNum", sceneNum, 0);
}

int& Achievement::counter(int game) {
    static const std::array<int*, kMiniGames> counters{&mg1, &mg2, &mg3, &mg4, &mg5, &mg6, &mg7};
    assert(game >= 1 && game <= kMiniGames && "mini-games are numbered 1 to 7");
    return *counters[static_cast<std::size_t>(game - 1)];
}

void Achievement::countUp(int& value) {
    if (value < std::numeric_limits<int>::max()) {
        ++value;
    }
}

void Achievement::fillList() {
    // Keep what is already a valid, first entry; drop the rest
    std::array<bool, kMiniGames> present{};
    std::erase_if(sceneList, [&present](int index) {
        if (index < 0 || index >= kMiniGames || present[static_cast<std::size_t>(index)]) {
            return true;
        }
        present[static_cast<std::size_t>(index)] = true;
        return false;
    });

    // Draw until every index is there; a drawn index already present is drawn again
    while (sceneList.size() < static_cast<std::size_t>(kMiniGames)) {
        const int drawn = Random::global().range(0, kMiniGames - 1);
        if (std::find(sceneList.begin(), sceneList.end(), drawn) == sceneList.end()) {
            sceneList.push_back(drawn);
        }
    }
}

void Achievement::getNum() {
    assert(!sceneList.empty() && "fill the pool before drawing from it");
    const int i = Random::global().range(0, static_cast<int>(sceneList.size()) - 1);
    sceneNum = sceneList[static_cast<std::size_t>(i)] + 1;
    sceneList.erase(sceneList.begin() + i);
}

void Achievement::setSceneNum() {
    if (level > 6) {
        getNum();
        return;
    }
    // The first seven levels come in order
    // gameID below 7 has a next one; any other value (up to the largest int) names none
    const int next = gameID < kMiniGames ? gameID + 1 : 0;
    if (next >= 1 && next <= kMiniGames) {
        sceneNum = next;
        return;
    }
    // A stored record play cannot make: go on with a drawn mini-game rather than no scene
    logLine("progress record has GameID " + std::to_string(gameID) + " at Level " + std::to_string(level) +
            ", which names no mini-game; drawing the next one from the pool");
    if (sceneList.empty()) {
        fillList();
    }
    getNum();
}

} // namespace sq
