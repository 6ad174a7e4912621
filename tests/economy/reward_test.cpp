// Kill rewards: the drops, the headshot images, the three kit hooks.

#include "economy/reward_on_kill.h"

#include <algorithm>

#include "condition/hit_sound_selection.h"
#include "economy_fixture.h"
#include "kits/game_hooks.h"
#include "kits/melee_enemy_controller.h"
#include "kits/squad_agent.h"
#include "kits/weapons.h"
#include "platform/physics/physics.h"
#include "platform/data/content_library.h"

namespace {

// Rewards are observed from outside: drops are found as new roots of the world or by object name,
// and damage by the change in health. The scene is the one EconomyTest loads, so tests create
// their own targets beside what already stands in it.
class RewardTest : public EconomyTest {
protected:
    // A squad enemy that survives many hits, with a head zone and a reward.
    kits::SquadAgent& enemy(frost::Vec3 at) {
        frost::GameObject& o = world.createObject("Target");
        o.setPosition(at);
        auto* agent = o.addComponent<kits::SquadAgent>();
        // Hits here take 10 or 20, so the target outlives them and a drop cannot come from its
        // death.
        agent->health = 10000;
        // Kept in the fixture so that a test can change what is dropped; a second call to enemy()
        // would leave it pointing at the newer target's reward.
        reward = o.addComponent<RewardOnKill>();
        reward->Money = true;
        frost::GameObject& head = world.createObject("Head", &o);
        head.setTag("HitBox");
        head.setLayer(9);
        // The bullets below start at this same height of 1.7 and fly along z, so they meet the
        // sphere of radius 0.15 at its middle.
        head.setLocalPosition({0, 1.7f, 0});
        head.addComponent<frost::SphereCollider>()->radius = 0.15f;
        auto* zone = head.addComponent<kits::EnemyHitZone>();
        zone->isHead = true;
        zone->health = agent;
        o.addComponent<frost::Rigidbody>()->isKinematic = true;
        world.step();
        return *agent;
    }
    std::vector<frost::GameObject*> objectsNamed(const char* name) { return world.findObjectsNamed(name); }
    // A money drop goes by either of two names, so both are counted. The count covers the whole
    // scene and is compared with absolute numbers, which holds as long as the scene starts without
    // such objects. Food is not counted.
    int drops() { return static_cast<int>(objectsNamed("Coin Pouch").size() + objectsNamed("Silver Dollar").size()); }
    // Null until enemy() has run; the object it belongs to is owned by the world.
    RewardOnKill* reward = nullptr;
};

TEST_F(RewardTest, DropsComeInOrderTwoUnitsAboveTheEnemy) {
    kits::SquadAgent& target = enemy({30, 0, 5});
    reward->amount = 3;
    reward->Food = true;
    // New roots are appended, so the drops sit from this index on in the order they were made: 3
    // of food, then 3 of money.
    const std::size_t before = world.roots().size();
    reward->KillReward();
    ASSERT_EQ(world.roots().size(), before + 6);
    for (std::size_t i = before; i < before + 6; ++i) {
        auto* picker = world.roots()[i]->getComponent<HungerThirstPicker>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->pickerType, i < before + 3 ? HungerThirstPicker::Type::Hunger : HungerThirstPicker::Type::Money)
            << "food first, then money";
        // With the target at (30, 0, 5) every drop is expected at (30, 2, 5).
        EXPECT_EQ(world.roots()[i]->position(), (target.gameObject().position() + frost::Vec3{0, 2, 0}));
    }
}

TEST_F(RewardTest, EveryHeadHitByABulletDropsAFullSetEvenIfTheEnemySurvives) {
    kits::SquadAgent& target = enemy({0, 0, 30});
    const frost::Template bullet = content(world).loadTemplate("weapons/bullet");
    for (int shot = 0; shot < 3; ++shot) {
        frost::GameObject* b = world.instantiate(bullet, {0, 1.7f, 20}, {});
        b->getComponent<kits::Projectile>()->velocity = {0, 0, 100};
        b->getComponent<kits::Projectile>()->damage = 10;
        // At 100 units a second the bullet covers the 10 units to the head in about 0.1 s, so 0.2
        // s settles one shot before the next is fired.
        world.advance(0.2);
    }
    EXPECT_EQ(drops(), 3);
    EXPECT_FALSE(target.isDead);
    EXPECT_EQ(target.health, 10000 - 3 * 10) << "the kit's own damage follows the reward";
}

// The shot that strikes the head sounds one of the scene's hit sounds on the
// audio source beside them, once a hit.
TEST_F(RewardTest, AHeadShotSoundsOneOfTheScenesHitSounds) {
    enemy({0, 0, 30});
    frost::GameObject& sounds = named("Hit Sounds");
    const auto& clips = sounds.getComponent<HitSoundSelection>()->hitSound;
    const auto& source = *sounds.getComponent<frost::AudioSource>();
    // Compared as a difference, since the scene's source may have played before the first shot.
    const int before = source.playCount;
    const frost::Template bullet = content(world).loadTemplate("weapons/bullet");
    for (int shot = 1; shot <= 2; ++shot) {
        frost::GameObject* b = world.instantiate(bullet, {0, 1.7f, 20}, {});
        b->getComponent<kits::Projectile>()->velocity = {0, 0, 100};
        world.advance(0.2);
        // Checked first, so that a bullet that missed is not mistaken for a missing sound.
        EXPECT_EQ(drops(), shot) << "the head was hit";
        EXPECT_EQ(source.playCount, before + shot);
        // Which clip plays is left open; it need only be one of the scene's list.
        EXPECT_TRUE(std::find(clips.begin(), clips.end(), source.lastPlayed) != clips.end())
            << "\"" << source.lastPlayed << "\" is none of the scene's";
    }
}

TEST_F(RewardTest, AFourthHeadshotWithinTwoSecondsShowsNoImage) {
    auto& images = registry().HeadShotImage;
    ASSERT_EQ(images.size(), 3u);
    // No time passes between the calls, so the first three take the three images and the fourth
    // finds none free.
    for (int i = 0; i < 4; ++i) ShowHeadShotImage(world);
    for (const auto& image : images) EXPECT_TRUE(image->activeSelf());
    world.advance(2.05);
    EXPECT_FALSE(images[0]->activeSelf()) << "2 seconds after the first, image 0 is free again";
    ShowHeadShotImage(world);
    EXPECT_TRUE(images[0]->activeSelf());
}

TEST_F(RewardTest, AMeleeHitTruncatesTheZonesMultiplier) {
    kits::SquadAgent& target = enemy({0, 0, 30});
    auto& zone = *target.gameObject().children()[0]->getComponent<kits::EnemyHitZone>();
    auto& collider = *target.gameObject().children()[0]->getComponent<frost::SphereCollider>();
    struct Case {
        float multiplier;
        float damage;
    };
    // The fraction is cut off, not rounded: 1.5 becomes 1 and 10 * 1 = 10, while 2.9 becomes 2 and
    // 10 * 2 = 20.
    for (const Case c : {Case{1.5f, 10}, Case{2.9f, 20}}) {
        zone.damageMultiplier = c.multiplier;
        // Read anew for each case, because the damage of the case before stays on the target.
        const float before = target.health;
        // The hook is called directly with the struck collider, so no weapon, animation or physics
        // step is needed.
        kits::gameHooks().meleeHit(collider, 10);
        EXPECT_EQ(before - target.health, c.damage) << c.multiplier;
    }
    EXPECT_EQ(drops(), 2) << "and a head zone pays at each hit";
}

TEST_F(RewardTest, AHitOnABodyZoneDamagesWithoutADropOrAnImage) {
    kits::SquadAgent& target = enemy({0, 0, 30});
    frost::GameObject& head = *target.gameObject().children()[0];
    // The tag and layer stay those of a head, so isHead alone accounts for the missing reward.
    head.getComponent<kits::EnemyHitZone>()->isHead = false;
    const frost::Template bullet = content(world).loadTemplate("weapons/bullet");
    frost::GameObject* b = world.instantiate(bullet, {0, 1.7f, 20}, {});
    b->getComponent<kits::Projectile>()->velocity = {0, 0, 100};
    b->getComponent<kits::Projectile>()->damage = 10;
    world.advance(0.2);
    kits::gameHooks().meleeHit(*head.getComponent<frost::SphereCollider>(), 10);
    EXPECT_EQ(target.health, 10000 - 20) << "the bullet and the knife both hurt";
    EXPECT_EQ(drops(), 0);
    for (const auto& image : registry().HeadShotImage) EXPECT_FALSE(image->activeSelf());
}

TEST_F(RewardTest, AMeleeHitCountsOnlyOnEnemyOrHitBoxTags) {
    kits::SquadAgent& target = enemy({0, 0, 30});
    frost::GameObject& head = *target.gameObject().children()[0];
    auto& collider = *head.getComponent<frost::SphereCollider>();
    struct Case {
        const char* tag;
        bool counts;
    };
    int expectedDrops = 0;
    for (const Case c : {Case{"HitBox", true}, Case{"Enemy", true}, Case{"Untagged", false}, Case{"Player", false}}) {
        head.setTag(c.tag);
        const float before = target.health;
        kits::gameHooks().meleeHit(collider, 10);
        // The flag adds 1 or 0, so the running total goes 1, 2, 2, 2 over the four tags.
        expectedDrops += c.counts;
        EXPECT_EQ(before - target.health, c.counts ? 10 : 0) << c.tag;
        EXPECT_EQ(drops(), expectedDrops) << c.tag;
    }
}

TEST_F(RewardTest, AMeleeHitPassesItsDamageToTheFirstHealthBarInTheEnemy) {
    kits::SquadAgent& target = enemy({0, 0, 30});
    frost::GameObject& head = *target.gameObject().children()[0];
    // A multiplier other than 1 shows that the bar receives the multiplied damage, 10 * 2 = 20,
    // and not the raw 10.
    head.getComponent<kits::EnemyHitZone>()->damageMultiplier = 2;
    frost::GameObject& rig = world.createObject("Rig", &target.gameObject());
    frost::GameObject& overhead = world.createObject("Overhead", &rig);
    auto* deep = overhead.addComponent<kits::SpriteHealthBar>();
    // Side lies nearer the root than Overhead but comes after Rig among the children. A search
    // level by level would find its bar first; one that goes depth first reaches Overhead before
    // it.
    frost::GameObject& side = world.createObject("Side", &target.gameObject());
    auto* later = side.addComponent<kits::SpriteHealthBar>();
    kits::gameHooks().meleeHit(*head.getComponent<frost::SphereCollider>(), 10);
    EXPECT_EQ(deep->health, 100 - 20) << "depth first: the bar under the first child comes first";
    EXPECT_EQ(later->health, 100) << "only the first bar found";
}

TEST_F(RewardTest, ABulletBreaksABottleOnItsWay) {
    frost::GameObject& bottle = named("Whisky Bottle");
    ASSERT_EQ(bottle.tag(), "Bottle");
    // A Ref turns false once its object is destroyed, whereas the plain reference must not be used
    // after the hit.
    frost::Ref<frost::GameObject> ref = &bottle;
    // Copied now, because the bottle is gone by the time its place is compared.
    const frost::Vec3 at = bottle.position();
    // The 5 units to the bottle take 0.05 s at this speed, well within the 0.2 s that follow.
    frost::GameObject* b = world.instantiate(content(world).loadTemplate("weapons/bullet"), at + frost::Vec3{0, 0.15f, -5}, {});
    b->getComponent<kits::Projectile>()->velocity = {0, 0, 100};
    world.advance(0.2);
    EXPECT_FALSE(ref) << "the bottle is gone";
    const auto broken = world.findObjectsNamed("Broken Bottle");
    ASSERT_EQ(broken.size(), 1u) << "and its broken version lies in its place";
    EXPECT_EQ(broken[0]->position(), at);
}

TEST_F(RewardTest, AMeleeEnemyPaysOnceAndHealsWithinTheMaximum) {
    frost::GameObject& o = world.createObject("Brawler");
    auto* brawler = o.addComponent<kits::MeleeEnemyController>();
    brawler->health = 30;
    o.addComponent<RewardOnKill>()->Money = true;
    world.step();
    player().health = 50;
    // 40 exceeds the 30 health left, so this one hit kills, and the player goes from 50 to 90.
    brawler->TakeDamage(40);
    EXPECT_EQ(drops(), 1);
    EXPECT_EQ(player().health, 90);
    // The body is still in the world after death and can be struck again; that must change
    // nothing.
    brawler->TakeDamage(40);
    EXPECT_EQ(drops(), 1) << "no second reward";
    EXPECT_EQ(player().health, 90) << "and no second heal";
    frost::Ref<frost::GameObject> ref = &o;
    // The two waits add up to 5.1 s and so bracket the removal at 5 s. After the second, neither o
    // nor brawler may be used.
    world.advance(4.9);
    EXPECT_TRUE(ref);
    world.advance(0.2);
    EXPECT_FALSE(ref) << "the body goes 5 seconds after the death";
}

TEST_F(RewardTest, AMeleeEnemysDeathAtFullHealthLeavesTheMaximum) {
    auto* brawler = world.createObject("Brawler").addComponent<kits::MeleeEnemyController>();
    world.step();
    // Starting at the maximum, any healing that was not capped would show as a value above it.
    player().health = player().maxHealth;
    brawler->TakeDamage(1000);
    EXPECT_EQ(player().health, player().maxHealth);
}

class SpawnerTest : public EconomyTest {};

TEST_F(SpawnerTest, EachCloneChoosesItsTemplateAndAllStartAtThePoint) {
    InstantiatingObjects& s = spawner();
    // As with the rewards, the clones are the roots from this index on.
    const std::size_t before = world.roots().size();
    s.InstantiateFood(3, {1, 2, 3}, false);
    ASSERT_EQ(world.roots().size(), before + 3);
    for (std::size_t i = before; i < world.roots().size(); ++i)
        EXPECT_EQ(world.roots()[i]->position(), (frost::Vec3{1, 2, 3}));
    s.InstantiateFood(0, {}, false);
    s.InstantiateFood(-2, {}, false);
    // Index 5 names no template in the list of drinks, and the call must pass without spawning or
    // failing.
    s.InstantiateThirstItems(1, {}, false, 5);
    EXPECT_EQ(world.roots().size(), before + 3) << "no count and no such template spawn nothing";
}

TEST_F(SpawnerTest, AChosenDrinkIsPushedAlongItsUpDirection) {
    InstantiatingObjects& s = spawner();
    const std::size_t before = world.roots().size();
    s.InstantiateThirstItems(1, {0, 50, 0}, true, 1);
    frost::GameObject& coffee = *world.roots()[before];
    EXPECT_EQ(coffee.name(), "Hot Coffee");
    auto& body = *coffee.getComponent<frost::Rigidbody>();
    // Without gravity the push is the only thing expected to change the vertical velocity. Physics
    // is stepped by hand for exactly 0.02 s, giving 2 / 0.5 * 0.02 = 0.08.
    frost::Physics::of(world).gravity = {};
    frost::Physics::of(world).step(0.02f);
    EXPECT_NEAR(body.velocity.y, 2.0f / 0.5f * 0.02f, 1e-5f) << "force 2 on a mass of 0.5 for one step";
    EXPECT_EQ(body.velocity.x, 0);
}

TEST_F(SpawnerTest, AListOfOneTemplateAlwaysYieldsIt) {
    // Replacing the scene's list leaves the choice a single valid index, so a draw that ran past
    // the end of the list would show up here.
    spawner().Gernades = {content(world).loadTemplate("pickups/dynamite")};
    spawner().InstantiateGernades(4, {}, false);
    EXPECT_EQ(count("Dynamite Stick"), 4u);
}

}  // namespace
