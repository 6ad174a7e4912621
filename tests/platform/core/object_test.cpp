// Scene objects: destruction, references, search, cloning, transforms.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

using Journal = std::vector<std::string>;

// Checks what happens to scene objects as they are destroyed, looked up, cloned, reparented and
// carried across scene loads. The fixture gives each test its own World, while the journal that
// Recorder components write their hook calls to is static, so SetUp empties it first. Tests
// usually build a small tree, ask the world for a change, run a frame with step, and then read the
// journal, the references or the search results. The step matters, because destruction and scene
// loads asked for are carried out in the frame and not in the call.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal().clear(); }
    // The label is set once addComponent has returned, so anything a recorder writes to the
    // journal while it is being added does not carry the label yet.
    Recorder& add(const std::string& label, GameObject* parent = nullptr) {
        auto* r = world.createObject(label, parent).addComponent<Recorder>();
        r->label = label;
        return *r;
    }
    World world;
};

// Two references, one to the object and one to a component of its child, show that destroying a
// parent empties references of both kinds throughout its branch.
TEST_F(ObjectTest, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    Recorder& parent = add("p");
    Recorder& child = add("c", &parent.gameObject());
    world.step();
    Ref<GameObject> parentRef = &parent.gameObject();
    Ref<Recorder> childRef = &child;
    // The first step has already written start and update lines; clearing here leaves only what
    // the destroying frame writes.
    Recorder::journal().clear();

    world.destroy(parent.gameObject());
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parentRef->markedForDestruction());
    world.step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    const Journal& j = Recorder::journal();
    // The frame still runs the ordinary hooks before it destroys, so only the last four lines
    // count. The whole branch is disabled before any of it is destroyed, parent before child in
    // both rounds. A journal shorter than four lines would put the start of this range out of
    // bounds.
    const Journal tail(j.end() - 4, j.end());
    EXPECT_EQ(tail, (Journal{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

// Timed destructions wait in due order, but those that come due in the
// same frame go in the order they were asked for; of several requests for
// one object the earliest wins, and a paused game holds them.
TEST_F(ObjectTest, TimedDestructionsDueInOneFrameGoInTheOrderAsked) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    Recorder& c = add("c");
    Ref<GameObject> d = &add("d").gameObject();
    // A frame lasts 1/60 s, about 0.0167 s, so 0.012, 0.011 and 0.005 all fall due in the first
    // one. Sorted by due time the order would be c, b, a; the test expects a, b, c, the order of
    // the requests.
    world.destroy(a.gameObject(), 0.012f);
    world.destroy(b.gameObject(), 0.011f);
    world.destroy(c.gameObject(), 1);
    // The second request for c brings it forward from 1 s to 0.005 s. If the later time won, c
    // would be missing from the first frame's list.
    world.destroy(c.gameObject(), 0.005f);
    world.destroy(*d, 0.5f);
    Recorder::journal().clear();
    world.step();
    // The journal also holds disable lines and the hooks d goes on running, so the order is read
    // from the destroy lines alone.
    const auto destroyed = [] {
        Journal out;
        for (const std::string& line : Recorder::journal())
            if (line.ends_with(".destroy")) out.push_back(line);
        return out;
    };
    EXPECT_EQ(destroyed(), (Journal{"a.destroy", "b.destroy", "c.destroy"}));
    world.time().setTimeScale(0);
    // Two seconds of real time pass, four times what d was given, but at scale 0 the game clock
    // stands still.
    world.advance(2);
    EXPECT_TRUE(d) << "held while the game is paused";
    world.time().setTimeScale(1);
    // One second of game time carries the clock past the 0.5 s that d was waiting for.
    world.advance(1);
    EXPECT_FALSE(d);
    EXPECT_EQ(destroyed(), (Journal{"a.destroy", "b.destroy", "c.destroy", "d.destroy"}));
}

// Children destroyed in one frame leave their parents (and roots the
// roots) in one pass per parent: the rest keep their order.
TEST_F(ObjectTest, ChildrenAndRootsDestroyedTogetherLeaveTheRestInOrder) {
    GameObject& parent = world.createObject("parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(&world.createObject("c" + std::to_string(i), &parent));
    GameObject& grandchild = world.createObject("g", kids[5]);
    GameObject& other = world.createObject("other");
    world.createObject("last");
    // The list mixes three of one parent's six children, neighbours c3 and c4 among them, with a
    // grandchild under a survivor and a root between two others. Three separate lists must close
    // up in the same frame.
    for (GameObject* o : {kids[1], kids[3], kids[4], &grandchild, &other}) world.destroy(*o);
    world.step();
    const auto names = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (const GameObject* o : objects) out.push_back(o->name());
        return out;
    };
    // Only parent, last, c0, c2 and c5 outlive the step. The pointers to the others in kids dangle
    // from here on, so the checks touch kids[5] alone.
    EXPECT_EQ(names(parent.children()), (std::vector<std::string>{"c0", "c2", "c5"}));
    EXPECT_TRUE(kids[5]->children().empty());
    EXPECT_EQ(names(world.roots()), (std::vector<std::string>{"parent", "last"}));
}

// The new recorder is added after the step has freed the old one, so it can take over the freed
// slot. The reference has to tell the two occupants apart, as finding the slot filled is not
// enough.
TEST_F(ObjectTest, AReferenceToADestroyedComponentStaysEmptyWhenItsSlotIsReused) {
    Recorder& r = add("a");
    Ref<Recorder> ref = &r;
    world.destroy(r.gameObject());
    world.step();
    add("b");
    EXPECT_FALSE(ref) << "a reused slot must not bring an old reference back to life";
}

// Deactivating a hides it from the search by type and by tag, which then falls through to b or to
// null. Changing the tag must move the object from one tag's list to the other, so the old tag
// finds nothing afterwards.
TEST_F(ObjectTest, SearchSeesOnlyActiveObjects) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    a.gameObject().setTag("Player");
    EXPECT_EQ(world.findObjectOfType<Recorder>(), &a);
    EXPECT_EQ(world.findWithTag("Player"), &a.gameObject());
    a.gameObject().setActive(false);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), &b);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findObjectsOfType<Recorder>().size(), 1u);
    a.gameObject().setActive(true);
    a.gameObject().setTag("Enemy");
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findObjectsWithTag("Enemy").size(), 1u);
}

// A train's root lists the movers of its cars: its own first, then depth
// first in the order of the children, and past an inactive car only when asked.
// The search indexes leave holes where members left and close them once
// they are half the list: the order stays, and a member moved by the
// closing is still found, and still leaves, in its new place.
TEST_F(ObjectTest, SearchKeepsTheOrderOfMakingAsObjectsAndComponentsLeave) {
    // Indexes into r match the numbers in the names. The entries of destroyed objects dangle, so
    // later code may use only those still alive.
    std::vector<Recorder*> r;
    for (int i = 0; i < 6; ++i) {
        r.push_back(&add("o" + std::to_string(i)));
        r.back()->gameObject().setTag("Enemy");
    }
    // Reads both indexes, by type and by tag, so that each check compares the two lists after the
    // same removals.
    const auto labels = [&] {
        std::vector<std::string> byType, byTag;
        for (Recorder* c : world.findObjectsOfType<Recorder>()) byType.push_back(c->label);
        for (GameObject* o : world.findObjectsWithTag("Enemy")) byTag.push_back(o->name());
        return std::pair{byType, byTag};
    };
    using Names = std::vector<std::string>;
    const auto destroy = [&](std::initializer_list<int> which) {
        for (int i : which) world.destroy(r[static_cast<std::size_t>(i)]->gameObject());
        world.step();
    };

    destroy({1, 2});
    EXPECT_EQ(labels(), std::pair(Names{"o0", "o3", "o4", "o5"}, Names{"o0", "o3", "o4", "o5"}));
    // Two of six places are holes before this, three of six after it, which is when the lists
    // close up.
    destroy({3});  // the holes are half the list now
    EXPECT_EQ(labels(), std::pair(Names{"o0", "o4", "o5"}, Names{"o0", "o4", "o5"}));
    // o5 began as the sixth member and is now the third. Removing it by its old place would miss
    // it or take out another.
    destroy({5});
    EXPECT_EQ(labels(), std::pair(Names{"o0", "o4"}, Names{"o0", "o4"}));

    // Leaving the tag and taking it again gives up the old place: o0 goes from before o4 to after
    // it. The search by type is untouched by this.
    r[0]->gameObject().setTag("Untagged");
    r[0]->gameObject().setTag("Enemy");
    GameObject& o4 = r[4]->gameObject();
    // This destroys the component and not its object, so o4 leaves the list by type but stays in
    // the list by tag, where it is now first.
    world.destroy(*r[4]);
    world.step();
    EXPECT_EQ(labels(), std::pair(Names{"o0"}, Names{"o4", "o0"})) << "a new tag puts the object last";
    EXPECT_EQ(world.findWithTag("Enemy"), &o4);
}

// The second recorder sits on the root itself, which shows that an object's own components come in
// the order added, ahead of those of its children. The grandchild comes before last, since one
// child's branch is finished before the next child begins.
TEST_F(ObjectTest, TheComponentsInChildrenComeDepthFirstAndSkipInactiveBranches) {
    Recorder& root = add("root");
    Recorder& second = *root.gameObject().addComponent<Recorder>();
    Recorder& first = add("first", &root.gameObject());
    Recorder& grandchild = add("grandchild", &first.gameObject());
    Recorder& parked = add("parked", &root.gameObject());
    Recorder& last = add("last", &root.gameObject());
    parked.gameObject().setActive(false);
    using Found = std::vector<Recorder*>;
    EXPECT_EQ(root.gameObject().getComponentsInChildren<Recorder>(), (Found{&root, &second, &first, &grandchild, &last}));
    // With true, parked takes its place among its siblings, between first's branch and last, and
    // is not put at the end.
    EXPECT_EQ(root.gameObject().getComponentsInChildren<Recorder>(true),
              (Found{&root, &second, &first, &grandchild, &parked, &last}));
    EXPECT_EQ(parked.gameObject().getComponentsInChildren<Recorder>(), Found{}) << "an inactive start finds nothing";
    EXPECT_EQ(root.gameObject().getComponentsInChildren<Holder>(), std::vector<Holder*>{});
}

// A class found through a base, and a listener that is not the component's
// first base, so that the listener lies at an offset in it.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class Vehicle : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Vehicle>("CastVehicle").build();
        return type;
    }
    double load = 0;
};
// Listener is the second base, so a Listener pointer to a wagon holds a different address from the
// Wagon pointer. A lookup that returned the component's own address as a Listener would be wrong.
class Wagon final : public Vehicle, public Listener {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Wagon>("CastWagon").build();
        return type;
    }
};

TEST_F(ObjectTest, ACastComponentIsFoundByItsClassAndItsBasesAlikeTheFirstTimeAndLater) {
    GameObject& cart = world.createObject("cart");
    Vehicle& vehicle = *cart.addComponent<Vehicle>();
    GameObject& wagonObject = world.createObject("wagon", &cart);
    Wagon& wagon = *wagonObject.addComponent<Wagon>();
    Recorder& recorder = *wagonObject.addComponent<Recorder>();
    // Going through void pointers compares the raw addresses. Compared as typed pointers, the two
    // would first be converted to the same base and come out equal.
    ASSERT_NE(static_cast<void*>(static_cast<Listener*>(&wagon)), static_cast<void*>(&wagon))
        << "the listener lies at an offset";
    // The first pass has the lookups worked out, the second has them answered from what was kept.
    // Both the offset to the listener and the answers of null must come out the same again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "worked out" : "as kept");
        EXPECT_EQ(cart.getComponent<Vehicle>(), &vehicle);
        EXPECT_EQ(cart.getComponent<Wagon>(), nullptr);
        EXPECT_EQ(cart.getComponent<Listener>(), nullptr);
        EXPECT_EQ(wagonObject.getComponent<Vehicle>(), &wagon);
        EXPECT_EQ(wagonObject.getComponent<Listener>(), static_cast<Listener*>(&wagon));
        EXPECT_EQ(wagonObject.getComponent<Recorder>(), &recorder);
        EXPECT_EQ(cart.getComponentsInChildren<Vehicle>(), (std::vector<Vehicle*>{&vehicle, &wagon}));
        EXPECT_EQ(cart.getComponentsInChildren<Listener>(), std::vector<Listener*>{&wagon});
    }
}

// The holder's fields cover a plain value, a reference to a child that is cloned along, and a list
// with one object inside the tree and one outside it.
TEST_F(ObjectTest, CloneAtAPositionCopiesFieldsAndPointsInsideReferencesAtTheCopies) {
    GameObject& root = world.createObject("root");
    GameObject& inner = world.createObject("inner", &root);
    inner.setLocalPosition({1, 0, 0});
    GameObject& outside = world.createObject("outside");
    auto* h = root.addComponent<Holder>();
    h->count = 7;
    h->other = &inner;
    h->list = {&inner, &outside};

    GameObject* copy = world.instantiate(root, {10, 0, 5}, Quaternion::euler({0, 90, 0}));
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->count, 7);
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(hc->other.get(), copy->children()[0]) << "a reference inside the clone points at the copy";
    EXPECT_EQ(hc->list[1].get(), &outside) << "a reference outside stays";
    EXPECT_EQ(copy->position(), (Vec3{10, 0, 5}));
    // The child lies 1 along x from the root. A turn of 90 degrees about y carries that to -1
    // along z, so from (10, 0, 5) it lands at (10, 0, 4).
    const Vec3 child = copy->children()[0]->position();
    EXPECT_NEAR(child.x, 10, 1e-5);
    EXPECT_NEAR(child.z, 4, 1e-5) << "children keep their place relative to the rotated root";
}

// Cloning notes each original's copy beside the original: what an earlier
// clone noted must not send a later clone's references to its own parts.
TEST_F(ObjectTest, AReferenceToWhatAnEarlierCloneCopiedStaysOnTheOriginal) {
    GameObject& first = world.createObject("first");
    GameObject& inner = world.createObject("inner", &first);
    first.addComponent<Holder>()->other = &inner;
    // This clone is made only for the notes it leaves on first and inner; the copy itself is not
    // used.
    world.instantiate(first, {}, {});

    GameObject& second = world.createObject("second");
    world.createObject("second's child", &second);
    auto* h = second.addComponent<Holder>();
    h->other = &first;
    // The list pairs an object that only the earlier clone copied with the root being cloned now:
    // the first must stay as it is, the second must become the copy.
    h->list = {&inner, &second};

    GameObject* copy = world.instantiate(second, {}, {});
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->other.get(), &first);
    EXPECT_EQ(hc->list[0].get(), &inner);
    EXPECT_EQ(hc->list[1].get(), copy) << "a reference inside the clone still points at the copy";
}

// A template field emptied (set to null) clones nothing, in either form of
// the clone, and says so; it once failed an assertion or left its caller a
// null it did not test for.
TEST_F(ObjectTest, AnEmptyTemplateClonesNothingAndSaysSo) {
    const std::size_t roots = world.roots().size();
    EXPECT_EQ(world.instantiate(Template{}), nullptr);
    EXPECT_EQ(world.instantiate(Template{}, {1, 2, 3}, {}), nullptr);
    EXPECT_EQ(world.roots().size(), roots);
    int said = 0;
    // The whole message is compared, and the count of two stands for one line from each form of
    // the call.
    for (const auto& line : world.log().lines())
        said += line.message == "the template to clone is empty (null); nothing is cloned";
    EXPECT_EQ(said, 2);
}

// A world of its own is needed here, because the fixture's is not set up with the folder the scene
// files are written to.
TEST_F(ObjectTest, PersistentObjectsSurviveSceneLoads) {
    TempFolder content;
    content.write("scenes/One.json", R"({"objects": [{"name": "one"}]})");
    content.write("scenes/Two.json", R"({"objects": [{"name": "two"}]})");
    World w(withContent(content.path()));
    w.loadScene("One");
    w.step();
    // Both objects are made once One is loaded, and only keeper is marked to persist. The load of
    // Two must therefore take local away together with the scene's own object.
    GameObject& keeper = w.createObject("keeper");
    w.dontDestroyOnLoad(keeper);
    GameObject& local = w.createObject("local");
    Ref<GameObject> keeperRef = &keeper, localRef = &local;
    w.loadScene("Two");
    w.step();
    EXPECT_EQ(w.activeSceneName(), "Two");
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
    EXPECT_EQ(w.findObjectsNamed("one").size(), 0u);
    EXPECT_EQ(w.findObjectsNamed("two").size(), 1u);
}

// The refusal comes at the call: without a step being run, no load is pending and the error is
// already in the log.
TEST_F(ObjectTest, LoadingAnUnknownSceneIsRefusedWithAnError) {
    world.loadScene("Nowhere");
    EXPECT_FALSE(world.sceneLoadPending());
    EXPECT_TRUE(world.log().contains("no scene named \"Nowhere\""));
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPosition) {
    GameObject& a = world.createObject("a");
    a.setPosition({5, 0, 0});
    a.setLocalScale({2, 2, 2});
    GameObject& b = world.createObject("b");
    b.setPosition({7, 1, 0});
    b.setParent(&a);
    EXPECT_EQ(b.position(), (Vec3{7, 1, 0}));
    // The offset from a is (2, 1, 0), and a's scale of 2 halves it to (1, 0.5, 0).
    EXPECT_EQ(b.localPosition(), (Vec3{1, 0.5f, 0}));
    b.setParent(&b);
    EXPECT_EQ(b.parent(), &a) << "an object cannot be its own parent";
}

// Many triples of angles give the same rotation, so the cases also fix which one comes back: 270
// and 350 must return as such, not as -90 and -10.
TEST(MathTest, EulerAnglesRoundTrip) {
    for (const Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 10}, Vec3{0, 270, 0}, Vec3{350, 10, 20}}) {
        const Vec3 back = Quaternion::euler(e).toEuler();
        EXPECT_NEAR(back.x, e.x, 1e-2) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.y, e.y, 1e-2);
        EXPECT_NEAR(back.z, e.z, 1e-2);
    }
}

}  // namespace
}  // namespace frost::testing
