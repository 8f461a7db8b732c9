// The surface washing levels' scene contract against broken copies of the shipped content: each break is
// named by `squeaky --check-content`'s check, with the scene file, the lookup and the code that
// needs it; a run that loads the broken scene logs the same lines once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using SurfaceContractTest = BrokenContentFixture;

TEST_F(SurfaceContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string floor = "; scene contract of surface_washing (floor))";
    const std::string mirror = "; scene contract of surface_washing (mirror))";
    const BrokenScene floorCases[] = {
        {"camera's end clip forgotten",
         both(replaceText("scenes/Game2.json", ", \"CameraEnd\": \"SW2_CameraEnd\"", ""),
              replaceText("scenes/Game2.json", "\"clips\": [\"CameraStart\", \"CameraEnd\"]",
                          "\"clips\": [\"CameraStart\"]")),
         {"Game2.json: no clip \"CameraEnd\" (SurfaceLevel pulls the camera back at the end" + floor},
         {}},
    };
    const BrokenScene mirrorCases[] = {
        {"mirror without its camera",
         dropComponent("scenes/Game6.json", "Mirror", "Mirror_6"),
         {"Game6.json: object \"Mirror\" has no Mirror_6 (the mirror's camera follows the player's view" +
          mirror},
         {}},
        {"untagged speech cloud",
         replaceText("templates/SpeechCloud.json", "\"tag\": \"Cloud\"", "\"tag\": \"Untagged\""),
         {"Game6.json: no object tagged \"Cloud\" (LevelController removes the speech cloud" + mirror},
         {}},
    };
    expectEachNamed("Game2", floorCases);
    expectEachNamed("Game6", mirrorCases);
}

} // namespace
} // namespace sq::test
