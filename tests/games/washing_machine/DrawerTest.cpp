// Liquid that reaches the detergent drawer: the particles that hit it die there, and the mix
// takes the colour of the liquid that reached it last.
#include "WashingMachineFixture.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/render/scene/Materials.h"
#include "platform/scene/ComponentRegistry.h"

namespace sq::test {
namespace {

class DrawerTest : public WashingMachineFixture {
protected:
    // A liquid named NAME pouring a burst of five slow drops straight down onto the drawer. The
    // drops would stay on the lid (no bounce) if nothing removed them.
    ParticleSystem* pourOntoDrawer(const char* name) {
        SceneObject liquid = scene().createObject(name);
        liquid.setPosition(find("Container").position() + Vec3(0.0f, 0.8f, 0.0f));
        liquid.setEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
        auto* system =
            scene().addComponent<ParticleSystem>(liquid, *ComponentRegistry::global().find("ParticleSystem"));
        system->settings = {{"simulationSpace", "world"},
                            {"startLifetime", 10},
                            {"startSpeed", 1},
                            {"startSize", 0.02},
                            {"looping", false},
                            {"shape", {{"kind", "cone"}, {"angle", 0}, {"radius", 0}}},
                            {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 5}}}}}},
                            {"collision", {{"enabled", true}, {"bounce", 0}}}};
        EXPECT_TRUE(system->rebuild().ok());
        system->play();
        return system;
    }
    Color mix() { return engine->facility<Materials>()->get("TestMix")->liquidTint(); }
};

TEST_F(DrawerTest, DropsDieOnTheDrawerAndPaintTheMix) {
    openGame();
    ParticleSystem* liquid = pourOntoDrawer("Liquid2");
    frames(5);
    EXPECT_EQ(liquid->particleCount(), 5);
    seconds(1.5f);
    EXPECT_EQ(liquid->particleCount(), 0) << "each drop dies where it meets the drawer";
    const Color mint{0.43f, 0.83f, 0.7f, 1.0f};
    EXPECT_EQ(mix(), mint);

    // The last liquid to arrive gives the colour
    pourOntoDrawer("Liquid3");
    seconds(1.5f);
    EXPECT_EQ(mix(), Color(1.0f, 0.79f, 0.29f, 1.0f));
}

TEST_F(DrawerTest, AnotherSystemIsRemovedButPaintsNothing) {
    openGame();
    const Color before = mix();
    ParticleSystem* foam = pourOntoDrawer("Foam");
    seconds(1.5f);
    EXPECT_EQ(foam->particleCount(), 0);
    EXPECT_EQ(mix(), before);
}

} // namespace
} // namespace sq::test
