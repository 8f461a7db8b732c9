// The tunnel run's scene contract against broken copies of the shipped content: each break is
// named by `squeaky --check-content`'s check, with the scene file, the lookup and the code that
// needs it; a run that loads the broken scene logs the same lines once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using TunnelContractTest = BrokenContentFixture;

TEST_F(TunnelContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string tu = "; scene contract of tunnel)";
    const BrokenScene cases[] = {
        {"renamed world rotation",
         replaceText("scenes/Game7.json", "WORLD ROTATION", "WORLD TURN"),
         {"Game7.json: no object \"WORLD ROTATION\" (Tunnel_7 and Content_7 hang the tunnel and the pieces "
          "under it" +
          tu},
         {}},
        {"untagged camera",
         replaceText("scenes/Game7.json", "\"tag\": \"MainCamera\"", "\"tag\": \"Untagged\""),
         {"Game7.json: no object tagged \"MainCamera\" (Joystick_7 casts each touch from the main camera" +
          tu},
         {}},
    };
    expectEachNamed("Game7", cases);
}

} // namespace
} // namespace sq::test
