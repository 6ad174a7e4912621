// The horse's sound: at 10 and 20 seconds of game time, held while the game
// is paused, and begun afresh each time its object is switched on.

#include "world/horse_sound.h"

#include "world_fixture.h"

namespace {

class HorseSoundTest : public ::testing::Test {
protected:
    HorseSoundTest() {
        frost::GameObject& voice = world.createObject("Horse Voice");
        source = voice.addComponent<frost::AudioSource>();
        source->clip = "horse_snort";
        voice.addComponent<HorseSound>()->audioSource = source;
    }
    testing_support::GameWorld world;
    frost::AudioSource* source;
};

TEST_F(HorseSoundTest, TheSoundComesEveryTenSecondsOfGameTimeAndWaitsOutAPause) {
    struct Case {
        double gameSeconds;  // to run on, at the time scale below
        float timeScale;
        int plays;
    };
    for (const Case c : {Case{9.9, 1, 0}, Case{0.2, 1, 1}, Case{9.8, 1, 1}, Case{0.2, 1, 2}, Case{30, 0, 2},
                         Case{9.7, 1, 2}, Case{0.2, 1, 3}}) {
        world.time().setTimeScale(c.timeScale);
        world.advance(c.timeScale > 0 ? c.gameSeconds / c.timeScale : c.gameSeconds);
        EXPECT_EQ(source->playCount, c.plays) << "at " << world.time().time() << " s of game time";
    }
    EXPECT_EQ(source->lastPlayed, "horse_snort");
}

TEST_F(HorseSoundTest, SwitchingTheObjectOffStopsTheRepeatAndOnAgainStartsAFreshOne) {
    world.advance(6);
    source->gameObject().setActive(false);
    world.advance(20);
    EXPECT_EQ(source->playCount, 0);
    source->gameObject().setActive(true);
    world.advance(9.9);
    EXPECT_EQ(source->playCount, 0) << "ten seconds from being switched on";
    world.advance(0.2);
    EXPECT_EQ(source->playCount, 1);
}

}  // namespace
