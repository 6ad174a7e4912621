// Food, drink and money pickups, and the coin image.

#include "economy/hunger_thirst_picker.h"
#include "economy_fixture.h"
#include "platform/data/content_library.h"

namespace {

using P = PlayerPrefLevelControllers;

// Pickups are laid at a height of 5 and the player is placed on them directly, so a contact
// depends on position alone and not on walking or terrain.
class PickupTest : public EconomyTest {
protected:
    // The frame run here keeps the first contact out of the frame in which the pickup was created.
    frost::GameObject& lay(const char* templatePath, frost::Vec3 at) {
        frost::GameObject* o = world.instantiate(content(world).loadTemplate(templatePath), at, {});
        world.step();
        return *o;
    }
    // 0.05 s spans at least two physics steps of 0.02 s at normal speed, enough for the overlap to
    // be noticed. Tests that time a removal must count it in.
    void walkInto(frost::GameObject& pickup) {
        player().gameObject().setPosition(pickup.position());
        world.advance(0.05);
    }
    frost::Vec3 away() const { return {-200, 0, 0}; }
};

TEST_F(PickupTest, FoodFillsHungerToItsMaximumAndIsUsedOnce) {
    // Starting at 90 leaves room for only 10, so the 100 below shows the cap and not just the
    // addition.
    vitals().SetHunger(90);
    frost::GameObject& beans = lay("pickups/beans", {10, 5, 0});
    // The reference turns false once the object is destroyed, so it can be tested at the end, when
    // using beans itself would be invalid.
    frost::Ref<frost::GameObject> ref = &beans;
    // A kinematic body does not fall, so the pickup stays where it was laid.
    beans.getComponent<frost::Rigidbody>()->isKinematic = true;
    walkInto(beans);
    EXPECT_EQ(vitals().GetHunger(), 100);
    // Lowered again because a second helping would be invisible at the maximum.
    vitals().SetHunger(50);
    player().gameObject().setPosition(away());
    world.advance(0.05);
    walkInto(beans);
    EXPECT_EQ(vitals().GetHunger(), 50) << "the second contact finds the colliders off";
    EXPECT_TRUE(ref);
    world.advance(1);
    EXPECT_FALSE(ref) << "food goes 1 second after contact";
}

TEST_F(PickupTest, DrinkGoesOneAndAHalfSecondsAfterContact) {
    vitals().SetThirst(20);
    frost::GameObject& canteen = lay("pickups/water_canteen", {10, 5, 0});
    canteen.getComponent<frost::Rigidbody>()->isKinematic = true;
    frost::Ref<frost::GameObject> ref = &canteen;
    walkInto(canteen);
    EXPECT_EQ(vitals().GetThirst(), 55);
    // With the 0.05 s of walkInto this is 1.35 s after the move, still under 1.5; the next 0.3 s
    // bring it to 1.65.
    world.advance(1.3);
    EXPECT_TRUE(ref);
    world.advance(0.3);
    EXPECT_FALSE(ref);
}

TEST_F(PickupTest, MoneyAddsCoinsShowsTheCounterAndSendsItsImageUp) {
    P::SetCoinsCount(120);
    frost::GameObject& pouch = lay("pickups/coin_pouch", {10, 5, 0});
    pouch.getComponent<frost::Rigidbody>()->isKinematic = true;
    // Fetched before the contact, while it is still certain to be the pouch's first child.
    frost::GameObject& coin = *pouch.children().at(0);
    walkInto(pouch);
    EXPECT_EQ(P::GetCoinsCount(), 170);
    EXPECT_EQ(registry().coinsText->text, "170");
    EXPECT_TRUE(coin.activeSelf());
    // The image was placed at 0.1 and has grown for the frames since the contact.
    const float grown = coin.localScale().x;
    world.runFrames(10);
    EXPECT_NEAR(coin.localScale().x, grown + 0.8f, 1e-4f) << "0.08 a frame on each axis";
    EXPECT_TRUE(coin.getComponent<frost::Tweener>()->moving()) << "and it rises for 6 seconds";
}

TEST_F(PickupTest, APouchTouchedByTwoOfThePlayersCollidersInOneStepPaysOnce) {
    P::SetCoinsCount(0);
    // A second collider on the player makes two contacts possible in one step; paying for both
    // would give 100 instead of 50.
    player().gameObject().addComponent<frost::SphereCollider>()->radius = 1;
    frost::GameObject& pouch = lay("pickups/coin_pouch", {10, 5, 0});
    pouch.getComponent<frost::Rigidbody>()->isKinematic = true;
    walkInto(pouch);
    EXPECT_EQ(P::GetCoinsCount(), 50) << "the first contact turns the pouch's colliders off; the second is not delivered";
}

TEST(CoinImageTest, TheImageGrowsFromATenthToNineTenthsInTenFrames) {
    testing_support::GameWorld world;
    frost::GameObject& coin = world.createObject("Coin");
    coin.setActive(false);
    coin.addComponent<ImageOnPickUpMover>();
    world.step();
    // Activated only after a frame spent inactive, then scaled before the next one, so that
    // exactly ten frames of growth count: 0.1 + 10 x 0.08 = 0.9.
    coin.setActive(true);
    coin.setLocalScale({0.1f, 0.1f, 0.1f});
    world.runFrames(10);
    EXPECT_NEAR(coin.localScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(coin.localScale().z, 0.9f, 1e-4f);
}

TEST_F(PickupTest, OnlyThePlayerPicksUp) {
    frost::GameObject& jerky = lay("pickups/jerky", {10, 5, 0});
    jerky.getComponent<frost::Rigidbody>()->isKinematic = true;
    frost::GameObject& dog = world.createObject("Dog");
    dog.addComponent<frost::Rigidbody>()->isKinematic = true;
    dog.addComponent<frost::SphereCollider>();
    dog.setPosition(jerky.position());
    world.advance(0.05);
    // Being picked up turns the colliders off, so one that is still enabled shows that the dog's
    // contact did not use up the jerky.
    EXPECT_TRUE(jerky.getComponent<frost::SphereCollider>()->enabled());
}

}  // namespace
