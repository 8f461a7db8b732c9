// The scene contracts of the washing machine and the shell's kit against broken copies of the
// shipped content: each break is named by `squeaky --check-content`'s check, with the scene file,
// the lookup and the code that needs it; a run that loads the broken scene logs the same lines
// once and plays on.
#include "tests/support/BrokenContent.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

using SceneContractTest = BrokenContentFixture;

// Pairs deliberate breaks of the content with the lines expected for them, then hands the whole
// table to expectEachNamed in one call for the scene Game1. The breaks are made through helpers
// that replace text, drop a component, remove a file or rebind a clip. Some edit the scene itself
// and others a template or clip it uses, yet the contract lines start with Game1.json in both
// cases. The shared endings tell the mini-game's contract from the shell kit's.
TEST_F(SceneContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    // Closes the parenthesis that each message opens before its reason, so a full line ends
    // "(Logic_1 drains the water; scene contract of washing_machine)". The expected texts below
    // rely on it for their closing bracket.
    const std::string wm = "; scene contract of washing_machine)";
    const std::string kit = "; scene contract of the shell's kit)";
    // Every customer the kit names lacks the hand
    const auto handLine = [&](const char* customer) {
        // One edit of Customer.json yields three such lines, for Customer1 to Customer3, so the
        // template's name is the only part that varies.
        return "Game1.json: no object tagged \"Hand\" in template \"" + std::string(customer) +
               "\" of SpawnKit_1.character (Logic_1 puts the basket in the customer's hand" + wm;
    };
    // A near miss changes the wording: "PortHole" and "GameControler" are quoted back as the
    // likely match, while "Portal" is only reported as absent. One break can also give several
    // lines: the misspelt controller tag gives four, one under the kit and three under the washing
    // machine, since separate lookups need that tag. The clip bound to FadeOut expects no line at
    // all, although its file is gone.
    const BrokenScene cases[] = {
        {"renamed Porthole",
         replaceText("scenes/Game1.json", "\"Porthole\"", "\"Portal\""),
         {"Game1.json: no object \"Porthole\" (Logic_1 opens and closes the door" + wm},
         {}},
        {"misspelt Porthole",
         replaceText("scenes/Game1.json", "\"Porthole\"", "\"PortHole\""),
         {"Game1.json: no object \"Porthole\" but one named \"PortHole\" (Logic_1 opens and closes the door" +
          wm},
         {}},
        {"untagged machine",
         replaceText("scenes/Game1.json", "\"tag\": \"Machine\"", "\"tag\": \"Untagged\""),
         {"Game1.json: no object tagged \"Machine\" (Logic_1 turns and shakes the machine" + wm},
         {}},
        {"misspelt controller tag",
         replaceText("scenes/Game1.json", "\"tag\": \"GameController\"", "\"tag\": \"GameControler\""),
         {"Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (LevelController "
          "finds the level's kit" +
              kit,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Tip_1, "
          "Basket_1, Buttons_1, Content_1, "
          "RayCastHit_1 "
          "and Spinner_1 find the level controller by its tag" +
              wm,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Logic_1 makes "
          "the customer, the laundry and the "
          "hints" +
              wm,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Logic_1 shows "
          "the detergent and dial hints" +
              wm},
         {}},
        {"glass without its clips",
         dropComponent("scenes/Game1.json", "Glass", "Animation"),
         {"Game1.json: object \"Glass\" has no Animation (Logic_1 fades the door's glass" + wm},
         {}},
        {"missing clip",
         removeFile("clips/WaterOut.json"),
         {"Game1.json: no clip \"WaterOut\" (Logic_1 drains the water" + wm},
         {"/templates/WM_Water.json: /WM_Water/Animation.clips[0]: no clip \"WaterOut\" (expected "}},
        {"missing clip the scene binds to another",
         both(removeFile("clips/WaterOut.json"), bindClip("Game1", "WaterOut", "FadeOut")),
         {},
         {}},
        {"customer without the hand's tag",
         replaceText("templates/Customer.json", "\"tag\": \"Hand\"", "\"tag\": \"Untagged\""),
         {handLine("Customer1"), handLine("Customer2"), handLine("Customer3")},
         {}},
        {"renamed mask half",
         replaceText("templates/WM_Mask.json", "\"Mask1\"", "\"MaskLeft\""),
         {"Game1.json: no object \"Mask1\" in template \"WM_Mask\" of SpawnKit_1.mask (Logic_1 fades the "
          "wash mask" +
          wm},
         {}},
        {"interface without the level label",
         replaceText("templates/Interface.json", "\"Level_num\"", "\"LevelNumber\""),
         {"Game1.json: no object \"Level_num\" (LevelController writes the level number" + kit},
         {}},
    };
    expectEachNamed("Game1", cases);
}

} // namespace
} // namespace sq::test
