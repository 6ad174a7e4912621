// The frame: which hooks run, in which order, and when new components start.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

using Journal = std::vector<std::string>;

// Each test gets its own World, but the journal is reached through a static call and outlives them
// all, so SetUp empties it. The tests then add recorders, drive the world with step, advance or
// runFrames, and compare the lines the hooks left.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal().clear(); }
    Recorder& add(const std::string& label, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(label, parent);
        auto* r = o.addComponent<Recorder>();
        r->label = label;
        return *r;
    }
    World world;
};

TEST_F(FrameTest, OneFrameRunsTheHooksInTheirOrder) {
    Recorder& r = add("a");
    r.scheduleCall = "Ping";
    // The lambda captures nothing and takes the recorder as a parameter: parameters are kept in
    // the coroutine's frame, while captures would die with the lambda object at the end of this
    // statement.
    r.startSequence([](Recorder& self) -> Sequence {
        co_await NextFrame{};
        self.note("sequence");
        co_await WaitForEndOfFrame{};
        self.note("end-of-frame");
    }(r));
    Recorder::journal().clear();
    // A fixed step as long as a frame gives one a.fixed per frame, which the expected list relies
    // on.
    world.time().setFixedDeltaTime(1.0f / 60.0f);
    world.step();  // the delayed call of 0 s is scheduled in start: it runs in the next frame at the earliest
    world.step();
    // The first frame ends with a.end-of-frame. The second has no a.start, and its a.ping falls
    // between update and late.
    const Journal expected{"a.start", "a.fixed",  "a.update", "a.sequence", "a.late", "a.gui",
                           "a.end-of-frame", "a.fixed", "a.update", "a.ping", "a.late", "a.gui"};
    EXPECT_EQ(Recorder::journal(), expected);
}

TEST_F(FrameTest, OnlyOverriddenHooksAreScheduled) {
    class Quiet : public Component {
    public:
        static const TypeInfo& typeInfo() {
            static const TypeInfo t = TypeBuilder<Quiet>("Quiet").build();
            return t;
        }
    };
    GameObject& o = world.createObject("quiet");
    const auto* quiet = o.addComponent<Quiet>();
    // The hooks are asked of the type, so no frame has to run first.
    EXPECT_FALSE(quiet->type().hasHook(kUpdate));
    EXPECT_TRUE(typeOf<Recorder>().hasHook(kUpdate));
    EXPECT_TRUE(typeOf<Recorder>().hasHook(kOnGui));
}

TEST_F(FrameTest, CreationAndEnableRunAtBuildStartRunsInTheNextFrame) {
    add("a");
    EXPECT_EQ(Recorder::journal(), (Journal{"a.create", "a.enable"}));
    world.step();
    // The journal was not cleared, so entries 0 and 1 are still the create and enable checked
    // above.
    EXPECT_EQ(Recorder::journal()[2], "a.start") << "start runs once, in the first frame after creation";
}

// A component made while another starts starts in the same start step,
// after the one that made it.
TEST_F(FrameTest, CloneMadeInAnotherStartStartsInTheSameFrameAfterIt) {
    class Maker : public Component {
    public:
        static const TypeInfo& typeInfo() {
            static const TypeInfo t = TypeBuilder<Maker>("Maker").build();
            return t;
        }
        void Start() override {
            Recorder::journal().push_back("maker.start");
            GameObject& o = world().createObject("made");
            o.addComponent<Recorder>()->label = "made";
            Recorder::journal().push_back("maker.start-done");
        }
    };
    world.createObject("maker").addComponent<Maker>();
    add("b");
    Recorder::journal().clear();
    world.step();
    const Journal& j = Recorder::journal();
    // Stops the test if lines are missing, since the indexing below would read past the end.
    ASSERT_GE(j.size(), 6u);
    EXPECT_EQ(j[0], "maker.start");
    EXPECT_EQ(j[1], "made.create");
    EXPECT_EQ(j[2], "made.enable");
    EXPECT_EQ(j[3], "maker.start-done");
    EXPECT_EQ(j[4], "b.start") << "starts run in creation order";
    EXPECT_EQ(j[5], "made.start") << "the clone starts in the same frame, after the maker";
}

TEST_F(FrameTest, DisabledComponentStartsWhenFirstEnabled) {
    Recorder& r = add("a");
    r.setEnabled(false);
    world.step();
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "a.start"), 0);
    r.setEnabled(true);
    world.step();
    // A second frame after enabling shows that start is not repeated.
    world.step();
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "a.start"), 1);
}

TEST_F(FrameTest, DeactivatingAParentDisablesChildrenAndStopsUpdates) {
    Recorder& parent = add("p");
    add("c", &parent.gameObject());
    world.step();
    Recorder::journal().clear();
    parent.gameObject().setActive(false);
    // The disable hooks run inside setActive, parent before child, without waiting for a frame.
    EXPECT_EQ(Recorder::journal(), (Journal{"p.disable", "c.disable"}));
    world.step();
    EXPECT_EQ(Recorder::journal().size(), 2u) << "no hooks run on inactive objects";
    parent.gameObject().setActive(true);
    EXPECT_EQ(Recorder::journal().back(), "c.enable");
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
    Recorder& r = add("a");
    world.step();
    Recorder::journal().clear();
    world.time().setFixedDeltaTime(0.02f);
    world.time().setTimeScale(0.5f);
    // The 60 frames of 1/60 s each give 1/120 s of game time, so a fixed step of 0.02 s falls due
    // in only some of them: 0.5 / 0.02 = 25.
    world.advance(1.0);  // 0.5 s of game time: 25 fixed steps
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "a.fixed"), 25);
    // At scale 0 no game time builds up for fixed steps, while updates are counted by frames.
    world.time().setTimeScale(0);
    Recorder::journal().clear();
    world.runFrames(10);
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "a.fixed"), 0);
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "a.update"), 10)
        << "updates run while the game is paused";
    (void)r;
}

}  // namespace
}  // namespace frost::testing
