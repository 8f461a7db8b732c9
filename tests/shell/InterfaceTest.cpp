// The settings panel and its flag, both vibration switches across scene loads, the links, the
// banners and the restart button, in the stand-in interface that every test scene carries.
#include "ShellFixture.h"
#include "platform/ui/scene/Image.h"
#include "shell/Button_Vibro.h"
#include "shell/Buttons_Vibro.h"
#include "shell/UI.h"

#include <gmock/gmock.h>

namespace sq::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kShellScene = 9;

class InterfaceTest : public ShellFixture {
protected:
    // The extra frame runs the start of the scene's components, so calls made by the test meet a
    // scene that is ready.
    void openScene(int index) {
        open(index);
        frames(1);
    }
    void openSettings() {
        call("SettingsButton", "OpenSettings");
        frames(1); // the panel's components start
    }
    // Looked up at each call, because opening a scene replaces the object; a reference kept across
    // openScene would be stale.
    UI& ui() { return *scene().findComponent<UI>(); }
    // Takes the parents into account: a switch that is itself active still counts as hidden while
    // the settings panel is closed.
    bool shown(const char* path) { return scene().findByPath(path).activeInHierarchy(); }
    std::string picture() { return find("VibroPicture").getComponent<Image>()->picture().name; }
    // The haptic events since the last call, as (pulse, delivered)
    std::vector<std::pair<std::string, bool>> pulses() {
        std::vector<std::pair<std::string, bool>> out;
        for (const nlohmann::json& e : eventsOf("haptic")) {
            out.emplace_back(e["pulse"], e["delivered"]);
        }
        // Drops every recorded event, not only the haptic ones, so the next call reports just what
        // happened in between.
        events.clear();
        return out;
    }
};

// No frame runs between a call and its checks: the panel and the flag have to change together,
// inside the call itself.
TEST_F(InterfaceTest, SettingsPanelOpensAndClosesWithItsFlag) {
    openScene(3);
    EXPECT_FALSE(shown("/Interface/Settings"));
    EXPECT_FALSE(ui().isSettings);
    call("SettingsButton", "OpenSettings");
    EXPECT_TRUE(shown("/Interface/Settings"));
    EXPECT_TRUE(ui().isSettings);
    call("SettingsButton", "CloseSettings");
    EXPECT_FALSE(shown("/Interface/Settings"));
    EXPECT_FALSE(ui().isSettings);
}

TEST_F(InterfaceTest, TwoObjectSwitchStaysOffAcrossAScene) {
    openScene(kShellScene);
    openSettings();
    EXPECT_TRUE(shown("/Interface/Settings/Vibro/On"));
    EXPECT_FALSE(shown("/Interface/Settings/Vibro/Off"));

    // Off: no pulse for it, and pulses from then on are silent
    call("Vibro", "ToggleVibro");
    // True means off here: the field is set while vibration is disabled and cleared when it is
    // enabled again.
    EXPECT_TRUE(Buttons_Vibro::onoff);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_FALSE(shown("/Interface/Settings/Vibro/On"));
    EXPECT_TRUE(shown("/Interface/Settings/Vibro/Off"));
    EXPECT_TRUE(pulses().empty());

    // The new scene has new objects, so the off state can only come from the class-wide field.
    openScene(5);
    openSettings();
    EXPECT_FALSE(shown("/Interface/Settings/Vibro/On"));
    EXPECT_TRUE(shown("/Interface/Settings/Vibro/Off"));
    // A pulse asked for while vibration is off is still recorded, with delivered false, which lets
    // the test tell a silenced pulse from one never asked for.
    haptics->light();
    EXPECT_THAT(pulses(), ElementsAre(std::pair<std::string, bool>{"light", false}));

    // On again, with the warning pulse felt
    call("Vibro", "ToggleVibro");
    EXPECT_FALSE(Buttons_Vibro::onoff);
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_TRUE(shown("/Interface/Settings/Vibro/On"));
    EXPECT_FALSE(shown("/Interface/Settings/Vibro/Off"));
    EXPECT_THAT(pulses(), ElementsAre(std::pair<std::string, bool>{"warning", true}));
}

TEST_F(InterfaceTest, PictureSwitchStaysOffAcrossAScene) {
    openScene(kShellScene);
    openSettings();
    EXPECT_EQ(picture(), "VibroOn");

    call("VibroPicture", "Toggle");
    EXPECT_EQ(picture(), "VibroOff");
    EXPECT_FALSE(Haptics::enabled());
    // Unlike the two-object switch, this one asks for its pulse in both directions. Going off, the
    // pulse comes after the switch has taken effect, so it is recorded but not delivered.
    EXPECT_THAT(pulses(), ElementsAre(std::pair<std::string, bool>{"warning", false}));

    // The two-object switch keeps its own state: a scene that shows this one does without it
    openScene(2);
    // Has to come before openSettings, whose frame starts the panel's components. The two-object
    // switch was never turned off in this test, so its start must not get to apply its own state.
    scene().findByPath("/Interface/Settings/Vibro").setActive(false);
    openSettings();
    EXPECT_EQ(picture(), "VibroOff");
    haptics->heavy();
    EXPECT_THAT(pulses(), ElementsAre(std::pair<std::string, bool>{"heavy", false}));

    call("VibroPicture", "Toggle");
    EXPECT_EQ(picture(), "VibroOn");
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_THAT(pulses(), ElementsAre(std::pair<std::string, bool>{"warning", true}));
}

TEST_F(InterfaceTest, LinksComeFromTheSettingsFileAndOnlySafeOnesOpen) {
    openScene(kShellScene);
    struct Case {
        const char* operation;
        const char* url; // nullptr: no address set, nothing goes to the opener
        bool opened;
    };
    // The fourth address reaches the opener and is refused there, so it leaves an event with
    // opened false. The fifth has no address at all, so it leaves no event, only a log line that
    // names the missing setting.
    const Case cases[] = {{"Support", "mailto:help@squeaky.example", true},
                          {"Privacy", "https://squeaky.example/privacy", true},
                          {"BannerMardel", "https://squeaky.example/games/mardel", true},
                          {"BannerTovik", "javascript:alert(1)", false},
                          {"BannerNubor", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Leaves only the events of this one call, so that exactly one link can be expected.
        events.clear();
        call("SettingsButton", c.operation);
        const std::vector<nlohmann::json> link = eventsOf("link");
        if (c.url == nullptr) {
            EXPECT_TRUE(link.empty());
            EXPECT_THAT(logLines(), Contains(HasSubstr("links.nubor")));
            // With no event there is no link[0] to look at.
            continue;
        }
        ASSERT_EQ(link.size(), 1u);
        EXPECT_EQ(link[0]["url"], c.url);
        EXPECT_EQ(link[0]["opened"], c.opened);
    }
}

TEST_F(InterfaceTest, OneBannerOfThreeIsShown) {
    std::set<std::string> chosen;
    // Fixed seeds make each run the same. With an even choice, 30 tries would miss one of three
    // banners only about once in 60,000, so a missing one points to the choice and not to luck.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // Seeded before the scene opens, so that the draw depends on the seed alone, wherever
        // between opening and showing the panel it is made.
        Random::global().seed(seed);
        openScene(kShellScene);
        openSettings();
        std::vector<std::string> active;
        for (const char* name : {"A", "B", "C"}) {
            if (shown((std::string("/Interface/Settings/Banners/") + name).c_str())) {
                active.push_back(name);
            }
        }
        // Stops here when no banner is active, since active[0] would not exist.
        ASSERT_EQ(active.size(), 1u) << "seed " << seed;
        chosen.insert(active[0]);
    }
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(InterfaceTest, RestartShowsTheAdvertAndReloadsTheSceneWithoutSaving) {
    initialiseAdverts();
    // Only the level is stored, while the counter 3 set below lives in memory alone. If the
    // restart saved, MG5 would turn up among the stored values.
    ASSERT_TRUE(store->setInt("Level", 6).ok());
    ASSERT_TRUE(store->save().ok());
    Achievement::level = 6;
    Achievement::mg5 = 3;
    openScene(5);
    // The advert has to be loaded first, or the restart would have none to show.
    ASSERT_TRUE(runUntil([this] { return indexOf("ad", "call", "loaded") >= 0; }, 400));
    // Changes the scene by hand, so that the last check can tell a real reload from a scene left
    // as it was.
    ui().lose_ui.setActive(true);
    // Removes the scene event of the first opening; the single one expected below is then the
    // reload.
    events.clear();

    call("Restart", "Restart");
    frames(1);
    const std::vector<nlohmann::json> scenes = eventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["index"], 5);
    // Checked first because indexOf gives -1 when nothing matches, and -1 would pass the order
    // check on the next line.
    ASSERT_GE(indexOf("ad", "call", "show"), 0);
    EXPECT_LT(indexOf("ad", "call", "show"), indexOf("scene", "index", 5));
    EXPECT_TRUE(eventsOf("store").empty());
    EXPECT_EQ(store->values(), (SettingsValues{{"Level", 6}}));
    EXPECT_EQ(Achievement::level, 6);
    EXPECT_EQ(Achievement::mg5, 3);
    EXPECT_FALSE(ui().lose_ui.activeSelf()); // the scene starts as it was made
}

} // namespace
} // namespace sq::test
