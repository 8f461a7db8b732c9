// The example mini-game played through the real squeaky with pointer input only: its one button
// completes the level, the shared ending runs on its frames and the record is saved once.
#include "tests/support/DrivenGame.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using sq::DrivenGame;

constexpr int kFramesPerSecond = 60;

TEST(ExampleGame, TheButtonCompletesTheLevelAndTheRecordIsSavedOnce) {
    DrivenGame game("example", 5, {}, EXAMPLE_CONTENT);
    // A player at level 2, whose next scene is the example (scene 2 of its build list)
    const json before = game.store({{"Level", 2}, {"GameID", 1}, {"MG1", 2}, {"MG2", 1}, {"MG3", 1}, {"MG4", 1},
                                    {"MG5", 1}, {"MG6", 1}, {"MG7", 1}, {"Review", 0}});
    game.loadScene("Main");
    ASSERT_TRUE(game.stepUntil([&] { return game.sceneName() == "Example" && game.has("Done"); }, 30));
    game.step();
    EXPECT_EQ(game.findName("Level_num").size(), 1u);
    EXPECT_TRUE(game.logged("MG2 = 1"));

    const long pressed = game.tap("Done");
    // The praise comes in the frame of the release, the final confetti 1 s + 1.5 s later
    EXPECT_EQ(game.createdAt("Praise(Clone)", pressed), pressed + 1);
    game.tap("Done");
    ASSERT_TRUE(game.stepUntil([&] { return !game.events("store", pressed).empty(); }, 8 * kFramesPerSecond));
    EXPECT_EQ(game.createdAt("ConfettiFinal(Clone)", pressed), pressed + 1 + 60 + 90);
    game.step(7 * kFramesPerSecond);
    EXPECT_EQ(game.events("store", pressed).size(), 1u) << "a second press must not end the level again";

    json expected = before;
    expected["Level"] = 3;
    expected["MG2"] = 2;
    expected["GameID"] = 2;
    EXPECT_EQ(game.store(), expected);
}

} // namespace
