// The cut scene director's timetable: 45, 55 and 72 s of game time, one
// stage at a time, stretched by a slowed game and held by a paused one.

#include "dialogue/tom_scene_manager.h"
#include "dialogue_fixture.h"

namespace {

// The four stages are plain objects handed to the director before the first step, so a test reads
// the progress of the cut scene from which of them are active.
class DirectorTest : public DialogueTest {
public:
    DirectorTest() {
        director = world.createObject("Cut Scene").addComponent<TomSceneManager>();
        // The order here is the order of the digits in live(): fields[i] receives "Stage i+1", so
        // swapping two entries would make a correct timetable look wrong.
        frost::Ref<frost::GameObject>* fields[] = {&director->zombiesToEnterScene, &director->playerEnter,
                                                   &director->playerHelpFather, &director->playerExit};
        for (int i = 0; i < 4; ++i) {
            stages[i] = &world.createObject("Stage " + std::to_string(i + 1));
            // Off before the first step, so a stage that is on later was switched on by the
            // director or by the test itself.
            stages[i]->setActive(false);
            *fields[i] = stages[i];
        }
    }
    // Which stages are on, as "1000".
    std::string live() const {
        std::string on;
        for (const frost::GameObject* s : stages) on += s->activeSelf() ? '1' : '0';
        return on;
    }
    TomSceneManager* director;
    frost::GameObject* stages[4];
};

TEST_F(DirectorTest, TheStagesComeOnInTurnAt45And55And72SecondsOfGameTime) {
    struct Moment {
        double at;
        const char* live;
    };
    world.step();
    EXPECT_EQ(live(), "1000") << "the first stage is switched on at the start";
    double now = world.time().time();
    // Each change is bracketed 0.1 s before and after, and 200 s shows that the last stage stays.
    // The advance takes a duration, so the loop passes the difference from the previous moment:
    // 45.1 - 44.9 is 0.2 s.
    for (const Moment m : {Moment{44.9, "1000"}, Moment{45.1, "0100"}, Moment{54.9, "0100"}, Moment{55.1, "0010"},
                           Moment{71.9, "0010"}, Moment{72.1, "0001"}, Moment{200, "0001"}}) {
        world.advance(m.at - now);
        now = m.at;
        EXPECT_EQ(live(), m.live) << "at " << m.at << " s";
    }
}

TEST_F(DirectorTest, ASlowedGameStretchesTheTimetableAndAPausedOneHoldsIt) {
    world.step();
    world.time().setTimeScale(0.1f);
    world.advance(449);
    EXPECT_EQ(live(), "1000") << "44.9 s of game time";
    world.time().setTimeScale(0);
    world.advance(600);
    EXPECT_EQ(live(), "1000") << "nothing moves while the game is paused";
    world.time().setTimeScale(0.1f);
    // These 2 s add 0.2 s of game time to the 44.9 before the pause, which crosses 45. Had the 600
    // paused seconds counted, the stage would have changed already.
    world.advance(2);
    EXPECT_EQ(live(), "0100");
}

TEST_F(DirectorTest, AFirstStageAlreadyOnStaysOnAndLaterStagesLeftOnAreNotSwitchedOffAtTheStart) {
    stages[0]->setActive(true);
    stages[2]->setActive(true);
    world.step();
    EXPECT_EQ(live(), "1010");
    world.advance(55.2);
    EXPECT_EQ(live(), "0010") << "switched off in its turn only, when the next one comes";
}

TEST_F(DirectorTest, DeactivatingTheDirectorStopsTheCutSceneWhereItStands) {
    world.step();
    // 46 s lies just past the first change, and the 60 s that follow would carry a running
    // director past both 55 and 72.
    world.advance(46);
    director->gameObject().setActive(false);
    world.advance(60);
    EXPECT_EQ(live(), "0100");
}

}  // namespace
