// The end of a run in-process, on the game's own scene: the end piece comes once however the count
// gets there, the level is won and saved once however often the end piece arrives, leftovers do
// not crash a won capsule, a crash happens once, and a scene short of its sensor, dirt or
// sparkles still hands over to the next level.
#include "platform/core/Euler.h"
#include "tests/games/tunnel/TunnelFixture.h"

#include <array>

namespace sq::test {
namespace {

constexpr int kTunnelGoesFrames = 54;        // 0.9 s
constexpr int kHandOverFrames = 6 * 60 + 10; // the level ending's 6 s, and a little

struct CountCase {
    const char* name;
    int overAmount; // Count is set to Amount plus this
    bool endPiece;
};

class CountTest : public TunnelFixture, public testing::WithParamInterface<CountCase> {};

// The end piece comes once the count is at or past Amount, also when it jumped past it, and only
// once.
TEST_P(CountTest, TheEndPieceComesOnceTheCountIsAtOrPastAmount) {
    const CountCase& c = GetParam();
    openGame();
    logic().Count = logic().Amount + c.overAmount;
    frames(1);
    EXPECT_EQ(logic().poloCreated, c.endPiece);
    EXPECT_EQ(created("TU7_Polo(Clone)"), c.endPiece ? 1 : 0);
    logic().Count += 1;
    frames(60);
    EXPECT_LE(created("TU7_Polo(Clone)"), 1) << "the end piece is ordered once";
}

INSTANTIATE_TEST_SUITE_P(Tunnel, CountTest,
                         testing::Values(CountCase{"OneShort", -1, false}, CountCase{"Exactly", 0, true},
                                         CountCase{"JumpedPast", 2, true}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return std::string(info.param.name);
                         });

struct ArrivalCase {
    const char* name;
    int secondAfterFrames; // a second end piece reaches the mark this many frames after the first
};

class ArrivalTest : public TunnelFixture, public testing::WithParamInterface<ArrivalCase> {};

// Two arrivals of an "Object" at the mark, in one physics step or later, end the level once.
TEST_P(ArrivalTest, TheLevelIsWonAndSavedOnce) {
    const ArrivalCase& c = GetParam();
    openGame();
    const int level = Achievement::level;
    const int counter = Achievement::mg7;
    logic().setStepPolo();
    logic().setStepPolo();
    frames(1);
    const std::vector<ObjectId>& ends = scene().findAllWithTag("Object");
    ASSERT_EQ(ends.size(), 2u);
    SceneObject first = scene().handle(ends[0]);
    SceneObject second = scene().handle(ends[1]);
    first.setPosition(Vec3(0.0f, 0.0f, kMark + 0.03f));
    second.setPosition(Vec3(0.0f, 0.0f, c.secondAfterFrames == 0 ? kMark + 0.03f : 9.0f));
    frames(2);
    ASSERT_TRUE(logic().levelComplete);
    if (c.secondAfterFrames > 0) {
        frames(c.secondAfterFrames);
        second.setPosition(Vec3(0.0f, 0.0f, kMark + 0.03f));
    }
    frames(kTunnelGoesFrames + kHandOverFrames);
    EXPECT_EQ(created("Praise(Clone)"), 1);
    EXPECT_EQ(created("CheckMark(Clone)"), 1);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(Achievement::level, level + 1);
    EXPECT_EQ(Achievement::mg7, counter + 1);
    for (const nlohmann::json& e : events) {
        if (e.value("kind", "") == "store") {
            EXPECT_EQ(e["values"].value("GameID", 0), Logic_7::kLevel) << "saved as the tunnel's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tunnel, ArrivalTest,
                         testing::Values(ArrivalCase{"InTheSameStep", 0}, ArrivalCase{"ASecondLater", 60}),
                         [](const testing::TestParamInfo<ArrivalCase>& info) {
                             return std::string(info.param.name);
                         });

// Once the run is won the capsule flies through whatever is left on its way: no crash, no lose
// panel over the praise.
TEST_F(TunnelFixture, LeftoversDoNotCrashAWonCapsule) {
    openGame();
    endPieceAtItsMark();
    frames(2);
    ASSERT_TRUE(logic().levelComplete);
    SceneObject piece = scene().findWithTag("Content");
    ASSERT_TRUE(piece.valid());
    piece.setPosition(Vec3(0.0f, 0.0f, 0.05f));
    frames(3);
    EXPECT_FALSE(losePanelShown());
    EXPECT_FALSE(logic().playerIsDead);
    EXPECT_TRUE(scene().findWithTag("Player").valid());
    EXPECT_EQ(created("TU7_Burst(Clone)"), 0);
}

// Two obstacles meeting the capsule in one step crash it once: one burst, one obstacle gone.
TEST_F(TunnelFixture, TwoObstaclesInOneStepCrashOnce) {
    openGame();
    SceneObject first = scene().findWithTag("Content");
    const SpawnKit_7* kit = logic().spawnKit();
    ASSERT_NE(kit, nullptr);
    engine->content().instantiate(scene(), kit->content[0], Vec3(0.0f, 0.0f, 0.05f), kIdentity);
    first.setPosition(Vec3(0.0f, 0.0f, -0.05f));
    first.setRotation(kIdentity);
    const std::size_t obstacles = scene().findAllWithTag("Obstacle").size();
    frames(3);
    ASSERT_TRUE(logic().playerIsDead);
    EXPECT_TRUE(losePanelShown());
    EXPECT_EQ(created("TU7_Burst(Clone)"), 1);
    EXPECT_EQ(scene().findAllWithTag("Obstacle").size(), obstacles - 1);
}

struct MissingCase {
    const char* name;
    std::vector<const char*> missing;
};

class MissingTest : public TunnelFixture, public testing::WithParamInterface<MissingCase> {};

// Without its sensor, dirt or sparkles the end piece still wins the level: the tunnel goes, the
// praise comes and the level is counted and saved.
TEST_P(MissingTest, AnEndPieceShortOfAPartStillHandsOver) {
    const MissingCase& c = GetParam();
    openGame();
    const int level = Achievement::level;
    SceneObject end = endPieceAtItsMark();
    for (const char* part : c.missing) {
        scene().destroy(scene().findByName(part));
    }
    frames(1);
    end.setPosition(Vec3(0.0f, 0.0f, kMark + 0.03f));
    frames(2);
    ASSERT_TRUE(logic().levelComplete);
    frames(kTunnelGoesFrames);
    EXPECT_FALSE(scene().findWithTag("Tunnel").valid()) << "the tunnel goes";
    frames(kHandOverFrames);
    EXPECT_EQ(created("Praise(Clone)"), 1);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(Achievement::level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Tunnel, MissingTest,
                         testing::Values(MissingCase{"NoSensor", {"Sensor"}}, MissingCase{"NoDirt", {"Dirt"}},
                                         MissingCase{"NoTwinkles", {"Twinkles"}},
                                         MissingCase{"NoneOfThem", {"Sensor", "Dirt", "Twinkles"}}),
                         [](const testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace sq::test
