// Addressing: partial paths and their ambiguity, list entries and their
// bounds, properties, and why a target is not there.

#include "scenario/target_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/data/shared_list.h"
#include "platform/data/type_builder.h"
#include "scenario/scenario_values.h"

namespace {

using frost::GameObject;
using frost::Json;
using frost::Ref;
using frost::app::findObject;
using frost::app::findObjects;
using frost::app::resolveTarget;
using frost::app::TargetError;
using Reason = TargetError::Reason;

// A component with one field for each shape a path may meet: a plain list of references, a list
// that scripts share, a list of numbers and a single reference. Paths name it TestShelf, the name
// given to the builder, not the class's own.
class Shelf : public frost::Component {
public:
    // The description is built on the first call and kept, so the reference handed out stays
    // valid.
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Shelf>("TestShelf")
                                                .field("slots", &Shelf::slots)
                                                .field("counts", &Shelf::counts)
                                                .field("single", &Shelf::single)
                                                .field("shared", &Shelf::shared)
                                                .build();
        return type;
    }
    std::vector<Ref<GameObject>> slots;
    frost::SharedList<Ref<GameObject>> shared;
    std::vector<int> counts;
    Ref<GameObject> single;
};

class TargetPathTest : public ::testing::Test {
protected:
    // The registry is global and outlives the fixture, so this runs again for the same type before
    // each test. Paths that begin with or pass through TestShelf need the type to be known by
    // name.
    void SetUp() override { frost::TypeRegistry::global().add<Shelf>(); }

    GameObject& make(const std::string& name, GameObject* parent = nullptr) { return world.createObject(name, parent); }
    // Resolves the path only for the error it throws. A path that is found records a failure
    // first, so the Wrong returned after it cannot make a test pass by chance.
    Reason reasonOf(const std::string& path) {
        try {
            resolveTarget(world, path);
        } catch (const TargetError& e) {
            return e.reason();
        }
        ADD_FAILURE() << path << " was found";
        return Reason::Wrong;
    }
    // A path that is found gives "(found)", which equals none of the expected messages, so the
    // caller's comparison fails without a failure recorded here.
    std::string messageOf(const std::string& path) {
        try {
            resolveTarget(world, path);
        } catch (const TargetError& e) {
            return e.what();
        }
        return "(found)";
    }

    frost::World world;
};

TEST_F(TargetPathTest, APartialPathMatchesTheEndOfTheFullPathByWholeNames) {
    // The tree holds three objects named Child: A/B/Child, C/Child and D/B/Child. Two of them
    // share the ending B/Child, and only C/Child is told apart by its parent alone.
    GameObject& a = make("A");
    GameObject& ab = make("B", &a);
    GameObject& abChild = make("Child", &ab);
    GameObject& cChild = make("Child", &make("C"));
    GameObject& d = make("D");
    make("Child", &make("B", &d));

    EXPECT_EQ(findObject(world, "C/Child"), &cChild);
    EXPECT_EQ(findObject(world, "A/B/Child"), &abChild);
    EXPECT_EQ(findObjects(world, "B/Child").size(), 2u);
    EXPECT_EQ(frost::app::countTargets(world, "@Child"), 3u);
    // None of these fits: a part of a name, at either level, a parent that does not exist, a path
    // that leaves out the B between A and Child, and a leading slash.
    for (const char* none : {"ild", "B/Chi", "X/Child", "A/Child", "/Child"})
        EXPECT_EQ(reasonOf(std::string("@") + none), Reason::Missing) << none;

    EXPECT_EQ(reasonOf("@Child"), Reason::Ambiguous);
    EXPECT_EQ(messageOf("@Child"),
              "3 objects match @Child: A/B/Child, C/Child, D/B/Child; give more of the path, @Parent/Child");
    EXPECT_EQ(messageOf("@B/Child"),
              "2 objects match @B/Child: A/B/Child, D/B/Child; give more of the path, @Parent/Child");

    // On its way out it is found until the frame ends, where nothing else fits.
    world.destroy(cChild);
    // The destroyed child no longer counts beside the two that remain, though the frame has not
    // ended. The longer path below fits it alone and so still reaches it.
    EXPECT_EQ(findObjects(world, "Child").size(), 2u);
    EXPECT_EQ(findObject(world, "C/Child"), &cChild);
    EXPECT_EQ(frost::app::countTargets(world, "@Child"), 2u);
    // The step ends the frame and removes the object for good, so from here it is asked for only
    // by its path.
    world.step();
    EXPECT_EQ(reasonOf("@C/Child"), Reason::Missing);
}

TEST_F(TargetPathTest, AnAmbiguityListsTenMatchesAndCountsTheRest) {
    for (int i = 0; i < 12; ++i) make("Crate");
    const std::string message = messageOf("@Crate");
    EXPECT_NE(message.find("12 objects match @Crate: Crate, Crate"), std::string::npos) << message;
    // Ten names are written out and 12 - 10 = 2 are left to the count.
    EXPECT_NE(message.find("Crate and 2 more;"), std::string::npos) << message;
}

TEST_F(TargetPathTest, ListEntriesAreReachedFollowedAndBounded) {
    GameObject& shelfObject = make("Shelf");
    // addComponent is given the type at run time, and the cast holds because that type is Shelf's
    // own.
    auto& shelf = *static_cast<Shelf*>(world.addComponent(shelfObject, frost::typeOf<Shelf>()));
    GameObject& jar = make("Jar");
    // Index 0 holds Can, 1 holds Jar and 2 is an empty reference.
    shelf.slots = {Ref<GameObject>(&make("Can")), Ref<GameObject>(&jar), Ref<GameObject>()};
    shelf.counts = {4, 5, 6};

    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.slots[1].name").value(), Json("Jar"));
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.slots[1]").value(), Json("Jar")) << "the entry's own value";
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.slots[1]").ownerObject(), &jar) << "and what it points at";
    // Ending at an empty reference reads null; going on through it to a name, as the next line
    // does, finds nothing.
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.slots[2]").value(), Json(nullptr));
    EXPECT_EQ(reasonOf("@Shelf.TestShelf.slots[2].name"), Reason::Missing) << "an empty entry holds nothing";

    // Assigning takes a reader over this world, so that a text such as "Jar" can become a
    // reference to the object of that name in it.
    frost::app::scenario::SceneReader reader(world);
    resolveTarget(world, "@Shelf.TestShelf.counts[2]").assign(9, reader);
    resolveTarget(world, "@Shelf.TestShelf.slots[2]").assign("Jar", reader);
    EXPECT_EQ(shelf.counts, (std::vector<int>{4, 5, 9}));
    EXPECT_EQ(shelf.slots[2].get(), &jar);
    // A list that scripts share is reached entry by entry as well, and null empties one.
    shelf.shared.push_back(Ref<GameObject>(&jar));
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.shared[0]").ownerObject(), &jar);
    resolveTarget(world, "@Shelf.TestShelf.shared[0]").assign(nullptr, reader);
    // Null clears the reference but keeps the entry, so index 0 can still be read.
    EXPECT_EQ(shelf.shared[0].get(), nullptr);

    EXPECT_EQ(messageOf("@Shelf.TestShelf.counts[3]"),
              "@Shelf.TestShelf.counts[3] is outside the list, which has 3 entries (0 to 2)");
    // An empty list has no last index, so its message gives the count without a range.
    shelf.counts.clear();
    EXPECT_EQ(messageOf("@Shelf.TestShelf.counts[0]"),
              "@Shelf.TestShelf.counts[0] is outside the list, which has 0 entries");
    EXPECT_EQ(messageOf("@Shelf.TestShelf.single[0]"), "@Shelf.TestShelf.single[0] is not a list or a point");
    // A negative index is refused as a badly written path, like the unclosed, empty or trailing
    // ones, and not as one outside the list.
    for (const char* bad : {"counts[-1]", "counts[x]", "counts[1", "counts[1]x", "counts[]"})
        EXPECT_EQ(reasonOf(std::string("@Shelf.TestShelf.") + bad), Reason::Wrong) << bad;
    // Brackets right after the object's name are read as part of that name.
    EXPECT_EQ(reasonOf("@Shelf[0]"), Reason::Missing) << "no object of that name";
    EXPECT_EQ(resolveTarget(world, "@Shelf.position[0]").value(), resolveTarget(world, "@Shelf.position.x").value())
        << "a point takes an index too";
    EXPECT_EQ(reasonOf("@Shelf.active[0]"), Reason::Wrong) << "a flag takes none";
}

TEST_F(TargetPathTest, WhyATargetIsNotThere) {
    GameObject& shelfObject = make("Shelf");
    world.addComponent(shelfObject, frost::typeOf<Shelf>());
    EXPECT_EQ(reasonOf("@Nothing"), Reason::Missing);
    // Missing stands for what the world does not hold at the moment; Wrong, further down, for a
    // path that names no known type, field or clock value.
    EXPECT_EQ(reasonOf("@Shelf.TestShelf.single.name"), Reason::Missing) << "an empty reference on the way";
    EXPECT_EQ(reasonOf("@Shelf.TextLabel"), Reason::Missing) << "a component the object does not carry";
    EXPECT_EQ(reasonOf("@Shelf.TestShelf.shelves"), Reason::Wrong) << "no such field";
    EXPECT_EQ(reasonOf("NoSuchType"), Reason::Wrong);
    EXPECT_EQ(reasonOf("Time"), Reason::Wrong) << "the clock takes one of its values";
    EXPECT_EQ(reasonOf("Time.hour"), Reason::Wrong);
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.single").value(), Json(nullptr))
        << "an empty reference at the end is a value";
}

TEST_F(TargetPathTest, PropertiesOfObjectsComponentsAndTheClock) {
    GameObject& shelfObject = make("Shelf");
    Shelf& shelf = *static_cast<Shelf*>(world.addComponent(shelfObject, frost::typeOf<Shelf>()));
    frost::app::scenario::SceneReader reader(world);

    resolveTarget(world, "@Shelf.localScale").assign(Json::parse("[2, 1, 3]"), reader);
    EXPECT_EQ(shelfObject.localScale(), (frost::Vec3{2, 1, 3}));
    // Without an @ the path starts from a component's type, here the one TestShelf in the world.
    EXPECT_EQ(resolveTarget(world, "TestShelf.localScale").value(), Json::parse("[2.0, 1.0, 3.0]"))
        << "a component reaches its object's properties";
    resolveTarget(world, "@Shelf.rotation").assign(Json::parse("[0, 90, 0]"), reader);
    // The three angles are stored as a quaternion, so reading them back below has to turn it into
    // degrees again.
    EXPECT_EQ(shelfObject.rotation(), frost::Quaternion::euler({0, 90, 0}));
    EXPECT_EQ(resolveTarget(world, "@Shelf.rotation").value(), Json::parse("[0.0, 90.0, 0.0]"))
        << "a rotation in Euler angles, in degrees, as the dump writes it";
    resolveTarget(world, "TestShelf.enabled").assign(false, reader);
    EXPECT_FALSE(shelf.enabled());
    EXPECT_EQ(resolveTarget(world, "@Shelf.TestShelf.enabled").value(), Json(false));

    world.runFrames(3);
    EXPECT_EQ(resolveTarget(world, "Time.frameCount").value(), Json(3));
    EXPECT_TRUE(resolveTarget(world, "Time.time").value().is_number_float());
    resolveTarget(world, "Time.timeScale").assign(0.5, reader);
    // The new scale shows in deltaTime only once a frame has run with it: a frame of 1/60 second
    // at scale 0.5 gives 0.5 / 60.
    world.step();
    EXPECT_FLOAT_EQ(resolveTarget(world, "Time.deltaTime").value().get<float>(), 0.5f / 60);
    // The reader and the value are fine here; timeScale above took one the same way, but time
    // itself refuses it.
    EXPECT_THROW(resolveTarget(world, "Time.time").assign(3, reader), TargetError) << "the clock's times are read only";
}

}  // namespace
