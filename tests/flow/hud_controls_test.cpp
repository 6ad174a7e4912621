// The HUD's controls: the camera-mode toggle and the horse, the sensitivity
// sliders, the button animations, the grenade label, the first-time pointer
// and the panels' refreshers and time-scale resets.

#include "flow/game_play_hud.h"

#include "flow/hud_panel_refreshers.h"
#include "flow/player_references.h"
#include "flow/time_scale_resetter.h"
#include "kits/horse_controller.h"
#include "kits/inventory_item_collection.h"
#include "kits/third_person_camera.h"
#include "platform/store/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "progress/constants.h"
#include "support/story_fixture.h"

namespace {

// Drives the game-play scene as a player would, by pressing named buttons, moving sliders and
// showing panels, and checks what reaches the HUD, the camera, the horse and the stored
// preferences. The tests begin in level 0, set up as a final-point level. Whether the player is
// riding decides what the camera toggle does, so mount() comes before the checks of auto mode. A
// slider's value goes to both the preferences and the camera, and it comes back from the
// preferences when the settings panel is shown.
class HudControlsTest : public StoryTest {
protected:
    void SetUp() override {
        finalPointLevel(0);
        startLevel(0);
    }
    kits::ThirdPersonCamera& camera() { return *named("Main Camera").getComponent<kits::ThirdPersonCamera>(); }
    kits::HorseController& horse() { return *named("Horse").getComponent<kits::HorseController>(); }
    void press(const std::string& button) { named(button).getComponent<frost::Button>()->Press(); }
    // The player is moved to the horse first, because the horse refuses a rider who stands too far
    // away. The button is a toggle, so calling this while riding lets the rider down.
    void mount() {
        player().gameObject().setPosition(horse().gameObject().position());
        press("MountButton");
    }
    // The default of -1 tells a missing key from a stored 0, which stands for swipe mode.
    int camMode() { return prefs(world).getInt(Constants::CamMode, -1); }
    frost::Slider& slider(const char* name) { return *named(name).getComponent<frost::Slider>(); }
};

TEST_F(HudControlsTest, OnFootTheToggleShowsTheWarningForOneAndAHalfSecondsOfGameTime) {
    play(1.1);  // the session's own reset of the time scale is over
    // At half speed the 1.5 s of game time last 3 s of play: 2.9 s give 1.45 s and the panel still
    // shows, 3.1 s give 1.55 s and it is gone.
    world.time().setTimeScale(0.5f);
    press("CameraModeButton");
    EXPECT_TRUE(hud().autoModeWarningPanel->activeSelf());
    play(2.9);  // 1.45 s of game time
    EXPECT_TRUE(hud().autoModeWarningPanel->activeSelf());
    play(0.2);
    EXPECT_FALSE(hud().autoModeWarningPanel->activeSelf());
    EXPECT_FALSE(camera().lockCamera);
    EXPECT_EQ(camMode(), 0);
    EXPECT_TRUE(hud().SwipeMode->gameObject().activeSelf());
}

TEST_F(HudControlsTest, OnHorsebackTheToggleSwitchesToAutoModeAndTwoTogglesReturnToSwipeMode) {
    mount();
    ASSERT_TRUE(hud().isHorseMounted);
    press("CameraModeButton");
    EXPECT_TRUE(camera().lockCamera);
    EXPECT_EQ(camera().rotationSmoothing, 1);
    EXPECT_EQ(camMode(), 1);
    EXPECT_TRUE(hud().AutoMode->gameObject().activeSelf());
    EXPECT_FALSE(hud().SwipeMode->gameObject().activeSelf());
    press("CameraModeButton");
    EXPECT_FALSE(camera().lockCamera);
    EXPECT_EQ(camera().rotationSmoothing, 6);
    EXPECT_EQ(camMode(), 0);
    EXPECT_FALSE(hud().AutoMode->gameObject().activeSelf());
    EXPECT_FALSE(hud().autoModeWarningPanel->activeSelf());
}

// Leaving the horse changes the flag and the target only: the mode stays
// until the next scene, and on foot the toggle refuses.
TEST_F(HudControlsTest, MountingAndLeavingSwitchTheFlagAndTheCamerasTargetOncePerChange) {
    // The jump button's animator serves as a counter here: the binding calls its SetTrigger with
    // "changed" whenever the horse raises one of the two events, and triggers() keeps the list.
    frost::Animator& counter = *named("JumpButton").getComponent<frost::Animator>();
    frost::Binding count{&named("JumpButton"), &frost::typeOf<frost::Animator>(),
                         frost::typeOf<frost::Animator>().operation("SetTrigger", frost::Argument{std::string()}),
                         std::string("changed")};
    horse().onMount.add(count);
    horse().onDismount.add(count);
    mount();
    mount();  // the button again lets the rider down
    // The rider is already down, so this raises nothing. The first Mount below raises the third
    // event, and the second Mount finds the same rider in place and adds none.
    horse().Dismount();
    horse().Mount(&player().gameObject());
    horse().Mount(&player().gameObject());
    EXPECT_EQ(counter.triggers().size(), 3u) << "mount, dismount, mount: a repeated request raises nothing";
    EXPECT_TRUE(hud().isHorseMounted);
    EXPECT_EQ(camera().mainTarget.get(), &named("HorseCamPoint"));
    press("CameraModeButton");
    press("MountButton");
    EXPECT_FALSE(hud().isHorseMounted);
    EXPECT_EQ(camera().mainTarget.get(), &player().gameObject());
    EXPECT_TRUE(camera().lockCamera) << "auto mode stays after leaving the horse";
    press("CameraModeButton");
    EXPECT_TRUE(camera().lockCamera);
    EXPECT_EQ(camMode(), 1);
}

TEST_F(HudControlsTest, TheHorseCarriesItsRiderAndRefusesOneTooFarAway) {
    player().gameObject().setPosition(horse().gameObject().position() + frost::Vec3{10, 0, 0});
    press("MountButton");
    EXPECT_FALSE(hud().isHorseMounted);
    EXPECT_EQ(logged("stands too far away"), 1);
    mount();
    // Only the rider is moved here. The horse takes over the position during the next frame, so
    // the step is needed before the comparison.
    player().gameObject().setPosition({40, 0, 12});
    world.step();
    EXPECT_EQ(horse().gameObject().position(), (frost::Vec3{40, 0, 12}));
}

TEST_F(HudControlsTest, AMissingHorseCameraPointIsNamedAndTheRideGoesOn) {
    // The reference is cleared before mounting, because the camera's new target is looked up at
    // that moment. The player was the target before and so remains it.
    world.findObjectOfType<PlayerReferences>()->horseFollowForCam = nullptr;
    mount();
    EXPECT_TRUE(hud().isHorseMounted);
    EXPECT_EQ(camera().mainTarget.get(), &player().gameObject());
    EXPECT_EQ(logged("PlayerReferences.horseFollowForCam is empty; the camera keeps its target"), 1);
}

TEST_F(HudControlsTest, TheSettingsPanelShowsTheStoredSensitivitiesTwoOnAFreshStore) {
    // Both sliders are moved away from 2 first, so that the 2 found afterwards can only come from
    // showing the panel.
    slider("HorizontalSensitivity").value = slider("VerticalSensitivity").value = 4;
    named("SettingsPanel").setActive(true);
    EXPECT_EQ(slider("HorizontalSensitivity").value, 2);
    EXPECT_EQ(slider("VerticalSensitivity").value, 2);
    named("SettingsPanel").setActive(false);
    // The values change while the panel is hidden. The sliders pick them up when it is shown
    // again.
    prefs(world).setFloat(Constants::CamSensitivityHorizontal, 3.5f);
    prefs(world).setFloat(Constants::CamSensitivityVertical, 1.25f);
    named("SettingsPanel").setActive(true);
    EXPECT_EQ(slider("HorizontalSensitivity").value, 3.5f);
    EXPECT_EQ(slider("VerticalSensitivity").value, 1.25f);
}

TEST_F(HudControlsTest, MovingASliderStoresTheFloatAndSetsTheCamerasSensitivity) {
    // The default of 2 is not written to the store by itself; the key appears once the slider
    // moves.
    EXPECT_FALSE(prefs(world).hasKey(Constants::CamSensitivityHorizontal));
    slider("HorizontalSensitivity").SetValue(3.5f);
    EXPECT_EQ(prefs(world).value(Constants::CamSensitivityHorizontal), frost::PrefValue(3.5f));
    EXPECT_EQ(camera().sensitivityHorizontal, 3.5f);
    EXPECT_EQ(camera().sensitivityVertical, 2) << "the other slider's setting is untouched";
    slider("VerticalSensitivity").SetValue(0.75f);
    EXPECT_EQ(prefs(world).value(Constants::CamSensitivityVertical), frost::PrefValue(0.75f));
    EXPECT_EQ(camera().sensitivityVertical, 0.75f);
}

TEST_F(HudControlsTest, EachAnimationOperationFiresAnimateOnItsButton) {
    struct Case {
        void (GamePlayHud::*animate)();
        const char* button;
        // Null where the item collection has no matching operation, as for the jump button.
        void (kits::InventoryItemCollection::*fromTheItems)();
    };
    using H = GamePlayHud;
    using C = kits::InventoryItemCollection;
    auto& items = *named("ItemPanel").getComponent<C>();
    for (const Case& c : {Case{&H::AnimateJumpButton, "JumpButton", nullptr},
                          Case{&H::AnimateInventoryButton, "InventoryButton", &C::AnimateInventoryButton},
                          Case{&H::AnimateAttackRButton, "AttackRightButton", &C::AnimateAttackRButton},
                          Case{&H::AnimateAttackLButton, "AttackLeftButton", &C::AnimateAttackLButton},
                          Case{&H::AnimateBuyButton, "BuyButton", &C::AnimateBuyButton},
                          Case{&H::AnimateDefenceButton, "DefenceButton", &C::AnimateDefenceButton}}) {
        // This refers to the animator's own list, so the triggers fired by the calls below show up
        // in it. Each case has a button of its own, so counts from earlier cases do not add up.
        const auto& fired = named(c.button).getComponent<frost::Animator>()->triggers();
        (hud().*c.animate)();
        if (c.fromTheItems) (items.*c.fromTheItems)();
        // Where both the HUD and the item collection have the operation, the two calls reach the
        // same button and leave two entries. The jump button gets one.
        EXPECT_EQ(fired, std::vector<std::string>(c.fromTheItems ? 2 : 1, "animate")) << c.button;
    }
    press("MountButton");  // the mount button has no operation of its own
    EXPECT_EQ(named("MountButton").getComponent<frost::Animator>()->triggers(), std::vector<std::string>{"animate"});
}

TEST_F(HudControlsTest, TheGrenadeLabelFollowsTheGrenadeCount) {
    // The setter raises the event that the label listens to, so no refresh has to be asked for.
    player().SetThrowableCount(7);
    EXPECT_EQ(named("GrenadeCount").getComponent<frost::TextLabel>()->text, "7");
    player().throwableCount = 9;  // set behind the controller's back: no event
    EXPECT_EQ(named("GrenadeCount").getComponent<frost::TextLabel>()->text, "7");
    // Reads the count afresh, which brings the label up to date after a direct write to the field.
    hud().GernadeUpdate();
    EXPECT_EQ(named("GrenadeCount").getComponent<frost::TextLabel>()->text, "9");
}

TEST_F(HudControlsTest, ThePointerGoesAtTheFirstTouchAndIsStoredOnlyOnce) {
    struct Case {
        int stored, after;
    };
    // Only a stored 0 is raised to 1. A value that is already set, such as 5, must come through
    // unchanged.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 5}}) {
        prefs(world).setInt(Constants::FirstTimePlay, c.stored);
        // The pointer is shown again in each round, otherwise the later rounds would pass without
        // anything hiding it.
        hud().PointingError->setActive(true);
        hud().CheckFirstTimeOrNot();
        EXPECT_FALSE(hud().PointingError->activeSelf());
        EXPECT_EQ(prefs(world).getInt(Constants::FirstTimePlay, -1), c.after) << "stored " << c.stored;
    }
    // This writes a different key from the one checked in the loop: isFirstTime becomes 0.
    hud().SetFirstTimeCounter();
    EXPECT_EQ(prefs(world).value(Constants::isFirstTime), frost::PrefValue(0));
}

TEST_F(HudControlsTest, ThePauseMenuRefreshesItsStatisticsEachTimeItIsShown) {
    prefs(world).setInt(Constants::TotalKills, 12);
    press("PauseButton");
    EXPECT_EQ(hud().totalKills->text, "12");
    press("ResumeButton");
    prefs(world).setInt(Constants::TotalKills, 15);
    // The menu is shown directly here and not through its button, which proves that the refresh
    // hangs on the panel being shown.
    named("PauseMenu").setActive(true);
    EXPECT_EQ(hud().totalKills->text, "15");
}

TEST_F(HudControlsTest, APanelResetsTheTimeScaleWhenShownOrHiddenAsItsFlagsSay) {
    struct Case {
        bool whenEnabled, whenDisabled;
    };
    auto& resetter = *named("RateUsPanel").addComponent<TimeScaleResetter>();
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
        resetter.resetWhenEnabled = c.whenEnabled;
        resetter.resetWhenDisabled = c.whenDisabled;
        // Time stands still before the panel is shown, so a scale of 1 afterwards can only come
        // from the resetter.
        world.time().setTimeScale(0);
        named("RateUsPanel").setActive(true);
        EXPECT_EQ(world.time().timeScale(), c.whenEnabled ? 1 : 0);
        // Stopped again, because the reset on showing may already have set the scale to 1 and
        // would hide a missing reset on hiding.
        world.time().setTimeScale(0);
        named("RateUsPanel").setActive(false);
        EXPECT_EQ(world.time().timeScale(), c.whenDisabled ? 1 : 0);
    }
}

}  // namespace
