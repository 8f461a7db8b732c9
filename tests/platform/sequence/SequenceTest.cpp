/*
 * Checks in which frame a coroutine started with startSequence goes on after a wait. The sequences
 * of Sequencer add a step with the current frame number to one static list, and the tests compare
 * that list with frames worked out at 1/60 s each. SetUp empties the list and every test has its
 * own engine, so frame numbers count from the start of the test. Sequences run up to their first
 * wait inside startSequence and are resumed by runFrame for as long as their object exists.
 */
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq {
namespace {

// Writes "<step>@<frame>" as its sequences pass each point
class Sequencer : public Component {
public:
    static void describe(ClassBuilder<Sequencer>&) {}

    // Outlives the component, so a test can read it after the object is gone
    static inline std::vector<std::string> steps;

    void note(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(engine().time().frameCount));
    }

    // name is taken by value because the coroutine uses it after the wait, when a string made for
    // the call is long gone.
    Sequence waitThenNote(float seconds, std::string name) {
        note(name + " begins");
        co_await waitSeconds(seconds);
        note(name + " ends");
    }
    Sequence ticker(float every, int times) {
        for (int i = 0; i < times; ++i) {
            co_await waitSeconds(every);
            note("tick");
        }
    }
    Sequence outer() {
        note("outer begins");
        co_await waitSeconds(0.0f);
        // inner runs to its own wait before this call returns, so its first note comes ahead of
        // "outer goes on" in the same frame.
        startSequence(waitThenNote(1.0f / 60.0f, "inner"));
        note("outer goes on");
        co_await waitSeconds(2.0f / 60.0f);
        note("outer ends");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test but the registry is shared by the process, so the class is
        // added just once.
        static const bool registered = [] {
            ComponentRegistry::global().add<Sequencer>("Sequencer");
            return true;
        }();
        (void)registered;
        Sequencer::steps.clear();
        engine_.setFixedFrameTime(true);
        const SceneObject object = engine_.scene().createObject("Host");
        host_ =
            engine_.scene().addComponent<Sequencer>(object, *ComponentRegistry::global().find("Sequencer"));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.runFrame(0.0f);
        }
    }

    Engine engine_{ContentLibrary::empty()};
    Sequencer* host_ = nullptr;
};

TEST_F(SequenceTest, RunsSynchronouslyToItsFirstWaitAndWaitZeroResumesNextFrame) {
    frames(3);
    host_->startSequence(host_->waitThenNote(0.0f, "zero"));
    EXPECT_EQ(Sequencer::steps, (std::vector<std::string>{"zero begins@3"}));
    frames(1);
    EXPECT_EQ(Sequencer::steps, (std::vector<std::string>{"zero begins@3", "zero ends@4"}));
}

TEST_F(SequenceTest, WaitResumesInTheFirstFrameAtWhichTheTimeHasPassed) {
    frames(1);
    host_->startSequence(host_->waitThenNote(2.0f, "two seconds"));
    frames(119);
    // Started in frame 1, the wait is due in frame 121; this is frame 120, and only the begin note
    // is there.
    EXPECT_EQ(Sequencer::steps.size(), 1u);
    frames(1);
    EXPECT_EQ(Sequencer::steps.back(), "two seconds ends@121") << "2 s at 60 fps is 120 frames";

    // Back-to-back waits do not drift: ten waits of 0.1 s are ten times six frames
    Sequencer::steps.clear();
    host_->startSequence(host_->ticker(0.1f, 10));
    frames(60);
    ASSERT_EQ(Sequencer::steps.size(), 10u);
    // The ticker starts in frame 121 and 0.1 s is six frames, so the first tick falls in 127 and
    // the tenth in 121 + 60 = 181.
    EXPECT_EQ(Sequencer::steps.front(), "tick@127");
    EXPECT_EQ(Sequencer::steps.back(), "tick@181");
}

TEST_F(SequenceTest, DiesWithItsObjectAndIsNeverResumedAfter) {
    frames(1);
    host_->startSequence(host_->waitThenNote(0.5f, "doomed"));
    host_->startSequence(host_->ticker(1.0f / 60.0f, 1000));
    EXPECT_EQ(engine_.sequences().liveCount(), 2u);
    frames(5);
    engine_.scene().destroy(host_->object());
    frames(1); // still resumed in this frame: the object exists until its end
    // The copy is taken in frame 7, the one that removed the object and brought the last tick. The
    // 60 frames that follow run past frame 31, where the 0.5 s wait would have ended, and must add
    // nothing.
    const std::vector<std::string> before = Sequencer::steps;
    EXPECT_EQ(engine_.sequences().liveCount(), 0u);
    frames(60);
    EXPECT_EQ(Sequencer::steps, before);
    EXPECT_EQ(before.back(), "tick@7");
    EXPECT_EQ(std::count(before.begin(), before.end(), "doomed ends@31"), 0);
}

TEST_F(SequenceTest, ASequenceStartsAnotherThatRunsAlongside) {
    frames(1);
    host_->startSequence(host_->outer());
    // outer resumes in frame 2 and starts inner there; inner waits one frame and ends in 3, outer
    // waits two and ends in 4.
    frames(4);
    EXPECT_EQ(Sequencer::steps,
              (std::vector<std::string>{"outer begins@1", "inner begins@2", "outer goes on@2", "inner ends@3",
                                        "outer ends@4"}));
}

} // namespace
} // namespace sq
