// Whole attempts through touches: the start button, the bottles, the dial, the lose panel and its
// new-attempt buttons, and what a failed attempt carries into the next load of the scene.
#include "WashingMachineFixture.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/Label.h"
#include "shell/Character.h"

namespace sq::test {
namespace {

// Plays attempts at the washing machine game with taps and stepped frames, checking logic flags,
// scene objects and counters after each step. The helpers chain in play order:
// startAndReachBottles brings an attempt to the detergent step, a tap on a bottle leads to the
// wash step, and washFor turns the dial and lets go. Progress sits partly in static fields of
// Logic_1, Spinner_1 and Achievement, which outlive a scene load. The retry tests depend on that
// carry-over, while the table test resets the statics before each case.
class AttemptTest : public WashingMachineFixture {
protected:
    // Looked up anew on each call, so it also finds the bottles of the scene loaded by a retry.
    SceneObject bottle(int n) { return find(("Detergent" + std::to_string(n)).c_str()); }
    // Steps to the next bottle number and wraps within 1 to 3: 1 gives 2, 2 gives 3, 3 gives 1.
    // The result therefore differs from the wanted number and still names a bottle.
    int wrongDetergent() const { return Logic_1::gameVar % 3 + 1; }
    UI& ui() { return *scene().findComponent<UI>(); }
    bool losePanelShown() { return ui().lose_ui.activeSelf(); }

    // Fresh attempt up to the detergent step: the start button, then the 1.5 s of the basket.
    void startAndReachBottles() {
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with its next line.
        tap(find("TapToStart"));
        ASSERT_TRUE(logic().gameIsStarted1);
        ASSERT_TRUE(runUntil([&] { return bottle(1).valid(); }));
        frames(1);
    }
    // Holds the dial for FRAMES turning frames once it has opened, then lets go.
    void washFor(int turningFrames) {
        ASSERT_TRUE(runUntil([&] { return scene().findWithTag("Touch").valid(); }));
        // The dial opens 1.5 s after the wash step begins. The extra 0.1 s ensures that each held
        // frame counts as a turning frame, which the frame totals in the tests rely on.
        seconds(1.6f);
        press(scene().findWithTag("Touch"));
        frames(turningFrames);
        release();
        // The release is judged in the frame that follows it, so the outcome flags can be read
        // once this returns.
        frames(1);
    }
    bool shownAdvert() const {
        // Both iterators must come from one container, hence the named local. The match is on a
        // whole line.
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), "Showing Ad: Interstitial_Android") != lines.end();
    }
    // The laundry placed in the drum, or "" when there is none.
    std::string laundryInDrum() {
        const SceneObject drum = find("Spinner");
        return drum.childCount() > 0 ? drum.child(0).name() : "";
    }
};

TEST_F(AttemptTest, AFreshAttemptSucceedsFromStartToTheNextLevel) {
    openGame();
    EXPECT_TRUE(find("Customer1(Clone)").valid());
    EXPECT_TRUE(find("SpeechCloud(Clone)").valid());
    const SceneObject basket = scene().findWithTag("Basket");
    ASSERT_TRUE(basket.valid());
    EXPECT_EQ(basket.parent().name(), "Hand");
    EXPECT_EQ(find("Level_num").getComponent<Label>()->text(), "LEVEL 1");
    EXPECT_EQ(logLines().back(), "MG1 = 1");
    EXPECT_EQ(Achievement::gameID, 1);
    // The laundry is expected in the basket one frame after the load.
    frames(1);
    ASSERT_EQ(basket.childCount(), 1);
    EXPECT_EQ(basket.child(0).name(), "Laundry1(Clone)");

    startAndReachBottles();
    EXPECT_TRUE(logic().step1);
    EXPECT_TRUE(find("Customer1(Clone)").getComponent<Character>()->leave) << "the customer leaves";
    EXPECT_FALSE(scene().findWithTag("Basket").valid()) << "the slide's last event removes the basket";
    EXPECT_EQ(laundryInDrum(), "Laundry1(Clone)");
    EXPECT_FALSE(find("TapToStart").valid()) << "the start button goes 1.5 s after the press";
    const SceneObject hint = find("HintCloud(Clone)");
    ASSERT_TRUE(hint.valid());
    EXPECT_EQ(hint.find("Symbol").getComponent<Image>()->picture().name,
              "Symbol" + std::to_string(Logic_1::gameVar));

    // The wanted number is read from the game instead of being assumed; the same number names the
    // hint's picture, the bottle and its clip.
    tap(bottle(Logic_1::gameVar));
    EXPECT_EQ(Logic_1::detergenID, Logic_1::gameVar);
    EXPECT_TRUE(logic().liquidBool);
    EXPECT_TRUE(clipPlayed("Detergent" + std::to_string(Logic_1::gameVar)));
    seconds(1.0f);
    EXPECT_TRUE(find("PopupCool(Clone)").valid());
    // A release after 147 to 201 turning frames succeeds, so 160 lies well inside the range.
    washFor(160);
    EXPECT_TRUE(logic().levelComplete);
    EXPECT_TRUE(find("PopupAwesome(Clone)").valid());

    // The level ending: counted and saved 1 + 5 s after the release
    seconds(1.3f);
    EXPECT_FALSE(scene().findWithTag("UI").valid()) << "the gauge goes 1.2 s after the release";
    // Brings the total to 6.3 s after the release, just past the 6 s at which the level is
    // counted.
    seconds(5.0f);
    EXPECT_EQ(Achievement::level, 2);
    EXPECT_EQ(Achievement::mg1, 2);
    EXPECT_EQ(engine->facility<SettingsStore>()->getInt("MG1"), 2);
}

TEST_F(AttemptTest, AWrongDetergentFailsAndTheRetryOpensAtTheDetergentStepWithTheSameWish) {
    Achievement::mg1 = 25; // past the eighteen laundries: drawn, and kept on a retry
    openGame();
    frames(1);
    const int drawn = Logic_1::contentNum;
    ASSERT_TRUE(drawn >= 1 && drawn <= 18) << drawn;
    startAndReachBottles();
    // Copied to a local because the retry is compared with it later; reading the static again
    // would compare it with itself.
    const int wanted = Logic_1::gameVar;
    const int wrong = wrongDetergent();
    const Vec3 rest = bottle(wrong).localPosition();
    bottle(wrong).setLocalPosition(rest + Vec3(0.2f, 0.3f, 0.0f)); // tipped over the drawer

    tap(bottle(wrong));
    EXPECT_TRUE(Logic_1::gameOver1);
    // The waits add up from the tap: no popup at 0.4 s, popup at 0.6 s, lose panel by 2.0 s,
    // bottle back by 2.6 s.
    seconds(0.4f);
    EXPECT_FALSE(find("PopupWrong(Clone)").valid());
    seconds(0.2f);
    EXPECT_TRUE(find("PopupWrong(Clone)").valid());
    EXPECT_FALSE(losePanelShown());
    seconds(1.4f);
    EXPECT_TRUE(losePanelShown());
    EXPECT_FALSE(logic().liquidBool);
    EXPECT_FALSE(
        find(("Liquid" + std::to_string(wrong)).c_str()).getComponent<ParticleSystem>()->emissionEnabled());
    seconds(0.6f);
    EXPECT_NEAR(glm::distance(bottle(wrong).localPosition(), rest), 0.0f, 1e-4f) << "back on the table";

    // A second bottle is not taken
    tap(bottle(wanted));
    EXPECT_EQ(Logic_1::detergenID, wrong);

    tap(find("Retry"));
    EXPECT_TRUE(shownAdvert()) << "Retry shows the advert";
    frames(1);
    EXPECT_TRUE(Logic_1::gameOver1) << "the flag survives the reload";
    EXPECT_FALSE(find("TapToStart").valid());
    EXPECT_FALSE(scene().findWithTag("Character").valid()) << "no customer on a retry";
    EXPECT_FALSE(scene().findWithTag("Basket").valid());
    EXPECT_TRUE(logic().gameIsStarted1);
    EXPECT_EQ(Logic_1::gameVar, wanted);
    EXPECT_EQ(laundryInDrum(), "Laundry" + std::to_string(drawn) + "(Clone)");
    // The retry unfolds over frames: laundry in the drum after the first, the detergent step after
    // the second, the hint cloud checked after the third.
    frames(1);
    EXPECT_TRUE(logic().step1) << "the detergent step at once";
    frames(1);
    EXPECT_EQ(find("HintCloud(Clone)").find("Symbol").getComponent<Image>()->picture().name,
              "Symbol" + std::to_string(wanted));
    // The label does not follow mg1, which was set to 25 here.
    EXPECT_EQ(find("Level_num").getComponent<Label>()->text(), "LEVEL 1");

    // Tapping the start button of a retry does nothing (it is not even there)
    tap(bottle(wanted));
    EXPECT_TRUE(logic().gameIsStarted2);
    seconds(2.1f);
    EXPECT_TRUE(logic().step2);
    EXPECT_TRUE(scene().findWithTag("Touch").valid());
}

TEST_F(AttemptTest, AnOverWashRetryOpensAtTheWashStepAndASuccessThenClearsTheFlags) {
    openGame();
    startAndReachBottles();
    tap(bottle(Logic_1::gameVar));
    // Over-wash begins at 202 turning frames and the gauge fills at 220, so with 205 it is the
    // release that brings the verdict.
    washFor(205);
    EXPECT_TRUE(Logic_1::gameOver2);
    EXPECT_FALSE(Logic_1::gameOver1);
    EXPECT_TRUE(logic().pouroutBool);
    const SceneObject machine = scene().findWithTag("Machine");
    // 1.9 s and then 0.2 s more bracket the panel's delay of 2 s.
    seconds(1.9f);
    EXPECT_FALSE(losePanelShown());
    seconds(0.2f);
    EXPECT_TRUE(losePanelShown());
    EXPECT_NE(machine.position(), Vec3(0.0f, 1.0f, 0.0f)) << "the machine trembles";

    tap(find("Reload"));
    EXPECT_FALSE(shownAdvert()) << "Reload shows none";
    frames(2);
    EXPECT_TRUE(logic().step2) << "the wash step at once";
    EXPECT_FALSE(logic().step1);
    EXPECT_EQ(washLevel(), 0.0f) << "an empty gauge";
    // This static was set by the failed wash, so the new load has to clear it.
    EXPECT_FALSE(Spinner_1::washFinished);
    EXPECT_TRUE(find("Mask(Clone)").valid());
    EXPECT_EQ(laundryInDrum(), "Laundry1(Clone)");

    // Succeeds because the gauge restarted at zero; added to the earlier 205 frames, 170 more
    // would be an over-wash.
    washFor(170);
    EXPECT_TRUE(logic().levelComplete);
    seconds(6.1f);
    EXPECT_FALSE(Logic_1::gameOver1);
    EXPECT_FALSE(Logic_1::gameOver2);
    // One failure and one success move the counter from 1 to 2: the failed attempt is not counted.
    EXPECT_EQ(Achievement::mg1, 2);
}

TEST_F(AttemptTest, TheCounterChoosesTheCustomerAndTheLaundry) {
    struct Case {
        int mg1;
        const char* customer; // nullptr: any of the three
        const char* laundry;  // nullptr: any of the eighteen
    };
    // Counters 1 to 3 fix the customer and 1 to 18 fix the laundry. The cases sit on both sides of
    // each limit: 3 and 4, 18 and 19.
    const Case cases[] = {
        {1, "Customer1(Clone)", "Laundry1(Clone)"},
        {2, "Customer2(Clone)", "Laundry2(Clone)"},
        {3, "Customer3(Clone)", "Laundry3(Clone)"},
        {4, nullptr, "Laundry4(Clone)"},
        {18, nullptr, "Laundry18(Clone)"},
        {19, nullptr, nullptr},
        // A damaged record keeps its counter as loaded; the level still shows the first layout
        {0, "Customer1(Clone)", "Laundry1(Clone)"},
        {-3, "Customer1(Clone)", "Laundry1(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mg1 = " + std::to_string(c.mg1));
        // Must come before the assignment below, which it would otherwise undo, and before the
        // load, which reads the counter.
        StaticFields::global().resetAll();
        Achievement::mg1 = c.mg1;
        openGame();
        frames(1);
        const SceneObject customer = scene().findWithTag("Character");
        ASSERT_TRUE(customer.valid());
        if (c.customer != nullptr) {
            EXPECT_EQ(customer.name(), c.customer);
        } else {
            EXPECT_TRUE(customer.name().starts_with("Customer")) << customer.name();
        }
        const SceneObject laundry = scene().findWithTag("Content");
        ASSERT_TRUE(laundry.valid());
        if (c.laundry != nullptr) {
            EXPECT_EQ(laundry.name(), c.laundry);
        } else {
            EXPECT_EQ(laundry.name(), "Laundry" + std::to_string(Logic_1::contentNum) + "(Clone)");
            EXPECT_TRUE(Logic_1::contentNum >= 1 && Logic_1::contentNum <= 18);
        }
        EXPECT_EQ(logLines().back(), "MG1 = " + std::to_string(c.mg1));
    }
}

TEST_F(AttemptTest, HintsShowWhenThePlayerWaitsAndGoWhenTheStepEnds) {
    openGame();
    seconds(1.6f);
    EXPECT_TRUE(find("HintStart(Clone)").valid());
    tap(find("TapToStart"));
    frames(1);
    EXPECT_FALSE(find("HintStart(Clone)").valid()) << "gone in the first frame after the press";
    // A second press on the start button does nothing more
    ASSERT_TRUE(find("TapToStart").valid());
    tap(find("TapToStart"));

    ASSERT_TRUE(runUntil([&] { return logic().step1; }));
    EXPECT_EQ(scene().findAllWithTag("Cloud").size(), 1u) << "one detergent step: one hint cloud";
    // 2.4 s and then 0.2 s more bracket the moment the detergent hint appears.
    seconds(2.4f);
    EXPECT_FALSE(find("HintDetergent(Clone)").valid());
    seconds(0.2f);
    EXPECT_TRUE(find("HintDetergent(Clone)").valid());
    tap(bottle(Logic_1::gameVar));
    EXPECT_FALSE(find("HintDetergent(Clone)").valid());

    ASSERT_TRUE(runUntil([&] { return logic().step2; }));
    seconds(1.6f);
    ASSERT_TRUE(find("HintDial(Clone)").valid()) << "hint 3 shows in every wash step";
    // 0.6 s of turning within one hold ends it; a release in between starts the count again
    press(scene().findWithTag("Touch"));
    // If the count survived the release, these 30 frames plus the next 35 would already have ended
    // the hint. Thirty is also far below the 147 that a verdict needs.
    frames(30);
    release();
    frames(1);
    press(scene().findWithTag("Touch"));
    frames(35);
    EXPECT_FALSE(logic().gameIsStarted3);
    frames(2);
    EXPECT_TRUE(logic().gameIsStarted3);
    frames(1);
    EXPECT_FALSE(find("HintDial(Clone)").valid());
}

TEST_F(AttemptTest, TappingStartEarlyMeansNoFirstHint) {
    openGame();
    tap(find("TapToStart"));
    // Well beyond the 1.6 s after which an idle player sees the hint.
    seconds(3.0f);
    EXPECT_FALSE(find("HintStart(Clone)").valid());
}

TEST_F(AttemptTest, TheSettingsPanelHoldsBackTheTaps) {
    openGame();
    startAndReachBottles();
    ui().isSettings = true;
    tap(bottle(Logic_1::gameVar));
    EXPECT_FALSE(logic().gameIsStarted2);
    EXPECT_EQ(Logic_1::detergenID, 0);
    ui().isSettings = false;
    // The same bottle now works, so the blocked tap used nothing up.
    tap(bottle(Logic_1::gameVar));
    EXPECT_TRUE(logic().gameIsStarted2);
}

} // namespace
} // namespace sq::test
