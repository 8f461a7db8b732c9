// A floor layout tells the controller the contacts each step needs; one that asks for none is
// reported, and its steps cannot end by themselves.
#include "games/surface_washing/Content_2.h"
#include "games/surface_washing/Logic_2.h"
#include "tests/games/surface_washing/SurfaceFixture.h"

namespace sq::test {
namespace {

class LayoutAmountTest : public SurfaceFixture {};

TEST_F(LayoutAmountTest, ALayoutWithoutAPositiveAmountIsLoggedAndEndsNoStep) {
    for (const int amount : {0, -3, 4}) {
        SCOPED_TRACE(amount);
        events.clear();
        open("Game2");
        Logic_2* logic = scene().findWithTag("GameController").getComponent<Logic_2>();
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->Amount, 0) << "nothing is asked before the layout starts";
        // The layout is made now; its amount is changed before it starts, as broken content would have it
        frames(1);
        SceneObject layout = scene().findByName("SW2_Layout1(Clone)");
        ASSERT_TRUE(layout);
        layout.getComponent<Content_2>()->sensorAmount = amount;
        frames(1);
        EXPECT_EQ(logic->Amount, amount);
        bool reported = false;
        for (const std::string& line : logLines()) {
            reported = reported || line.find("SW2_Layout1(Clone)#Content_2.sensorAmount is " +
                                             std::to_string(amount)) != std::string::npos;
        }
        EXPECT_EQ(reported, amount <= 0);

        // The foam step runs; even with no contact counted, only a positive amount can end it
        logic->setStep1();
        logic->Count = amount > 0 ? amount : 0;
        frames(1);
        EXPECT_EQ(logic->step1, amount <= 0) << "the foam step ended";
    }
}

} // namespace
} // namespace sq::test
