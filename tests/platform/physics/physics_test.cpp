// The physics step: trigger and collision events, falling bodies, ray casts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "test_support.h"

namespace frost::testing {
namespace {

using Journal = std::vector<std::string>;

// Tests place objects that carry a Recorder, run physics steps, and then read the journal, where
// an entry names the receiver, the event and the other object, such as Zone.enter:Player. The
// world is new for each test, but the journal is shared by all recorders and outlives it.
class PhysicsTest : public ::testing::Test {
protected:
    // Without this, entries from an earlier test with the same object names would be counted
    // again.
    void SetUp() override { Recorder::journal().clear(); }

    // The box gets no rigid body, so it meets something only when the other side has one. The size
    // is the full side, not half of it: a size of 4 at the origin reaches from -2 to 2.
    GameObject& box(const std::string& name, Vec3 at, Vec3 size, bool trigger) {
        GameObject& o = world.createObject(name);
        o.setPosition(at);
        auto* c = o.addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        o.addComponent<Recorder>();
        return o;
    }
    // A kinematic ball stays where the test puts it; one that is not falls and comes to rest.
    GameObject& ball(const std::string& name, Vec3 at, bool kinematic) {
        GameObject& o = world.createObject(name);
        o.setPosition(at);
        o.addComponent<SphereCollider>()->radius = 0.5f;
        auto* body = o.addComponent<Rigidbody>();
        body->isKinematic = kinematic;
        o.addComponent<Recorder>();
        return o;
    }
    int count(const std::string& entry) const {
        // The whole entry must match, so the count covers one receiver, one event and one other
        // object.
        return static_cast<int>(std::count(Recorder::journal().begin(), Recorder::journal().end(), entry));
    }
    void fixedSteps(int n) {
        // This steps the physics alone and runs no world frame, so an object marked for
        // destruction is still waiting to be removed while these steps run.
        for (int i = 0; i < n; ++i) Physics::of(world).step(0.02f);
    }

    World world;
};

TEST_F(PhysicsTest, TriggerEnterStayExitReachBothSides) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& player = ball("Player", {10, 0, 0}, true);
    // A first step while the player is well outside shows that the enter below comes from the move
    // and not from the objects being created.
    fixedSteps(1);
    EXPECT_EQ(count("Zone.enter:Player"), 0);
    player.setPosition({1, 0, 0});
    fixedSteps(1);
    EXPECT_EQ(count("Zone.enter:Player"), 1);
    EXPECT_EQ(count("Player.enter:Zone"), 1);
    fixedSteps(2);
    // The step that entered gives no stay: the two steps after it give one each.
    EXPECT_EQ(count("Zone.stay:Player"), 2);
    player.setPosition({10, 0, 0});
    fixedSteps(1);
    EXPECT_EQ(count("Zone.exit:Player"), 1);
    EXPECT_EQ(count("Player.exit:Zone"), 1);
}

// Hides another object when something enters its trigger.
class Hider : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Hider>("Hider").build();
        return type;
    }
    Ref<GameObject> target;
    // The target is switched off in the middle of delivery, while later events of the same step
    // are still to be handed out.
    void OnTriggerEnter(Collider&) override { target->setActive(false); }
};

TEST_F(PhysicsTest, AnEventIsDeliveredOnlyWhileBothCollidersStillTakePart) {
    GameObject& first = box("First", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& second = box("Second", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& third = box("Third", {0, 0, 0}, {4, 4, 4}, true);
    first.addComponent<Hider>()->target = &second;
    // The player lies inside all three boxes, so without the hider each of them would get an enter
    // in this step.
    ball("Player", {1, 0, 0}, true);
    fixedSteps(1);
    EXPECT_EQ(count("First.enter:Player"), 1);
    EXPECT_EQ(count("Second.enter:Player"), 0) << "its object was hidden by an earlier handler of the same step";
    EXPECT_EQ(count("Player.enter:Second"), 0);
    EXPECT_EQ(count("Third.enter:Player"), 1);
    third.getComponent<BoxCollider>()->setEnabled(false);
    // Destroying only marks the object here, since no world frame follows before the next physics
    // step. That step must already leave it out.
    world.destroy(first);
    fixedSteps(1);
    EXPECT_EQ(count("First.stay:Player"), 0) << "marked for destruction";
    EXPECT_EQ(count("Third.stay:Player"), 0) << "switched off";
}

TEST_F(PhysicsTest, WithoutARigidBodyNothingMeets) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    box("Rock", {1, 0, 0}, {1, 1, 1}, false);
    ball("Far", {50, 0, 0}, true);  // a body elsewhere, so the step runs
    fixedSteps(3);
    // The rock lies wholly inside the zone, so the missing body is what keeps the two from
    // meeting.
    EXPECT_EQ(count("Zone.enter:Rock"), 0);
}

TEST_F(PhysicsTest, AFallingBodyPassesATriggerAndComesToRestOnTheGround) {
    // The ground's top is at y = 0. The mist fills 2.5 to 3.5, so the crate, falling from 6,
    // passes right through it before landing.
    box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    box("Mist", {0, 3, 0}, {4, 1, 4}, true);
    GameObject& crate = ball("Crate", {0, 6, 0}, false);
    world.advance(3);
    EXPECT_EQ(count("Mist.enter:Crate"), 1);
    EXPECT_EQ(count("Mist.exit:Crate"), 1);
    EXPECT_EQ(count("Crate.hit:Ground"), 1) << "one collision when it lands, however long it rests";
    EXPECT_EQ(count("Ground.hit:Crate"), 1);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.25f) << "resting on the ground, not through it";
    // The comparison is exact: a resting body must have no leftover speed, not merely a small one.
    EXPECT_EQ(crate.getComponent<Rigidbody>()->velocity, Vec3{});
}

TEST_F(PhysicsTest, EventsAreDeliveredAfterTheStepInPairOrder) {
    box("A", {0, 0, 0}, {2, 2, 2}, true);
    box("B", {0, 0, 0}, {2, 2, 2}, true);
    ball("Player", {0, 0, 0}, true);
    Recorder::journal().clear();
    fixedSteps(1);
    // The trigger's side comes first within a pair. Comparing the whole journal also shows that
    // nothing else was sent: A and B overlap each other, but neither has a body, so they add no
    // entries.
    const Journal expected{"A.enter:Player", "Player.enter:A", "B.enter:Player", "Player.enter:B"};
    EXPECT_EQ(Recorder::journal(), expected);
}

TEST_F(PhysicsTest, RayAndLineCastsFindTheNearestColliderOnTheMaskedLayers) {
    box("Near", {5, 0, 0}, {1, 1, 1}, false);
    GameObject& far = box("Far", {9, 0, 0}, {1, 1, 1}, false);
    // No position is given, so the ball stays at the origin, where the first ray starts.
    world.createObject("Ball").addComponent<SphereCollider>();
    far.setLayer(3);
    const auto hit = Physics::of(world).raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Ball") << "the origin lies inside the ball";
    // The line starts at x = 2, beyond the ball. Near's front face is at 5 - 0.5 = 4.5, which
    // gives the distance of 2.5.
    const auto line = Physics::of(world).linecast({2, 0, 0}, {20, 0, 0});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->collider->gameObject().name(), "Near");
    EXPECT_NEAR(line->distance, 2.5f, 1e-4f);
    // This line stops at 4, half a metre before that face.
    EXPECT_FALSE(Physics::of(world).linecast({2, 0, 0}, {4, 0, 0})) << "a line ends where it ends";
    // The mask has one bit set, for layer 3. Near stands closer on the same ray but is on another
    // layer, so the ray goes on to Far.
    const auto masked = Physics::of(world).raycast({2, 0, 0}, {1, 0, 0}, 100, 1u << 3);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->collider->gameObject().name(), "Far");
}

// A camera rig's base stands inside the player's body: its line to the
// camera looks past that body, to the wall behind; the projectile's lines
// keep meeting what they start in.
TEST_F(PhysicsTest, ACastThatSkipsWhatHoldsItsStartMeetsTheNextColliderOnly) {
    GameObject& body = world.createObject("Body");
    body.addComponent<CapsuleCollider>();
    box("Wall", {0, 0, -3}, {4, 4, 0.2f}, false);
    // By default a cast that starts inside a collider hits it at distance 0, and the wall behind
    // is not reported.
    const auto held = Physics::of(world).linecast({0, 0, 0}, {0, 0, -4});
    ASSERT_TRUE(held);
    EXPECT_EQ(held->collider->gameObject().name(), "Body");
    EXPECT_EQ(held->distance, 0);
    const auto past = Physics::of(world).linecast({0, 0, 0}, {0, 0, -4}, kDefaultRaycastLayers, true, StartInside::Skipped);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider->gameObject().name(), "Wall");
    // The wall is 0.2 thick and centred at -3, so its near face is 2.9 away.
    EXPECT_NEAR(past->distance, 2.9f, 1e-4f);
    EXPECT_FALSE(Physics::of(world).linecast({0, 0, 0}, {0, 0, 2}, kDefaultRaycastLayers, true, StartInside::Skipped))
        << "nothing but the body lies that way";
}

TEST_F(PhysicsTest, TwoDimensionalTriggersMeetOnlyTwoDimensionalColliders) {
    GameObject& zone = world.createObject("Respawn");
    zone.addComponent<BoxCollider2D>()->isTrigger = true;
    zone.addComponent<Recorder>();
    GameObject& chip = world.createObject("Chip");
    chip.setPosition({0.2f, 0.1f, 30});
    chip.addComponent<CircleCollider2D>();
    // The same Rigidbody type serves a 2D collider: it is the chip's body that lets the pair meet.
    chip.addComponent<Rigidbody>()->isKinematic = true;
    ball("Ball", {0, 0, 0}, true);
    fixedSteps(1);
    EXPECT_EQ(count("Respawn.enter2d:Chip"), 1) << "depth does not matter in 2D";
    EXPECT_EQ(count("Respawn.enter2d:Ball"), 0);
    // The ball lies in the zone's rectangle but has a 3D collider, so neither kind of event may
    // reach the zone.
    EXPECT_EQ(count("Respawn.enter:Ball"), 0);
}

// A crowd of trigger boxes (a few as wide as a level's ground) and
// kinematic balls, few enough for the pairs to be tested one by one and as
// many as a large scene's: every ball enters each box it overlaps, once, and
// leaves it once it is moved away or the box shrinks, wherever they lie.
TEST_F(PhysicsTest, EveryOverlappingPairMeetsOnceInACrowdOfAnySize) {
    struct Placed {
        GameObject* object;
        Vec3 at;
        float size;  // a box's side, a ball's radius
    };
    for (const int crowd : {8, 400}) {
        Recorder::journal().clear();
        World crowdWorld;
        // Seeding with the crowd's size gives the same places on every run, so a failure can be
        // repeated.
        Random random(static_cast<std::uint64_t>(crowd));
        // The smaller crowd is packed into 12 m and the larger spread over 120 m, so that both
        // have some pairs that meet and some that don't.
        const float across = crowd < 20 ? 6.0f : 60.0f;
        // Values in braces are worked out from left to right, so the draws always go to x, y and z
        // in that order. As plain function arguments their order would be open.
        const auto somewhere = [&] { return Vec3{random.range(-across, across), random.range(-1.0f, 1.0f), random.range(-across, across)}; };
        std::vector<Placed> boxes, balls;
        for (int i = 0; i < crowd; ++i) {
            // A crowd of 8 has balls 0, 3 and 6 and five boxes; a crowd of 400 has 134 balls and
            // 266 boxes.
            const bool isBall = i % 3 == 0;
            GameObject& o = crowdWorld.createObject((isBall ? "Ball" : "Box") + std::to_string(i));
            const Vec3 at = somewhere();
            o.setPosition(at);
            if (isBall) {
                o.addComponent<SphereCollider>()->radius = 0.5f;
                o.addComponent<Rigidbody>()->isKinematic = true;
                balls.push_back({&o, at, 0.5f});
            } else {
                // Object 1 is the first box made and always gets this full width, 12 or 120 m. The
                // shrinking step further down relies on boxes[0] being that one.
                const float side = i % 40 == 1 ? 2 * across : random.range(0.5f, 3.0f);
                auto* c = o.addComponent<BoxCollider>();
                c->size = {side, side, side};
                c->isTrigger = true;
                boxes.push_back({&o, at, side});
            }
            o.addComponent<Recorder>();
        }
        // The answer comes from the test's own record of places and sizes, so that record must
        // change together with the object. A capsule whose two ends are the same point is a
        // sphere.
        const auto meets = [](const Placed& box, const Placed& ball) {
            const float h = box.size * 0.5f;
            return physics::overlaps(physics::Shape::box(box.at, {}, {h, h, h}),
                                     physics::Shape::capsule(ball.at, ball.at, ball.size));
        };
        // Both sides of a meeting write an entry; keeping those that start with Box counts each
        // meeting once. A multiset keeps repeats, so an event sent twice does not pass unseen.
        const auto events = [](const char* kind) {
            std::multiset<std::string> seen;
            for (const std::string& e : Recorder::journal())
                if (e.starts_with("Box") && e.find(kind) != std::string::npos) seen.insert(e);
            return seen;
        };
        std::multiset<std::string> enters, exits;
        std::set<std::pair<int, int>> inside;
        // Works out what the next step should send, runs the step and compares. Pairs that overlap
        // now but did not before are enters, and the reverse are exits. The journal is not cleared
        // between calls, so enters and exits also grow from call to call and whole histories are
        // compared.
        const auto expect = [&] {
            std::set<std::pair<int, int>> now;
            for (std::size_t b = 0; b < boxes.size(); ++b)
                for (std::size_t p = 0; p < balls.size(); ++p)
                    if (meets(boxes[b], balls[p])) now.insert({static_cast<int>(b), static_cast<int>(p)});
            for (const auto& [b, p] : now)
                if (!inside.count({b, p})) enters.insert(boxes[b].object->name() + ".enter:" + balls[p].object->name());
            for (const auto& [b, p] : inside)
                if (!now.count({b, p})) exits.insert(boxes[b].object->name() + ".exit:" + balls[p].object->name());
            inside = now;
            Physics::of(crowdWorld).step(0.02f);
            EXPECT_EQ(events(".enter:"), enters) << crowd << " colliders";
            EXPECT_EQ(events(".exit:"), exits) << crowd << " colliders";
        };
        expect();
        // If nothing had met, the comparisons would hold between empty sets and prove nothing.
        EXPECT_FALSE(enters.empty()) << "the crowd is dense enough to meet";
        for (std::size_t p = 0; p < balls.size(); p += 2) {
            // Every second ball moves, in the record and in the world alike; the rest keep their
            // pairs and must send no new enter.
            balls[p].at = somewhere();
            balls[p].object->setPosition(balls[p].at);
        }
        expect();
        boxes[0].size = 0.1f;  // the wide one
        // Nothing moves this time. The box drops to 0.1 m around its centre, so balls must leave
        // because the collider changed size.
        boxes[0].object->getComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        expect();
    }
}

// Beside enough far-off balls for the grid to be built (its cells then 2 m,
// twice a ball's width), each case's trigger box and ball in a place of its
// own: a pair that meets across a cell's border, a box over many cells, one
// too wide for the grid, a ball walked through cells into a box and out, a
// ball apart from a box by a hair across a border. Each pair enters once (a
// pair found in two cells would enter twice) and leaves once when it parts.
TEST_F(PhysicsTest, PairsMeetOnceWhereverTheGridsCellsCutThem) {
    // The fillers stand 3 m apart and are 1 m wide, so they meet neither each other nor the cases,
    // which lie hundreds of metres away.
    for (int i = 0; i < 40; ++i)
        ball("Filler" + std::to_string(i), {-500.0f - 3.0f * static_cast<float>(i), 0, -500}, true);
    struct Case {
        const char* what;
        Vec3 boxAt;
        float side;
        std::vector<Vec3> ballPath;  // one place a step
        int enters, exits;
    };
    // In the first case the box ends at x = 2 and the ball reaches back to 2.45 - 0.5 = 1.95, so
    // they overlap by 0.05; at 2.55 they miss by the same amount. At the corner, (0.3, 0.3) is
    // 0.42 long, under the radius of 0.5. The ball walked through is inside at -0.8 and 0.3 alone,
    // since it touches while x is within 1 of the centre.
    const Case cases[] = {
        {"touching across a cell's border", {1.5f, 0, 0}, 1, {{2.45f, 0, 0}}, 1, 0},
        {"touching across a cell's corner", {1.5f, 0, 1.5f}, 1, {{2.3f, 0, 2.3f}}, 1, 0},
        {"apart by a hair across a border", {1.5f, 0, 0}, 1, {{2.55f, 0, 0}}, 0, 0},
        {"a box over many cells, met at its far corner", {0, 0, 0}, 7, {{3.8f, 0, 3.8f}}, 1, 0},
        {"a box too wide for the grid", {0, 0, 0}, 30, {{-14.8f, 0, 14.8f}}, 1, 0},
        {"a ball walked through cells into a box and out",
         {0, 0, 0},
         1,
         {{-3, 0, 0.2f},
          {-1.9f, 0, 0.2f},
          {-0.8f, 0, 0.2f},
          {0.3f, 0, 0.2f},
          {1.4f, 0, 0.2f},
          {2.5f, 0, 0.2f},
          {3.6f, 0, 0.2f}},
         1,
         1},
        {"a ball walked along a box's edge over cells' borders",
         {0, 0, 0},
         6,
         {{-3.2f, 0, -3.3f}, {-1, 0, -3.3f}, {1, 0, -3.3f}, {3.2f, 0, -3.3f}, {5, 0, -3.3f}},
         1,
         1},
    };
    std::vector<GameObject*> balls;
    int steps = 0;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // Places 100 m apart keep the cases from meeting one another. As 100 is a multiple of the
        // 2 m cell, each case lies against the cells' borders just as its own numbers say.
        const Vec3 place{100.0f * static_cast<float>(k), 0, 0};
        const Case& c = cases[k];
        box("Box" + std::to_string(k), c.boxAt + place, {c.side, c.side, c.side}, true);
        balls.push_back(&ball("Ball" + std::to_string(k), c.ballPath.front() + place, true));
        steps = std::max(steps, static_cast<int>(c.ballPath.size()));
    }
    // The loop runs one step more than the longest path has places. Balls whose path has ended
    // stay at its last place, where a repeated enter or exit would show in the counts.
    for (int step = 0; step <= steps; ++step) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const auto& path = cases[k].ballPath;
            balls[k]->setPosition(path[std::min(static_cast<std::size_t>(step), path.size() - 1)] +
                                  Vec3{100.0f * static_cast<float>(k), 0, 0});
        }
        fixedSteps(1);
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::string b = "Box" + std::to_string(k), p = "Ball" + std::to_string(k);
        EXPECT_EQ(count(b + ".enter:" + p), cases[k].enters) << cases[k].what;
        EXPECT_EQ(count(p + ".enter:" + b), cases[k].enters) << cases[k].what;
        EXPECT_EQ(count(b + ".exit:" + p), cases[k].exits) << cases[k].what;
    }
}

// A crowd whose balls all move every step, for many steps, so that the
// grid's cells and the places they are kept at change each time: at every
// step each ball is inside just the boxes a test of every pair finds.
TEST_F(PhysicsTest, AMovingCrowdMeetsAsATestOfEveryPairSays) {
    // The fixed seed makes the crowd and its walk the same on every run.
    Random random(11);
    // The argument widens x and z; y is drawn from -1 to 1 whatever it is.
    const auto somewhere = [&](float across) {
        return Vec3{random.range(-across, across), random.range(-1.0f, 1.0f), random.range(-across, across)};
    };
    std::vector<GameObject*> boxes, balls;
    for (int i = 0; i < 400; ++i) {
        // Eight of the 400 boxes are 12 m wide, so large and small boxes share the crowd.
        const float side = i % 50 == 0 ? 12.0f : random.range(0.5f, 4.0f);
        boxes.push_back(&box("Box" + std::to_string(i), somewhere(45), {side, side, side}, true));
    }
    for (int i = 0; i < 400; ++i) balls.push_back(&ball("Ball" + std::to_string(i), somewhere(45), true));
    std::set<std::pair<std::size_t, std::size_t>> inside;
    int enters = 0, exits = 0;
    for (int step = 0; step < 100; ++step) {
        // A step moves a ball by up to 0.3 m in x and z and 0.5 m in y, so pairs form and part
        // gradually, and most steps carry over pairs from the one before.
        for (GameObject* b : balls) b->setPosition(b->position() + somewhere(0.6f) * 0.5f);
        // The expected pairs are found from the colliders' own shapes, after the move and before
        // the step, so the step must work from the same positions.
        std::set<std::pair<std::size_t, std::size_t>> now;
        for (std::size_t b = 0; b < boxes.size(); ++b)
            for (std::size_t p = 0; p < balls.size(); ++p)
                if (physics::overlaps(boxes[b]->getComponent<BoxCollider>()->worldShape(),
                                      balls[p]->getComponent<SphereCollider>()->worldShape()))
                    now.insert({b, p});
        // These two counters hold what is still owed: expected events are added here and delivered
        // ones taken off below, so both must be back at 0 after each step.
        for (const auto& pair : now) enters += !inside.count(pair);
        for (const auto& pair : inside) exits += !now.count(pair);
        inside = now;
        // Cleared on each step, so the counts below are of this step alone.
        Recorder::journal().clear();
        fixedSteps(1);
        int entered = 0, left = 0;
        for (const std::string& e : Recorder::journal()) {
            // The balls' entries tell of the same meetings from the other side and would double
            // the totals.
            if (!e.starts_with("Box")) continue;
            entered += e.find(".enter:") != std::string::npos;
            left += e.find(".exit:") != std::string::npos;
        }
        // A pair that overlaps gets an enter or a stay, never both and never neither, so the sum
        // is 1. This names the pair at fault, which the totals can't do.
        for (const auto& [b, p] : now)
            ASSERT_EQ(count(boxes[b]->name() + ".stay:" + balls[p]->name()) +
                          count(boxes[b]->name() + ".enter:" + balls[p]->name()),
                      1)
                << "step " << step << ": " << boxes[b]->name() << " and " << balls[p]->name();
        enters -= entered;
        exits -= left;
        ASSERT_EQ(enters, 0) << "step " << step;
        ASSERT_EQ(exits, 0) << "step " << step;
    }
}

struct ShapeCase {
    const char* what;
    physics::Shape a, b;
    // The answer must be the same whichever of the two shapes is given first.
    bool meet;
};

TEST(ShapeTest, OverlapTests) {
    using physics::Shape;
    // Turned by 45 degrees, a box of half side 1 reaches 1.414 along x. Against a box whose near
    // face is at 2.3 - 1 = 1.3 that is enough; with centres 2.6 apart in x it is not, as 1.414 + 1
    // is 2.414.
    const Quaternion turned = Quaternion::euler({0, 45, 0});
    // The capsule's underside is at 1.4 - 0.5 = 0.9, below the box's top at 1, and then at 1.1,
    // above it. The sphere's centre is 0.707 from the box's corner, between the two radii of 0.75
    // and 0.65.
    const ShapeCase cases[] = {
        {"boxes side by side", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Shape::box({1.9f, 0, 0}, {}, {1, 1, 1}), true},
        {"boxes apart", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Shape::box({2.1f, 0, 0}, {}, {1, 1, 1}), false},
        {"a turned box reaches its corner out", Shape::box({0, 0, 0}, turned, {1, 1, 1}), Shape::box({2.3f, 0, 0}, {}, {1, 1, 1}), true},
        {"a turned box's faces fall short", Shape::box({0, 0, 2.6f}, turned, {1, 1, 1}), Shape::box({2.6f, 0, 0}, {}, {1, 1, 1}), false},
        {"spheres touching", Shape::capsule({0, 0, 0}, {0, 0, 0}, 1), Shape::capsule({1.9f, 0, 0}, {1.9f, 0, 0}, 1), true},
        {"a capsule lying over a box", Shape::capsule({-5, 1.4f, 0}, {5, 1.4f, 0}, 0.5f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), true},
        {"a capsule above a box", Shape::capsule({-5, 1.6f, 0}, {5, 1.6f, 0}, 0.5f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), false},
        {"a sphere by a box's corner", Shape::capsule({1.5f, 1.5f, 0}, {1.5f, 1.5f, 0}, 0.75f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), true},
        {"a sphere off a box's corner", Shape::capsule({1.5f, 1.5f, 0}, {1.5f, 1.5f, 0}, 0.65f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), false},
        {"a circle in a rectangle", Shape::circle2D({1, 0}, 0.5f), Shape::rect2D({0, 0}, {1, 1}), true},
        {"a 2D shape never meets a 3D one", Shape::circle2D({0, 0}, 5), Shape::box({0, 0, 0}, {}, {1, 1, 1}), false},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(physics::overlaps(c.a, c.b), c.meet) << c.what;
        EXPECT_EQ(physics::overlaps(c.b, c.a), c.meet) << c.what << " (turned round)";
    }
}

// A ray is passed over only when it misses a shape's bounds: one that ends
// on a face, runs along one, starts inside, reaches without end, or meets a
// shape far from the origin hits where the exact test says.
TEST(ShapeTest, RaysAtTheEdgesOfAShapeHitWhereTheShapeIs) {
    using physics::Shape;
    struct Case {
        const char* what;
        Shape shape;
        Vec3 origin, direction;
        float maxDistance;
        // The distance along the ray at which it hits, or empty for a miss.
        std::optional<float> hit;
    };
    const float forever = std::numeric_limits<float>::infinity();
    // The last argument is half the side, so the faces lie at -1 and 1 and a ray from x = -3 meets
    // the box after 2.
    const Shape unit = Shape::box({0, 0, 0}, {}, {1, 1, 1});
    // The turned box has a corner at x = -1.414, which a ray from -3 meets after 1.586. The
    // capsule's round end tops out at 2 + 0.5 = 2.5, so a ray down from 5 travels 2.5. The far box
    // begins at x = 4999, 9 from the ray's start, and that ray runs along one of its edges.
    const Case cases[] = {
        {"ending on the face", unit, {-3, 0, 0}, {1, 0, 0}, 2, 2.0f},
        {"ending short of the face", unit, {-3, 0, 0}, {1, 0, 0}, 1.99f, std::nullopt},
        {"along the top face", unit, {-3, 1, 0}, {1, 0, 0}, 10, 2.0f},
        {"above the top face", unit, {-3, 1.001f, 0}, {1, 0, 0}, 10, std::nullopt},
        {"starting inside", unit, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, 10, 0.0f},
        {"without end", unit, {0, 0, -1e6f}, {0, 0, 1}, forever, 1e6f - 1},
        {"turned away from it", unit, {-3, 0, 0}, {-1, 0, 0}, forever, std::nullopt},
        {"at a turned box's corner",
         Shape::box({0, 0, 0}, Quaternion::euler({0, 45, 0}), {1, 1, 1}),
         {-3, 0, 0},
         {1, 0, 0},
         10,
         3 - std::sqrt(2.0f)},
        {"over a capsule's round end", Shape::capsule({0, 0, 0}, {0, 2, 0}, 0.5f), {0, 5, 0}, {0, -1, 0}, 10, 2.5f},
        {"far from the origin", Shape::box({5000, 0, 5000}, {}, {1, 1, 1}), {4990, 1, 5001}, {1, 0, 0}, 20, 9.0f},
    };
    for (const Case& c : cases) {
        const auto t = physics::raycast(c.shape, c.origin, c.direction, c.maxDistance);
        ASSERT_EQ(t.has_value(), c.hit.has_value()) << c.what;
        if (t) {
            // The tolerance grows with the distance, since floats get coarser: 0.001 up to a
            // distance of 1, and about 1000 for the hit near a million.
            EXPECT_NEAR(*t, *c.hit, 1e-3f * std::max(1.0f, *c.hit)) << c.what;
        }
    }
}

}  // namespace
}  // namespace frost::testing
