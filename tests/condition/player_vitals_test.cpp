// Hunger and thirst: ticks, bands, health costs, recovery, the display bars.

#include "condition/player_vitals.h"

#include <gtest/gtest.h>

#include "game/game_types.h"
#include "kits/player_display.h"
#include "platform/core/world.h"
#include "support/game_content.h"
#include "platform/store/storage.h"

namespace {

using namespace PlayerVitalsNameSpace;

// Runs a player's hunger and thirst on simulated time and checks what the ticks, the level checks,
// the recoveries and the health effects leave behind. The fixture puts the vitals and the
// controller that holds the health on one object, sets round figures for intervals and costs, then
// steps once so that both vitals start full with their ticks under way. The tests then advance the
// clock or call the vitals directly; a recovered value reaches the level and the flag only at the
// next check, which a tick also makes.
class VitalsTest : public ::testing::Test {
protected:
    VitalsTest() {
        frost::GameObject& p = world.createObject("Player");
        controller = p.addComponent<kits::PlayerController>();
        vitals = p.addComponent<PlayerVitals>();
        // With these figures hunger loses 10 each second and thirst 10 every two; they are set
        // before the step, which starts both sequences.
        vitals->hungerDepletionRate = 1;
        vitals->hungerDepletionValue = 10;
        vitals->thirstDepletionRate = 2;
        vitals->thirstDepletionValue = 10;
        vitals->healthDepletionRate = 8;
        world.step();  // start: both full, both sequences begin
    }
    testing_support::GameWorld world;
    kits::PlayerController* controller;
    PlayerVitals* vitals;
};

TEST_F(VitalsTest, BothVitalsStartFullAndTickAtTheirOwnIntervals) {
    EXPECT_EQ(vitals->GetHunger(), 100);
    EXPECT_EQ(vitals->GetThirst(), 100);
    // The extra hundredth carries the clock just past the tick due at one second; after the next
    // advance, at 2.01, hunger has ticked twice and thirst once.
    world.advance(1.01);
    EXPECT_EQ(vitals->GetHunger(), 90) << "the first tick comes one interval after start";
    EXPECT_EQ(vitals->GetThirst(), 100);
    world.advance(1.0);
    EXPECT_EQ(vitals->GetHunger(), 80);
    EXPECT_EQ(vitals->GetThirst(), 90);
}

TEST_F(VitalsTest, BandEdges) {
    struct Case {
        float value;
        HungerLevel hunger;
        ThirstLevel thirst;
        bool flag;
    };
    // Each band includes its upper edge: 60 has already left Normal and 10 is already critical,
    // while 10.5 is still in the band above, with the flag down.
    const Case cases[] = {{61, HungerLevel::Normal, ThirstLevel::Normal, false},
                          {60, HungerLevel::FeelingHunger, ThirstLevel::FeelingThirst, false},
                          {30, HungerLevel::Hungary, ThirstLevel::Thirsty, false},
                          {10.5f, HungerLevel::Hungary, ThirstLevel::Thirsty, false},
                          {10, HungerLevel::Critical, ThirstLevel::Crictal, true},
                          {0, HungerLevel::Critical, ThirstLevel::Crictal, true}};
    for (const Case& c : cases) {
        vitals->SetHunger(c.value);
        vitals->SetThirst(c.value);
        vitals->CheckHunger();
        vitals->CheckThirst();
        EXPECT_EQ(vitals->GetHungerLevel(), c.hunger) << c.value;
        EXPECT_EQ(vitals->GetThirstLevel(), c.thirst) << c.value;
        EXPECT_EQ(vitals->isHungary, c.flag) << c.value;
        EXPECT_EQ(vitals->isThirsty, c.flag) << c.value;
    }
    // The last case left the level critical and the flag up, so this shows the two parting: the
    // check lowers the flag and keeps the level.
    vitals->SetHunger(150);
    vitals->CheckHunger();
    EXPECT_EQ(vitals->GetHungerLevel(), HungerLevel::Critical) << "above 100 the level stays as it was";
    EXPECT_FALSE(vitals->isHungary);
}

TEST_F(VitalsTest, ATickNeverGoesBelowZeroAndAtZeroEachTickCostsHealth) {
    vitals->SetHunger(5);
    vitals->SetThirst(5);
    // Each tick takes 10 from a vital holding 5, so the first one empties it and already costs
    // health.
    world.advance(2.01);  // two hunger ticks, one thirst tick
    EXPECT_EQ(vitals->GetHunger(), 0);
    EXPECT_EQ(vitals->GetThirst(), 0);
    EXPECT_EQ(controller->health, 100 - 8 - 8 - 4) << "a hunger tick costs the rate, a thirst tick half of it";
    // Health stands at 80 and every two seconds cost 20, so it runs out in about eight seconds;
    // the rest of the minute shows that it stops at 0.
    world.advance(60);
    EXPECT_EQ(controller->health, 0);
    EXPECT_TRUE(controller->isDead);
}

TEST_F(VitalsTest, RecoveryFillsToTheMaximumAndReportsWhetherItDidAnything) {
    EXPECT_FALSE(vitals->HungerRecovery(10)) << "a full vital takes nothing";
    vitals->SetHunger(90);
    EXPECT_TRUE(vitals->HungerRecovery(25));
    EXPECT_EQ(vitals->GetHunger(), 100) << "exactly the maximum";
    vitals->SetThirst(5);
    vitals->CheckThirst();
    EXPECT_TRUE(vitals->ThirstRecovery(75));
    EXPECT_EQ(vitals->GetThirstLevel(), ThirstLevel::Crictal) << "recovery does not check";
    EXPECT_TRUE(vitals->isThirsty);
    // Recovery made thirst 80; one tick takes it to 70, above the 60 edge, so that tick's check
    // clears both the level and the flag.
    world.advance(2.01);
    EXPECT_EQ(vitals->GetThirstLevel(), ThirstLevel::Normal) << "the next tick does";
    EXPECT_FALSE(vitals->isThirsty);
}

TEST_F(VitalsTest, TheBoundEffectsCostHealthOnlyWhileTheFlagIsUpAndLeaveTheVitals) {
    struct Case {
        bool hungry, thirsty;
        float hungerCost, thirstCost;  // health lost by each effect, at a rate of 8
    };
    for (const Case c : {Case{false, false, 0, 0}, Case{true, false, 8, 0}, Case{false, true, 0, 4}, Case{true, true, 8, 4}}) {
        SCOPED_TRACE(std::string(c.hungry ? "hungry" : "fed") + ", " + (c.thirsty ? "thirsty" : "watered"));
        controller->SetHealth(50);
        // The flags are set by hand while both vitals are still full, so a cost can only come from
        // the flag. With both up, health goes from 50 to 42 to 38.
        vitals->isHungary = c.hungry;
        vitals->isThirsty = c.thirsty;
        const float hunger = vitals->GetHunger(), thirst = vitals->GetThirst();
        vitals->HungerEffect();
        EXPECT_FLOAT_EQ(controller->GetCurrentHealth(), 50 - c.hungerCost);
        vitals->ThirstEffect();
        EXPECT_FLOAT_EQ(controller->GetCurrentHealth(), 50 - c.hungerCost - c.thirstCost);
        EXPECT_EQ(vitals->GetHunger(), hunger) << "neither effect looks at the vital again";
        EXPECT_EQ(vitals->GetThirst(), thirst);
        EXPECT_EQ(vitals->isHungary, c.hungry);
    }
}

TEST_F(VitalsTest, NoTickWhileTheGameIsPaused) {
    world.time().setTimeScale(0);
    world.advance(30);
    EXPECT_EQ(vitals->GetHunger(), 100);
    EXPECT_EQ(vitals->GetThirst(), 100);
}

TEST_F(VitalsTest, TheDisplayShowsTheVitalsThroughThePlayersReference) {
    auto bar = [&](const char* name) {
        auto* slider = world.createObject(name).addComponent<frost::Slider>();
        slider->maxValue = 50;
        return slider;
    };
    frost::Slider* hungerBar = bar("Hunger");
    frost::Slider* thirstBar = bar("Thirst");
    vitals->maxThirst = 120;
    auto* display = world.createObject("Display").addComponent<kits::PlayerDisplay>();
    display->player = controller;
    display->hungerSlider = hungerBar;
    display->thirstSlider = thirstBar;
    ASSERT_EQ(controller->playerVitals.get(), vitals) << "the controller found the vitals on its object";
    world.step();  // the display starts: new maxima at once
    EXPECT_EQ(hungerBar->maxValue, 100);
    EXPECT_EQ(hungerBar->value, 100);
    EXPECT_EQ(thirstBar->maxValue, 120);
    vitals->maxHunger = 200;
    world.step();
    EXPECT_GT(hungerBar->maxValue, 100) << "at a refresh the bar eases toward a new maximum";
    EXPECT_LT(hungerBar->maxValue, 200);
    // The display still has its player here and loses only the vitals; otherwise the bar would
    // move from 100 toward 40.
    controller->playerVitals = nullptr;
    vitals->SetHunger(40);
    world.step();
    EXPECT_EQ(hungerBar->value, 100) << "without the reference the display shows nothing new";
}

TEST(VitalsSceneTest, ReloadingTheSceneRefillsBothVitals) {
    testing_support::GameWorld world;
    prefs(world).setInt("CurrentLevel", 0);
    world.loadScene("GamePlay");
    world.step();
    auto* vitals = world.findObjectOfType<PlayerVitals>();
    world.advance(20);
    // Thirst has to have fallen first, or the full readings after the reload would prove nothing.
    EXPECT_LT(vitals->GetThirst(), 100);
    world.loadScene("GamePlay");
    world.step();
    // The reload builds the scene's objects anew, so the vitals are looked up again rather than
    // read through the old pointer.
    vitals = world.findObjectOfType<PlayerVitals>();
    EXPECT_EQ(vitals->GetThirst(), 100);
    EXPECT_EQ(vitals->GetHunger(), 100);
}

}  // namespace
