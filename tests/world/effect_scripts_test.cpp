// The effect scripts: a volume that replays its effect on the Space key
// while something is inside, the camera switch's three presses, and the six
// effects shown in turn by the "Next" button.

#include "world/effect_play_volume.h"
#include "world/fx.h"
#include "world/gun_cam_controller.h"
#include "world_fixture.h"

namespace {

class EffectVolumeTest : public WorldScriptTest {
protected:
    // The effect lasts 2 seconds, so the tests' waits of 3 seconds always see it finished. The
    // step lets the scripts start before a test presses a key.
    EffectVolumeTest() {
        effect = &volume<effectPlayVolume>("Campfire", {20, 0, 0});
        sparks = world.createObject("Campfire Sparks").addComponent<frost::ParticleSystem>();
        sparks->duration = 2;
        effect->effectToPlay = sparks;
        world.step();
    }
    // The key is released and the world stepped again so that the next call counts as a new press
    // and not as a key still held.
    void pressSpace() {
        frost::Input::of(world).press("Space");
        world.step();
        frost::Input::of(world).release("Space");
        world.step();
    }
    effectPlayVolume* effect;
    frost::ParticleSystem* sparks;
};

TEST_F(EffectVolumeTest, SpaceReplaysTheEffectOnlyWhileSomethingIsInside) {
    pressSpace();
    EXPECT_EQ(sparks->playCount, 0) << "nothing inside";
    player->setPosition({20, 0, 0});
    world.step();
    EXPECT_TRUE(effect->armed);
    pressSpace();
    EXPECT_TRUE(sparks->isPlaying);
    EXPECT_EQ(sparks->playCount, 1);
    // This press comes while the effect still plays. It adds a clear but nothing to playCount,
    // which is why the count is 2 and not 3 after the third press inside.
    pressSpace();
    EXPECT_EQ(sparks->clearCount, 1) << "a playing effect is cleared before it is played";
    world.advance(3);
    pressSpace();
    EXPECT_EQ(sparks->playCount, 2) << "a finished effect plays again";
    EXPECT_EQ(sparks->clearCount, 1);
    player->setPosition({0, 0, 0});
    world.step();
    EXPECT_FALSE(effect->armed);
    // Waiting until the effect has ended makes the last check count: a press that still worked
    // would now raise playCount to 3.
    world.advance(3);
    pressSpace();
    EXPECT_EQ(sparks->playCount, 2);
}

TEST(GunCamControllerTest, ThreeTogglesFromBothOffLeaveBothCamerasOn) {
    testing_support::GameWorld world;
    frost::GameObject& shooting = world.createObject("Shooting Camera");
    frost::GameObject& simple = world.createObject("Simple Camera");
    shooting.setActive(false);
    simple.setActive(false);
    auto* cameras = world.createObject("Gun Cameras").addComponent<gunCamController>();
    cameras->camshoot = &shooting;
    cameras->camsimple = &simple;
    struct Case {
        bool shootingOn, simpleOn;
    };
    // The cases are one sequence, each starting from the state the last one left: shooting camera
    // only, simple camera only, then both. The third toggle does not return to both off.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        cameras->camTrigger("Aim");
        EXPECT_EQ(shooting.activeSelf(), c.shootingOn);
        EXPECT_EQ(simple.activeSelf(), c.simpleOn);
    }
}

class FXTest : public ::testing::Test {
protected:
    // All six effects start hidden, so the one shown after the first step was switched on by the
    // script. `effects` keeps the same order as the script's own list, so an index means the same
    // effect in both.
    FXTest() {
        auto* shows = world.createObject("FX").addComponent<FX>();
        for (int i = 0; i < 6; ++i) {
            frost::GameObject& e = world.createObject("Effect " + std::to_string(i));
            e.setActive(false);
            shows->fx.emplace_back(&e);
            effects.push_back(&e);
        }
        world.step();
    }
    // A tap on the "Next" button, 20 pixels in from the screen's top-left corner.
    void next() {
        frost::Input& input = frost::Input::of(world);
        // Screen y counts up from the bottom edge, so 20 pixels below the top is the height minus
        // 20.
        input.movePointer({20, static_cast<float>(frost::Display::of(world).renderSize().height) - 20});
        input.pressPointer();
        input.releasePointer();
        world.step();
    }
    int shown() const {
        // Gives -1 when no effect is shown, its index when exactly one is, and 99 when there are
        // more. With 2 and 3 both active, `which` becomes 2 and then 99, so an effect left on
        // fails the comparison.
        int which = -1;
        for (int i = 0; i < 6; ++i)
            if (effects[static_cast<std::size_t>(i)]->activeSelf()) which = which < 0 ? i : 99;
        return which;
    }
    testing_support::GameWorld world;
    std::vector<frost::GameObject*> effects;
};

TEST_F(FXTest, NextShowsTheEffectsInTurnAndTheSixthPressWrapsToTheFirst) {
    EXPECT_EQ(shown(), 0) << "the first at start";
    // Five presses go from index 0 to index 5, the last effect, so the press after the loop is the
    // one that has to wrap.
    for (int press = 1; press <= 5; ++press) {
        next();
        EXPECT_EQ(shown(), press) << "one effect at a time";
    }
    next();
    EXPECT_EQ(shown(), 0) << "the sixth press shows the first again and hides the sixth";
    // One more press shows that the turn goes on as before after wrapping.
    next();
    EXPECT_EQ(shown(), 1);
}

}  // namespace
