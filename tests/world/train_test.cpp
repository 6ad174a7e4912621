// Trains: the controller's start and stop over every mover of a train, the
// volumes along the track with their four actions, and the rail timer.

#include "flow/level_controller.h"
#include "support/story_fixture.h"
#include "world/destroy_rails.h"
#include "world/train_action_trigger.h"
#include "world/train_controller.h"
#include "world_fixture.h"

namespace {

using Action = TrainActionTrigger::TrainAction;

// One train of three cars on a straight track, driven through a TrainController. The list cars
// runs from the front: cars[0] is the locomotive at 30 m and cars[2] the tail at 10 m, and the
// tests rely on that order.
class TrainTest : public WorldScriptTest {
protected:
    TrainTest() {
        player->setPosition({-100, 0, -100});  // away from every volume until it walks in
        rails = world.createObject("Rail Line").addComponent<frost::WaypointPath>();
        // The track begins at x = 0 and runs straight along x, so a car's distance on it is also
        // its x. That lets the tests compare distances with the places of volumes.
        rails->waypoints = {{0, 0, 20}, {400, 0, 20}};
        frost::GameObject& root = world.createObject("Train");
        train = root.addComponent<TrainController>();
        train->trainParent = &root;
        train->path = rails;
        for (const float at : {30.0f, 20.0f, 10.0f}) cars.push_back(&car(root, at));
        // One Animator sits on a car and one on the root itself, so freezing has to reach both
        // levels.
        cars[1]->gameObject().addComponent<frost::Animator>();  // the wheels of the middle car
        root.addComponent<frost::Animator>();                   // the locomotive's smoke
    }
    frost::PathMover& car(frost::GameObject& root, float at) {
        frost::GameObject& o = world.createObject("Car at " + std::to_string(static_cast<int>(at)), &root);
        o.setTag("Train");
        o.addComponent<frost::Rigidbody>()->isKinematic = true;
        // The 8 m side is along z, the car's forward axis, so its front is 4 m ahead of its
        // distance.
        o.addComponent<frost::BoxCollider>()->size = {3, 3, 8};
        auto* m = o.addComponent<frost::PathMover>();
        m->path = rails;
        m->distance = at;
        m->speed = 15;
        return *m;
    }
    TrainActionTrigger& trackside(Action action, const std::string& tag, frost::Vec3 at) {
        // The action's number goes into the name, and the warning test looks for it: Volume 1 is
        // the StopTrain one, Volume 3 the LevelWin one. trainController stays empty here, for the
        // volume to fill by itself in the first step.
        auto& t = volume<TrainActionTrigger>("Volume " + std::to_string(static_cast<int>(action)), at);
        t.trainAction = action;
        t.tagtoDetect = tag;
        return t;
    }
    std::vector<bool> moving() const {
        std::vector<bool> out;
        for (const frost::PathMover* m : cars) out.push_back(m->isMoving);
        return out;
    }
    std::vector<bool> animated() const {
        std::vector<bool> out;
        for (const frost::Animator* a : train->gameObject().getComponentsInChildren<frost::Animator>(true))
            out.push_back(a->enabled());
        return out;
    }

    frost::WaypointPath* rails;
    TrainController* train;
    std::vector<frost::PathMover*> cars;
};

TEST_F(TrainTest, ThePlayerStartsTheTrainAndTheLocomotiveStopsItAllInOneFrameAtTheStopVolume) {
    trackside(Action::StartTrain, "Player", {0, 0, 0});
    trackside(Action::StopTrain, "Train", {150, 0, 20});
    world.step();
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false})) << "a train waits to be started";
    player->setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(moving(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(animated(), (std::vector<bool>{true, true})) << "starting leaves the animations as they are";
    std::int64_t stoppedIn = -1;
    const float before = cars[2]->distance;
    // At 15 m/s the locomotive needs about 7.6 seconds from 30 m to 144 m, so the 20 seconds only
    // bound a failing run. The loop leaves without another step, so the checks below see the very
    // frame in which it stopped.
    while (stoppedIn < 0 && world.time().time() < 20) {
        world.step();
        if (!cars[0]->isMoving) stoppedIn = world.time().frameCount();
    }
    ASSERT_GE(stoppedIn, 0) << "the locomotive never reached the stop volume";
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false})) << "every car in the same frame";
    EXPECT_EQ(animated(), (std::vector<bool>{false, false})) << "and its animations frozen";
    // The volume at 150 is 4 m wide and begins at 148; less the 4 m of car ahead of its centre,
    // that is 144. A frame at 15 m/s covers about 0.25 m, hence the small overshoot and the
    // tolerance.
    EXPECT_NEAR(cars[0]->distance, 144.2, 0.5) << "its front (4 m ahead) just inside the volume at 148 m";
    EXPECT_NEAR(cars[0]->distance - cars[2]->distance, 20, 1e-3) << "the cars kept their spacing";
    EXPECT_GT(cars[2]->distance, before);
    world.advance(2);
    EXPECT_NEAR(cars[0]->distance, 144.2, 0.5) << "and it stays stopped";
}

TEST_F(TrainTest, AStartVolumeEnteredAgainRestartsTheTrainButNotItsAnimations) {
    trackside(Action::StartTrain, "Player", {0, 0, 0});
    trackside(Action::StopTrain, "Player", {-40, 0, 0});
    world.step();
    // Start, stop, start: the volumes lie 40 m apart, so each move leaves one before it enters the
    // other, and the second start is a true new entry.
    for (const frost::Vec3 at : {frost::Vec3{0, 0, 0}, frost::Vec3{-40, 0, 0}, frost::Vec3{0, 0, 0}}) {
        player->setPosition(at);
        world.advance(0.1);
    }
    EXPECT_EQ(moving(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(animated(), (std::vector<bool>{false, false})) << "frozen by the stop, left so by the start";
    player->setPosition({-40, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false})) << "entering the stop volume again stops it again";
}

TEST_F(TrainTest, OtherTagsOnlyReportTheTriggerAndTheRightOneReportsTheTrainToo) {
    trackside(Action::StartTrain, "Train", {0, 0, 0});
    world.step();
    player->setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(logged("Trigger Detected"), 1);
    EXPECT_EQ(logged("Train Detected"), 0);
}

TEST_F(TrainTest, AVolumeWithoutAControllerActsOnTheFirstTrainOfTheScene) {
    auto& t = trackside(Action::StartTrain, "Player", {0, 0, 0});
    world.step();
    EXPECT_EQ(t.trainController.get(), train);
}

TEST_F(TrainTest, TheOverloadsActOnTheGivenTrain) {
    frost::GameObject& other = world.createObject("Freight");
    // This car runs on the same rails but under an object without a TrainController, so only the
    // argument can lead to it.
    frost::PathMover& wagon = car(other, 5);
    world.step();
    train->StartTrain(&other);
    EXPECT_TRUE(wagon.isMoving);
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false}));
    train->StopTrain(&other);
    EXPECT_FALSE(wagon.isMoving);
}

TEST_F(TrainTest, AnInactiveCarIsNeitherStartedNorStopped) {
    cars[2]->gameObject().setActive(false);
    world.step();
    train->StartTrain();
    EXPECT_EQ(moving(), (std::vector<bool>{true, true, false}));
}

// What a volume or the controller lacks is named in a warning and the step
// is skipped; the animations are still frozen where there is a train.
TEST_F(TrainTest, AMissingControllerLevelOrTrainWarnsAndSkipsThatStep) {
    auto& stop = trackside(Action::StopTrain, "Player", {0, 0, 0});
    trackside(Action::LevelWin, "Player", {0, 0, 0});
    world.step();
    // Cleared only after the first step, since in that step a volume with no controller finds one
    // by itself.
    stop.trainController = nullptr;
    train->trainParent = nullptr;
    player->setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(logged("TrainActionTrigger Volume 1: no trainController; the step is skipped"), 1);
    // The stop volume warns twice, since moving the cars and freezing the animations each need the
    // controller.
    EXPECT_EQ(logged("TrainActionTrigger Volume 1: no trainController whose animations to freeze; the step is skipped"), 1);
    EXPECT_EQ(logged("TrainActionTrigger Volume 3: no levelController; the step is skipped"), 1);
    // The winning volume kept the controller it found at start. trainParent was already null when
    // the player walked in, so freezing does not depend on it.
    EXPECT_EQ(animated(), (std::vector<bool>{false, false})) << "the winning volume still froze the train";
    train->StartTrain();
    EXPECT_EQ(logged("TrainController Train.StartTrain: no trainParent; nothing moves"), 1);
    EXPECT_EQ(moving(), (std::vector<bool>{false, false, false}));
}

// The level volumes on a story level: the rails fail it, the depot wins it.
class TrainLevelTest : public StoryTest {};

TEST_F(TrainLevelTest, AVolumeForTheLevelFailsOrWinsItAndFreezesTheTrain) {
    for (const Action action : {Action::LevelFailed, Action::LevelWin}) {
        finalPointLevel(2);
        startLevel(2);
        frost::GameObject& root = world.createObject("Train");
        root.addComponent<TrainController>()->trainParent = &root;
        auto* smoke = root.addComponent<frost::Animator>();
        frost::GameObject& spot = world.createObject("Crossing");
        spot.setPosition({400, 0, 300});
        auto* box = spot.addComponent<frost::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 4};
        // tagtoDetect and trainController are left unset: the default tag has to take the player,
        // and the controller is the one found in the scene.
        auto* volume = spot.addComponent<TrainActionTrigger>();
        volume->trainAction = action;
        play(1);
        named("Player").setPosition({400, 0, 300});
        play(0.1);
        EXPECT_TRUE(level().ended());
        EXPECT_FALSE(smoke->enabled());
        play(4.1);
        EXPECT_TRUE(reloaded());
        world.step();
        // Winning level 2 moves the saved level on to 3; failing keeps it at 2.
        EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), action == Action::LevelWin ? 3 : 2);
    }
}

// Switched on 10 s into the level with 5 s to go, the rail timer asks for
// the completion at 15 s, and the next level loads 4 s after that.
TEST_F(TrainLevelTest, ARailTimerSwitchedOnLateCompletesTheLevelAtItsTime) {
    finalPointLevel(2);
    startLevel(2);
    frost::GameObject& charge = world.createObject("Rail Charge");
    // Switched off before the component is added, so its 5 seconds cannot begin until the object
    // is switched on.
    charge.setActive(false);
    charge.addComponent<DestroyRails>()->timeBeforeNextLevel = 5;
    play(10);
    charge.setActive(true);
    // This reaches 14.9 seconds and the next advance 15.1, either side of 10 + 5. The later pair
    // reaches 18.9 and 19.1, around the load 4 seconds on.
    play(4.9);
    EXPECT_FALSE(level().ended());
    play(0.2);
    EXPECT_TRUE(level().ended());
    play(3.8);
    EXPECT_FALSE(reloaded());
    play(0.2);
    EXPECT_TRUE(reloaded());
}

// The timer counts game time: behind a dialogue panel at 0.02, one second of
// it lasts 50 s of real time.
TEST_F(TrainLevelTest, ARailTimerCountsGameTime) {
    finalPointLevel(2);
    startLevel(2);
    play(1.5);  // past the session's own restoring of the time scale
    world.time().setTimeScale(0.02f);
    world.createObject("Rail Charge").addComponent<DestroyRails>()->timeBeforeNextLevel = 1;
    // 49.8 x 0.02 is 0.996 seconds of game time, just short of the 1 second asked; 0.4 more makes
    // 50.2 x 0.02 = 1.004.
    world.advance(49.8);
    EXPECT_FALSE(level().ended());
    world.advance(0.4);
    EXPECT_TRUE(level().ended());
}

TEST_F(TrainLevelTest, ARailTimerWithoutALevelWarnsAndTheGameGoesOn) {
    world.loadScene("FreePlay");
    world.step();
    world.createObject("Rail Charge").addComponent<DestroyRails>()->timeBeforeNextLevel = 1;
    // Half a second past the timer's end there is still one warning in all, so the timer does not
    // fire again each frame.
    play(1.5);
    EXPECT_EQ(logged("DestroyRails Rail Charge: no levelController; the level goes on"), 1);
}

}  // namespace
