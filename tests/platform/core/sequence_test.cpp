// Timed sequences: waits in game time, the time scale, stopping.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

// Checks when timed sequences resume and what ends them early. The fixture owns a world and one
// component to run sequences on; waitThenStamp starts a wait on it and notes the game clock in
// resumedAt on resuming, so an empty list means that nothing has resumed. Tests then move the
// world on by frames of 1/60 s and look at that list or at the scheduler's count of running
// sequences. FrameWaiter covers waits begun from inside a frame, where the test body cannot start
// them itself.
class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() : owner(*world.createObject("owner").addComponent<Recorder>()) {}

    // Starts a sequence that waits `seconds`, then records the game clock.
    void waitThenStamp(float seconds) {
        // The lambda takes what it needs as parameters and captures nothing. A coroutine keeps its
        // parameters in its own frame, whereas captures live in the lambda object, which is gone
        // once this statement ends and before the wait does.
        owner.startSequence([](SequenceTest& t, float s) -> Sequence {
            co_await WaitForSeconds(s);
            t.resumedAt.push_back(t.world.time().time());
        }(*this, seconds));
    }

    // Must stay declared before owner: members are built in the order of declaration, and the
    // constructor makes the owner in this world.
    World world;
    Recorder& owner;
    std::vector<double> resumedAt;
};

TEST_F(SequenceTest, WaitResumesInTheFirstFrameAtOrPastItsEnd) {
    world.step();
    waitThenStamp(0.5f);
    // The wait begins at 1/60 s and is due at 31/60 s. This runs 29 frames, up to 30/60 s, and the
    // step below is the one that reaches it.
    world.advance(0.5 - 1.0 / 60.0);
    EXPECT_TRUE(resumedAt.empty()) << "one frame short of the wait";
    world.step();
    ASSERT_EQ(resumedAt.size(), 1u);
    EXPECT_NEAR(resumedAt[0], world.time().time(), 1e-9);
    EXPECT_NEAR(resumedAt[0], 1.0 / 60.0 + 0.5, 1e-5);
}

// A wait that is already over when it begins, even by three seconds, still gives up control once
// and costs one frame.
TEST_F(SequenceTest, ZeroAndNegativeWaitsResumeInTheNextFrame) {
    for (const float seconds : {0.0f, -3.0f}) {
        resumedAt.clear();
        waitThenStamp(seconds);
        EXPECT_TRUE(resumedAt.empty()) << "a wait never resumes in the frame it began, seconds " << seconds;
        world.step();
        EXPECT_EQ(resumedAt.size(), 1u) << "seconds " << seconds;
    }
}

// Begins, once, from the step of the frame it is told, a wait of one frame
// (or of no seconds), and notes the frames the wait began and ended in.
class FrameWaiter : public Component {
public:
    static const TypeInfo& typeInfo() {
        // The operation is registered under its name because invoke asks for it by that name in
        // Start.
        static const TypeInfo type =
            TypeBuilder<FrameWaiter>("FrameWaiter").operation("Begin", &FrameWaiter::Begin).build();
        return type;
    }
    enum class From { Start, FixedUpdate, Update, DelayedCall };
    From from = From::Start;
    bool zeroSeconds = false;
    // -1 stands for not yet, which Begin also relies on to tell whether it has run.
    std::int64_t begunIn = -1;
    std::int64_t resumedIn = -1;

    void Start() override {
        if (from == From::Start) Begin();
        // The delay is far shorter than a frame but not zero, so Begin runs from the delayed calls
        // and not from within Start.
        if (from == From::DelayedCall) invoke("Begin", 0.001f);
    }
    void FixedUpdate() override {
        if (from == From::FixedUpdate) Begin();
    }
    void Update() override {
        if (from == From::Update) Begin();
    }
    void Begin() {
        // FixedUpdate and Update come again in later frames; without this check each would begin
        // another wait and overwrite the frame noted.
        if (begunIn >= 0) return;
        begunIn = world().time().frameCount();
        startSequence([](FrameWaiter& w) -> Sequence {
            if (w.zeroSeconds)
                co_await WaitForSeconds(0);
            else
                co_await NextFrame{};
            w.resumedIn = w.world().time().frameCount();
        }(*this));
    }
};

// The frame's sequence step comes after its fixed steps, updates and delayed
// calls: a wait begun in any of them is still the next frame's.
TEST(FrameWaitTest, AWaitBegunInsideAFrameResumesInTheNextOne) {
    using From = FrameWaiter::From;
    const std::pair<From, const char*> froms[] = {{From::Start, "start"},
                                                  {From::FixedUpdate, "fixed update"},
                                                  {From::Update, "update"},
                                                  {From::DelayedCall, "delayed call"}};
    for (const auto& [from, name] : froms)
        for (const bool zeroSeconds : {false, true}) {
            World world;
            world.step();
            auto& waiter = *world.createObject("waiter").addComponent<FrameWaiter>();
            // Start runs in the next step and not in addComponent, so fields set here are in place
            // before any hook reads them.
            waiter.from = from;
            waiter.zeroSeconds = zeroSeconds;
            // Four frames leave room for the hook to run, a delayed call to come due and the wait
            // to end one frame later.
            world.runFrames(4);
            const std::string what = std::string("begun in ") + name + (zeroSeconds ? ", 0 s" : ", one frame");
            // One frame has run before the waiter exists, so its wait begins in frame 2 at the
            // earliest. This also catches a wait that never began, which would leave -1.
            ASSERT_GE(waiter.begunIn, 2) << what;
            EXPECT_EQ(waiter.resumedIn, waiter.begunIn + 1) << what;
        }
}

TEST_F(SequenceTest, TimeScaleZeroHoldsEveryTimedWaitButNotFrameWaits) {
    // Even the wait of no seconds is held at scale 0: it counts as a timed wait, unlike NextFrame.
    waitThenStamp(0);
    waitThenStamp(0.1f);
    int frames = 0;
    owner.startSequence([](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    }(frames));
    world.time().setTimeScale(0);
    // Ten seconds of real time are 600 frames, one count for each.
    world.advance(10);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(frames, 600) << "frame waits go on at time scale 0";
    world.time().setTimeScale(1);
    world.advance(0.2);
    EXPECT_EQ(resumedAt.size(), 2u);
}

TEST_F(SequenceTest, TimeScaleStretchesWaits) {
    world.time().setTimeScale(0.2f);
    waitThenStamp(1);
    // 4.9 s at a scale of 0.2 make 0.98 s of game time, just short of the wait; the next 0.2 s
    // bring it to 1.02 s.
    world.advance(4.9);
    EXPECT_TRUE(resumedAt.empty());
    world.advance(0.2);
    EXPECT_EQ(resumedAt.size(), 1u) << "1 s of game time at a scale of 0.2 is 5 s of real time";
}

TEST_F(SequenceTest, SequencesStopWhenTheObjectIsDeactivatedOrTheyAreStopped) {
    waitThenStamp(1);
    // Switching the object off ends the first wait for good, and switching it on again does not
    // bring it back. The second wait is there for stopAllSequences to end.
    owner.gameObject().setActive(false);
    owner.gameObject().setActive(true);
    waitThenStamp(1);
    owner.stopAllSequences();
    world.advance(2);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefusedAndLogged) {
    owner.gameObject().setActive(false);
    waitThenStamp(0);
    world.step();
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_TRUE(world.log().contains("was not started: the object is inactive"));
}

TEST_F(SequenceTest, SequenceMayStopAllSequencesOfItsOwnerIncludingItself) {
    bool after = false;
    // A second sequence of the same owner, due at 5 s, shows that the stop at 1 s reaches more
    // than the caller.
    waitThenStamp(5);
    owner.startSequence([](Recorder& r, bool& afterStop) -> Sequence {
        co_await WaitForSeconds(1);
        r.stopAllSequences();
        afterStop = true;  // runs on to its next wait, as the engine's do
        // The stopped sequence gives up control here and is not resumed, so the flag stays true. A
        // sequence that wrongly went on would set it back to false.
        co_await NextFrame{};
        afterStop = false;
    }(owner, after));
    world.advance(6);
    EXPECT_TRUE(after);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, AwaitingASequenceRunsItAsAStep) {
    std::vector<int> steps;
    owner.startSequence([](std::vector<int>& out) -> Sequence {
        out.push_back(1);
        co_await [](std::vector<int>& o) -> Sequence {
            co_await WaitForSeconds(0.5f);
            o.push_back(2);
        }(out);
        out.push_back(3);
    }(steps));
    // The body runs at once as far as its first wait, so 1 is there before any frame has passed.
    EXPECT_EQ(steps, std::vector<int>{1});
    world.advance(0.6);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    waitThenStamp(0.1f);
    // The object goes at the end of the next frame, well before the 0.1 s wait is over.
    world.destroy(owner.gameObject());
    world.advance(1);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

// A component's hook places and sequences are kept by its slot, and the
// instance table hands out the slot freed last: the component made next
// takes the destroyed one's and starts on its own lists only.
TEST_F(SequenceTest, AComponentInTheSlotOfADestroyedOneRunsOnlyItsOwnHooksAndSequences) {
    waitThenStamp(0.5f);
    world.destroy(owner.gameObject());
    // From this step on the fixture's owner refers to a destroyed component and must not be used.
    world.step();
    Recorder& next = *world.createObject("next").addComponent<Recorder>();
    bool ran = false;
    next.startSequence([](bool& ran) -> Sequence {
        co_await WaitForSeconds(0.2f);
        ran = true;
    }(ran));
    // This fixture does not empty the shared journal, which still holds the old owner's lines.
    Recorder::journal().clear();
    world.step();
    // Each hook appears once and under the new label: nothing is left over from the slot's earlier
    // component, and nothing is called twice.
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"next.start", "next.fixed", "next.update", "next.late", "next.gui"}));
    next.stopAllSequences();
    // One second is past both the new wait of 0.2 s and the old one of 0.5 s, so either would have
    // shown up had it survived.
    world.advance(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

}  // namespace
}  // namespace frost::testing
