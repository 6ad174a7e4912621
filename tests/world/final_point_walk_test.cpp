// Every story level won at its final point is won by walking onto it: the
// player is steered in by the stick from 45 m out, as a person playing does,
// and where the point waits for it the companion comes in at a walking pace
// beside them, moved in the fixed step so that the trigger sees every place
// on the way; both stop a metre short of the point's middle, well inside its
// 6 m box. The destination marker shrinks as they close in; the point's
// trigger must not shrink with it.

#include <string>
#include <vector>

#include "kits/locomotion.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "support/case_name.h"
#include "support/story_fixture.h"
#include "world/level_triggers.h"

namespace {

constexpr float kStartMetres = 45;
constexpr float kStepMetres = 0.25f;  // a fixed step's walk; no frame holds two steps at a time scale of 1
constexpr float kShortOfTheMiddleMetres = 1;

// Walks its object to a point, one step a fixed step, and stays there.
class Walker : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Walker>("TestWalker").build();
        return type;
    }
    frost::Vec3 to;
    void FixedUpdate() override {
        gameObject().setPosition(frost::moveTowards(gameObject().position(), to, kStepMetres));
    }
};

// Holds the stick toward a point as the main camera sees the ground, and lets
// it go a metre short of it.
class Steerer : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Steerer>("TestSteerer").build();
        return type;
    }
    frost::Vec3 to;
    void FixedUpdate() override {
        frost::Vec3 way = to - gameObject().position();
        way.y = 0;
        const bool there = way.length() <= kShortOfTheMiddleMetres;
        way = frost::normalized(way);
        const frost::Vec3 ahead = kits::cameraAhead(world());
        const frost::Vec3 right{ahead.z, 0, -ahead.x};
        frost::Input& input = frost::Input::of(world());
        input.setAxis("Horizontal", there ? 0 : way.x * right.x + way.z * right.z);
        input.setAxis("Vertical", there ? 0 : way.x * ahead.x + way.z * ahead.z);
    }
};

struct Level {
    const char* what;
    int index;  // from 0
};

class FinalPointWalkTest : public StoryTest, public ::testing::WithParamInterface<Level> {
protected:
    // Sets `walker` down 45 m from the point, on the side it came from; the
    // way onto it, a metre short of its middle.
    static frost::Vec3 setOut(frost::GameObject& walker, const frost::GameObject& point) {
        frost::Vec3 away = walker.position() - point.position();
        away.y = 0;
        away = frost::normalized(away);
        walker.setPosition(point.position() + away * kStartMetres);
        return point.position() + away * kShortOfTheMiddleMetres;
    }
    // The point of the level that runs.
    FinalPointAndOtherConditions& finalPoint() { return *world.findObjectOfType<FinalPointAndOtherConditions>(); }
};

TEST_P(FinalPointWalkTest, WalkingOntoTheFinalPointCompletesTheLevel) {
    const int index = GetParam().index;
    ASSERT_TRUE(levelTemplate(index).dependOnFinalPointArrival);
    startLevel(index);
    frost::GameObject& point = finalPoint().gameObject();
    frost::GameObject& walker = player().gameObject();
    walker.addComponent<Steerer>()->to = setOut(walker, point);
    if (finalPoint().horseCondition)
        for (frost::GameObject* companion : world.findObjectsWithTag("CompanionAI"))
            companion->addComponent<Walker>()->to = setOut(*companion, point);
    // A walk of 45 m takes nine seconds at a run; a minute is the point never reached.
    for (int second = 0; second < 60 && !level().ended(); ++second) play(1);
    EXPECT_TRUE(level().ended()) << "the final point was never reached; the player stopped at "
                                 << walker.position().x << ", " << walker.position().z;
    // The completion's wait counts game time, which a dialogue at the point slows.
    for (int second = 0; second < 120 && !reloaded(); ++second) play(1);
    const bool last = index == 19;
    EXPECT_EQ(world.activeSceneName(), last ? "MainMenu" : "GamePlay");
    EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), last ? 0 : index + 1);
}

INSTANTIATE_TEST_SUITE_P(Story, FinalPointWalkTest,
                         ::testing::Values(Level{"level 1", 0}, Level{"level 5", 4}, Level{"level 11", 10},
                                           Level{"level 20", 19}),
                         testing_support::CaseNamedByWhat());

// A level built later with a final point is walked too.
TEST_F(StoryTest, TheWalksCoverEveryLevelWonAtItsFinalPoint) {
    std::vector<int> finalPointLevels;
    for (int index = 0; index < 20; ++index)
        if (levelTemplate(index).dependOnFinalPointArrival) finalPointLevels.push_back(index);
    EXPECT_EQ(finalPointLevels, (std::vector<int>{0, 4, 10, 19}));
}

}  // namespace
