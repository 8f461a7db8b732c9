// A hint that waits for the player and the start button's way out, on a stand-in level: the hint
// shows 1.5 s after its start unless play has begun, goes in the first frame that sees play
// begun (or its level's other end), and never shows once play began first; the start button goes
// 1.5 s after it hides.
#include "shell/DelayedHint.h"

#include "ShellFixture.h"
#include "shell/StartButton.h"

namespace sq::test {
namespace {

// Frames of the 1.5 s waits at 60 frames a second.
constexpr int kWaitFrames = 90;

// A level's hint whose play begins when the test says so.
class TestHint final : public DelayedHint {
public:
    TestHint() : DelayedHint(1.5f) {}
    static void describe(ClassBuilder<TestHint>&) {}

    bool begun = false;
    bool ended = false; // ended without beginning (a crash, say)
    TemplateRef hint;

private:
    bool playHasBegun() const override { return begun; }
    bool hintIsDone() const override { return begun || ended; }
    const TemplateRef* hintTemplate() const override { return &hint; }
};

// Hides the start button it sits on at its start.
class TestStartButton final : public Component {
public:
    static void describe(ClassBuilder<TestStartButton>&) {}
    void start() override { startSequence(hideStartButton(object())); }
};

class DelayedHintTest : public ShellFixture {
protected:
    DelayedHintTest() {
        static const bool registered = [] {
            ComponentRegistry::global().add<TestHint>("TestHint");
            ComponentRegistry::global().add<TestStartButton>("TestStartButton");
            return true;
        }();
        (void)registered;
        open(2);
    }
    // A new object holding a T, whose start runs in the next frame.
    template <class T> T& add(const char* name) {
        const SceneObject object = scene().createObject(name);
        return *scene().addComponent<T>(object, *ComponentRegistry::global().find(className<T>()));
    }
    bool hintShown() { return static_cast<bool>(scene().findWithTag("Tip")); }
};

TEST_F(DelayedHintTest, ShowsAfterTheWaitUnlessPlayBeganAndGoesWhenItBegins) {
    struct Case {
        const char* what;
        const char* hint; // the template, "" for none
        int beginAt;      // the frame play begins, counted from the hint's start; -1: never
        int endAt;        // the frame play ends without beginning; -1: never
        bool shownAtWait; // a hint in the frame the wait ends
        bool shownAtEnd;  // a hint 300 frames on
    };
    const Case cases[] = {
        {"play never begins", "TestTip", -1, -1, true, true},
        {"play begins after the hint showed", "TestTip", kWaitFrames + 30, -1, true, false},
        {"play begins before the wait ends", "TestTip", kWaitFrames - 30, -1, false, false},
        {"play begins in the frame the wait ends", "TestTip", kWaitFrames, -1, false, false},
        {"play ends unbegun after the hint showed", "TestTip", -1, kWaitFrames + 30, true, false},
        {"no hint template", "", -1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(2);
        TestHint& hint = add<TestHint>("Hint");
        hint.hint = TemplateRef{c.hint};
        frames(1); // the start: the wait begins
        for (int frame = 1; frame <= 300; ++frame) {
            hint.begun = hint.begun || frame == c.beginAt;
            hint.ended = hint.ended || frame == c.endAt;
            frames(1);
            if (frame == kWaitFrames - 1) {
                EXPECT_FALSE(hintShown()) << "shown before the wait ended";
            }
            if (frame == kWaitFrames) {
                EXPECT_EQ(hintShown(), c.shownAtWait);
            }
            if ((c.beginAt > kWaitFrames && frame == c.beginAt) || frame == c.endAt) {
                EXPECT_FALSE(hintShown()) << "still there in the frame that saw its end";
            }
        }
        EXPECT_EQ(hintShown(), c.shownAtEnd);
    }
}

TEST_F(DelayedHintTest, RemovesOnlyItsOwnShownHint) {
    // Another object tagged "Tip" stays when play begins before the hint showed
    SceneObject other = scene().createObject("OtherTip");
    other.setTag("Tip");
    TestHint& hint = add<TestHint>("Hint");
    hint.hint = TemplateRef{"TestTip"};
    frames(10);
    hint.begun = true;
    frames(2 * kWaitFrames);
    EXPECT_TRUE(static_cast<bool>(other));
}

TEST_F(DelayedHintTest, StartButtonGoesOneAndAHalfSecondsAfterItHides) {
    add<TestStartButton>("TapToStart");
    frames(1); // the start: it hides
    frames(kWaitFrames - 1);
    EXPECT_TRUE(static_cast<bool>(find("TapToStart")));
    frames(1);
    EXPECT_FALSE(static_cast<bool>(find("TapToStart")));
}

} // namespace
} // namespace sq::test
