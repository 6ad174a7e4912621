// The chip-drop game: a touch on the board drops a chip where the camera's
// ray through it meets the board; the slot it falls into adds its points to
// the score and takes the chip; other things pass through; a chip inside two
// slots in one step scores once.

#include "world/chip_placer.h"
#include "world/score_slot.h"
#include "world_fixture.h"

namespace {

constexpr int kBoardLayer = 8;

class ChipDropTest : public ::testing::Test {
protected:
    // The camera looks along +z at the board, which spans x from -3 to 3 and y from 1 to 7. The
    // board is 0.2 thick around z = 20, so its near face lies at 19.9, the depth the tests touch.
    // The ground's top is at y = 0.1.
    ChipDropTest() {
        frost::GameObject& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 3, -6});
        camera = eye.addComponent<frost::Camera>();
        frost::GameObject& board = world.createObject("Chip Board");
        board.setPosition({0, 4, 20});
        board.setLayer(kBoardLayer);
        board.addComponent<frost::BoxCollider>()->size = {6, 6, 0.2f};
        board.addComponent<ChipPlacer>()->chipTemplate = content(world).loadTemplate("props/chip");
        score = world.createObject("Chip Score").addComponent<frost::TextMesh>();
        score->text = "0";
        world.createObject("Ground").addComponent<frost::BoxCollider>()->size = {100, 0.2f, 100};
    }
    // The points are given only as the object's name, so the name must be a number for the slot to
    // score. With the default size, a slot at {0, 0.5, 19.6} reaches from 19.2 to 20 in z and so
    // takes a chip falling along the board's face at 19.9.
    ScoreSlot& slot(const std::string& points, frost::Vec3 at, frost::Vec3 size = {2, 1, 0.8f}) {
        frost::GameObject& o = world.createObject(points);
        o.setPosition(at);
        auto* box = o.addComponent<frost::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        auto* s = o.addComponent<ScoreSlot>();
        s->scoreText = score;
        return *s;
    }
    // A touch on the screen where the board's point `at` shows.
    void touch(frost::Vec3 at) {
        // Projecting the point through the same camera makes the ray from that pixel pass through
        // it again. The press and release are only queued here; the world has to step before a
        // chip can appear.
        const frost::Vec3 shown = camera->WorldToScreenPoint(at);
        frost::Input& input = frost::Input::of(world);
        input.movePointer({shown.x, shown.y});
        input.pressPointer();
        input.releasePointer();
    }
    std::size_t chips() const { return world.findObjectsWithTag("Chip").size(); }

    testing_support::GameWorld world;
    frost::Camera* camera;
    frost::TextMesh* score;
};

TEST_F(ChipDropTest, AChipDroppedOverTheFiftySlotTakesTheScoreFrom120To170) {
    slot("50", {0, 0.5f, 19.6f});
    score->text = "120";
    world.step();
    touch({0.2f, 5, 19.9f});
    // A single step, so the chip is checked where it was placed, before it has fallen noticeably.
    world.step();
    ASSERT_EQ(chips(), 1u);
    const frost::GameObject* chip = world.findWithTag("Chip");
    EXPECT_NEAR(chip->position().x, 0.2f, 1e-3) << "where the ray met the board's face";
    EXPECT_NEAR(chip->position().y, 5, 1e-3);
    EXPECT_NEAR(chip->position().z, 19.9f, 1e-3);
    EXPECT_EQ(chip->rotation(), frost::Quaternion::euler({-90, 0, 0})) << "turned -90 degrees about x";
    world.advance(2);
    EXPECT_EQ(score->text, "170");
    EXPECT_EQ(chips(), 0u) << "the slot took the chip";
}

TEST_F(ChipDropTest, ATouchThatMissesTheBoardDropsNothingAndSomethingElseThanAChipPassesThrough) {
    slot("50", {0, 0.5f, 19.6f});
    world.step();
    // The board's top edge is at y = 7, so the ray through y = 15 passes over it.
    touch({0, 15, 19.9f});  // above the board
    world.step();
    EXPECT_EQ(chips(), 0u);
    frost::GameObject& snowball = world.createObject("Snowball");
    // The snowball starts straight above the slot and falls through it, but it lacks the "Chip"
    // tag. It must neither score nor be taken.
    snowball.setPosition({0, 3, 19.6f});
    snowball.addComponent<frost::SphereCollider>()->radius = 0.15f;
    snowball.addComponent<frost::Rigidbody>();
    world.advance(2);
    EXPECT_EQ(score->text, "0");
    EXPECT_TRUE(snowball.activeInHierarchy() && !snowball.markedForDestruction()) << "it passes through, untouched";
}

// Both slots fill the same space, so the chip enters them in the same step. The slot made first
// scores 50 and takes the chip; the other must then ignore it, or the score would read 150.
TEST_F(ChipDropTest, AChipInsideTwoSlotsInOneStepScoresOnce) {
    slot("50", {0, 0.5f, 19.6f});
    slot("100", {0, 0.5f, 19.6f});
    world.step();
    touch({0, 5, 19.9f});
    world.advance(2);
    EXPECT_EQ(score->text, "50") << "the first slot took the chip before the second saw it";
    EXPECT_EQ(chips(), 0u);
}

TEST_F(ChipDropTest, ASlotWhoseScoreIsNotANumberCannotScoreAndTheChipStays) {
    slot("10", {0, 0.5f, 19.6f});
    score->text = "ten";
    world.step();
    touch({0, 5, 19.9f});
    world.advance(2);
    EXPECT_EQ(score->text, "ten");
    EXPECT_EQ(chips(), 1u);
    // At least once, since the test leaves open how often the slot complains while the chip stays.
    EXPECT_GE(testing_support::logged(world, "ScoreSlot 10: the counter shows \"ten\", not a whole number"), 1);
}

}  // namespace
