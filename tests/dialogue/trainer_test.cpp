// The tutorial volume: the pause button's hint at once, the item panel's two
// game seconds later, the overlay, and leaving.

#include "dialogue/trainer.h"
#include "dialogue_fixture.h"

namespace {

// The volume lies at x = 30 and the player reaches it only through walkTo, so each test decides
// when the lesson begins and ends.
class TrainerTest : public DialogueTest {
public:
    TrainerTest() {
        trainer = &volume<Trainer>("Saddle Lesson", {30, 0, 0});
        overlay = &world.createObject("Tutorial Overlay");
        // Hidden first, so finding it active later proves that the volume showed it.
        overlay->setActive(false);
        trainer->CanvasUnder = overlay;
    }
    Trainer* trainer;
    frost::GameObject* overlay;
};

TEST_F(TrainerTest, StayingShowsBothHintsInTurnAndLeavingStopsThemAndRemovesTheVolume) {
    walkTo({30, 0, 0});
    EXPECT_TRUE(hintOn(registry->pauseButton));
    EXPECT_FALSE(hintOn(registry->ItemPanel));
    EXPECT_TRUE(overlay->activeSelf());
    world.time().setTimeScale(0.1f);  // a slowed game stretches the wait
    // At 0.1 these 19 s add 1.9 s of game time, short of the two needed; the 2 s after them bring
    // it to 2.1.
    world.advance(19);
    EXPECT_FALSE(hintOn(registry->ItemPanel)) << "2 s of game time are 20 s of real time at 0.1";
    world.advance(2);
    EXPECT_TRUE(hintOn(registry->ItemPanel));
    // Physics steps come ten times less often in real time at 0.1, so full speed returns before
    // the exit has to be noticed.
    world.time().setTimeScale(1);
    walkTo({0, 0, 0});
    world.step();
    EXPECT_FALSE(hintOn(registry->pauseButton));
    EXPECT_FALSE(hintOn(registry->ItemPanel));
    EXPECT_EQ(named("Saddle Lesson"), 0u);
    EXPECT_TRUE(overlay->activeSelf()) << "the overlay is not this volume's to hide";
}

TEST_F(TrainerTest, LeavingWithinTwoSecondsMeansTheItemPanelsHintNeverStarts) {
    walkTo({30, 0, 0});
    world.advance(1.5);
    walkTo({0, 0, 0});
    // With the 1.5 s before leaving this makes over 4 s, so a wait still running would have shown
    // the hint by now.
    world.advance(3);
    EXPECT_FALSE(hintOn(registry->ItemPanel));
    EXPECT_EQ(named("Saddle Lesson"), 0u);
}

TEST_F(TrainerTest, OnlyThePlayerSetsItOff) {
    frost::GameObject& horse = world.createObject("Horse");
    horse.setTag("Horse");
    // With a body and a collider the horse can touch the volume as the player does, which leaves
    // the tag as the reason it is ignored.
    horse.addComponent<frost::Rigidbody>()->isKinematic = true;
    horse.addComponent<frost::SphereCollider>();
    horse.setPosition({30, 0, 0});
    world.advance(3);
    EXPECT_FALSE(hintOn(registry->pauseButton));
    EXPECT_FALSE(overlay->activeSelf());
    // Leaving is tested too: an exit by the horse must not remove the volume, as the player's exit
    // does.
    horse.setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(named("Saddle Lesson"), 1u);
}

}  // namespace
