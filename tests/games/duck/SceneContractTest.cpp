// The duck run's scene contract against broken copies of the shipped content: each break is
// named by `squeaky --check-content`'s check, with the scene file, the lookup and the code that
// needs it; a run that loads the broken scene logs the same lines once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using DuckContractTest = BrokenContentFixture;

TEST_F(DuckContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string du = "; scene contract of duck)";
    const BrokenScene cases[] = {
        {"misspelt tail particles",
         replaceText("scenes/Game5.json", "\"TailFX\"", "\"TailFx\""),
         {"Game5.json: no object \"TailFX\" but one named \"TailFx\" (Touch_5 plays the duck's tail while it "
          "swims" +
          du},
         {}},
        {"untagged touch area",
         replaceText("scenes/Game5.json", "\"tag\": \"Touch\"", "\"tag\": \"Untagged\""),
         {"Game5.json: no object tagged \"Touch\" (Touch_5 swims the duck while a press on the touch area is "
          "held" +
          du},
         {}},
    };
    expectEachNamed("Game5", cases);
}

} // namespace
} // namespace sq::test
