// The pipe level's scene contract against broken copies of the shipped content: each break is
// named by `squeaky --check-content`'s check, with the scene file, the lookup and the code that
// needs it; a run that loads the broken scene logs the same lines once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using PipeContractTest = BrokenContentFixture;

TEST_F(PipeContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string pi = "; scene contract of pipe)";
    const BrokenScene cases[] = {
        {"untagged camera",
         replaceText("scenes/Game4.json", "\"tag\": \"MainCamera\"", "\"tag\": \"Untagged\""),
         {"Game4.json: no object tagged \"MainCamera\" (Logic_4 turns the camera to the shower at the end" +
          pi},
         {}},
        {"hint without its tag",
         replaceText("templates/HintTap.json", "\"tag\": \"Tip\"", "\"tag\": \"Untagged\""),
         {"Game4.json: no object tagged \"Tip\" in template \"PI4_Hint\" of SpawnKit_4.tip (Tip_4 removes "
          "the "
          "hint once play has begun" +
          pi},
         {}},
        {"renamed customer face",
         replaceText("templates/Customer.json", "\"FaceHappy\"", "\"FaceGlad\""),
         {"Game4.json: no object \"FaceHappy\" (Character shows the customer's faces" + pi},
         {}},
        {"camera's end clip forgotten",
         both(replaceText("scenes/Game4.json", "{\"clips\": {\"End\": \"PI4_End\"}}", "{\"clips\": {}}"),
              replaceText("scenes/Game4.json", "\"clips\": [\"End\"]", "\"clips\": []")),
         {"Game4.json: no clip \"End\" (Logic_4 turns the camera to the shower" + pi},
         {}},
    };
    expectEachNamed("Game4", cases);
}

} // namespace
} // namespace sq::test
