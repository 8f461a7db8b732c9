// The sorting level's scene contract against broken copies of the shipped content: each break is
// named by `squeaky --check-content`'s check, with the scene file, the lookup and the code that
// needs it; a run that loads the broken scene logs the same lines once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using SortingContractTest = BrokenContentFixture;

TEST_F(SortingContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string so = "; scene contract of sorting)";
    // The customer who asks, in the scene, and each pleased one the kit makes
    const auto faceLine = [&](const std::string& where) {
        return "Game3.json: no object \"FaceAngry\"" + where + " (Character shows the customer's faces" + so;
    };
    const BrokenScene cases[] = {
        {"misspelt readers' tag",
         replaceText("scenes/Game3.json", "\"tag\": \"Reader\"", "\"tag\": \"reader\""),
         {"Game3.json: no object tagged \"Reader\" but one tagged \"reader\" (Logic_3 switches the drop "
          "readers "
          "on while a bottle is carried" +
          so},
         {}},
        {"camera without the drag input",
         dropComponent("scenes/Game3.json", "Main Camera", "Touch_3"),
         {"Game3.json: object tagged \"MainCamera\" has no Touch_3 (Reader_3 tells the drag input where a "
          "bottle drops" +
          so},
         {}},
        {"untagged speech cloud",
         replaceText("templates/SpeechCloud.json", "\"tag\": \"Cloud\"", "\"tag\": \"Untagged\""),
         {"Game3.json: no object tagged \"Cloud\" (LevelController removes the speech cloud" + so},
         {}},
        {"renamed customer face",
         replaceText("templates/Customer.json", "\"FaceAngry\"", "\"FaceCross\""),
         {faceLine(""), faceLine(" in template \"Customer1\" of SpawnKit_3.character"),
          faceLine(" in template \"Customer2\" of SpawnKit_3.character"),
          faceLine(" in template \"Customer3\" of SpawnKit_3.character")},
         {}},
        {"camera's end clip forgotten",
         both(replaceText("scenes/Game3.json", ", \"End\": \"SO3_End\"", ""),
              replaceText("scenes/Game3.json", "\"clips\": [\"Start\", \"End\"]", "\"clips\": [\"Start\"]")),
         {"Game3.json: no clip \"End\" (Logic_3 turns the camera to the pleased customer" + so},
         {}},
    };
    expectEachNamed("Game3", cases);
}

} // namespace
} // namespace sq::test
