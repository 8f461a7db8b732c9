#pragma once
// The player's progress and the scene pool, as class-wide fields that every scene reads and writes
// (content class "Achievement"; its instances hold nothing).
//
// Stored by Data (content class "_Data") under the keys in brackets; the values are what the
// fields hold from process start until Main loads the record:
//   level     [Level]   1  the level being played, from 1; raised at each level ending, only grows
//   gameID    [GameID]  1  the mini-game (1-7) whose scene runs; each Logic_N writes its number on
//                          creation; after loading, the mini-game of the last completed level
//                          (0 for a new player)
//   mg1..mg7  [MG1..7]  1  the counter of mini-game N: 1 + its completions
//   review    [Review]  0  carried along unchanged
// Not stored:
//   sceneList  []  the pool of mini-game indices 0-6 (mini-game N is N - 1) not yet drawn in this
//                  cycle; refilled at start-up and by a level ending that finds it empty
//   sceneNum   0   the scene (1-7) to load next, set by setSceneNum
//
// Only Main (start-up) and the level ending (LevelController) write the record; the scheduling
// operations below run on the game thread like everything else.
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class Achievement final : public Component {
public:
    static void describe(ClassBuilder<Achievement>&) {}
    // Registers every field above with StaticFields at the process-start values listed (once per
    // process; change an initialiser here, change it in registerStaticFields too).
    static void registerStaticFields();

    static constexpr int kMiniGames = 7;

    static inline int level = 1;
    static inline int gameID = 1;
    static inline int mg1 = 1;
    static inline int mg2 = 1;
    static inline int mg3 = 1;
    static inline int mg4 = 1;
    static inline int mg5 = 1;
    static inline int mg6 = 1;
    static inline int mg7 = 1;
    static inline int review = 0;
    static inline std::vector<int> sceneList;
    static inline int sceneNum = 0;

    // The counter of mini-game GAME (1-7).
    static int& counter(int game);
    // One more level or completion: a value at the largest int stays there (a stored record may
    // hold anything), never wrapping round to a negative one.
    static void countUp(int& value);

    // Makes the pool hold each of the indices 0-6 once, the missing ones appended in random order.
    // On an empty pool (what both callers hand it) that is a random permutation of 0-6; entries
    // outside 0-6 or repeated are dropped first, so it always ends with a full pool.
    static void fillList();
    // Draws one index from the pool (which must not be empty), removes it, sceneNum := index + 1.
    static void getNum();
    // sceneNum for the next mini-game: level 7 or more draws from the pool; below that the
    // mini-games come in order (gameID + 1). A record play cannot make (that rule naming no scene
    // from 1 to 7) is logged and drawn from the pool instead, refilled first if empty.
    static void setSceneNum();
};

} // namespace sq
