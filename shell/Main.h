#pragma once
// The start-up of scene 0 (content class "Main"): loads the progress record, switches analytics
// on, fills the scene pool and, a moment later, loads the mini-game the player plays next.
//
// Fields (content keys):
//   reset  false  replace the stored record by a fresh one (Level 1, GameID 0, MG1-MG7 1; Review
//                 untouched) at every start-up, before it is loaded
//
// on creation  reset (if set), Data::loadData, then a stored 0 in level or a counter becomes 1
//              (gameID and review stay as loaded; nothing but 0 is changed)
// start        analytics initialised, Achievement::fillList, then StartGame:
//              wait 0.001 s, Achievement::setSceneNum, load scene sceneNum
// Without a settings store the record keeps its process-start values; without analytics that
// step is skipped. Scene 0 is loaded once per process, so this runs once.
#include "platform/scene/ComponentClass.h"

namespace sq {

class Main final : public Component {
public:
    static void describe(ClassBuilder<Main>& c);

    bool reset = false;

    void onCreate() override;
    void start() override;

private:
    Sequence startGame();
};

} // namespace sq
