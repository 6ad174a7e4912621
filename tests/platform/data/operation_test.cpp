// What scenarios need of the declarations and the world: operations of
// several parameters and their returned values, static classes, list fields
// entry by entry, and a scene built without starting it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/content_error.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Looks up declared operations by name and arguments, invokes them through OperationInfo and
// compares the Json that comes back with what the C++ call would give. Crane supplies the
// component side, with its field done recording the latest effect, and Ledger the static side,
// whose balance is shared by the whole process. The last two tests leave operations: one reads and
// writes list entries through FieldInfo with Reader as the context, the other builds a scene and
// watches the order of its events in Recorder's journal.
class Crane : public Component {
public:
    static const TypeInfo& typeInfo() {
        // Lift is declared twice on purpose: the lookup has to tell Lift from LiftAt by the
        // arguments, since the name is the same.
        static const TypeInfo type = TypeBuilder<Crane>("TestCrane")
                                         .operation("Lift", &Crane::Lift)
                                         .operation("Lift", &Crane::LiftAt)
                                         .operation("Hand", &Crane::Hand)
                                         .operation("Swing", &Crane::Swing)
                                         .operation("Self", &Crane::Self)
                                         .operation("Load", &Crane::Load)
                                         .build();
        return type;
    }
    std::string done;
    float Lift(float weight) { return weight * 2; }
    // Hands back the point it was given, so the result shows that the Vec3 came through whole,
    // while done shows the other two arguments.
    Vec3 LiftAt(int weight, Vec3 to, bool gently) {
        done = std::to_string(weight) + (gently ? " gently" : " at once");
        return to;
    }
    // Takes a null recorder, and done then ends in "to nobody", so a failed conversion of the
    // first argument would show in the text.
    void Hand(Recorder* to, std::string what) { done = what + (to ? " to " + to->gameObject().name() : " to nobody"); }
    // done changes after the wait, so a test must step the world before it can see "swung".
    Sequence Swing() {
        co_await NextFrame();
        done = "swung";
    }
    GameObject* Self() { return &gameObject(); }
    // Has both outcomes of an optional: 2 gives "2 crates", while 0 or less gives nothing.
    std::optional<std::string> Load(int crates) {
        if (crates <= 0) return std::nullopt;
        return std::to_string(crates) + " crates";
    }
};

struct Ledger {
    // Static, so it outlives a test; call Reset before relying on the balance.
    static inline int coins = 0;
    // A refused payment returns before the subtraction and leaves coins as they were. With
    // allowDebt the balance may go below zero.
    static int Pay(int amount, bool allowDebt) {
        if (!allowDebt && amount > coins) return -1;
        coins -= amount;
        return coins;
    }
    static void Reset() { coins = 10; }
    static const StaticClassInfo& typeInfo() {
        static const StaticClassInfo type =
            StaticClassBuilder("TestLedger").operation("Pay", &Ledger::Pay).operation("Reset", &Ledger::Reset).build();
        return type;
    }
};

// The least a ReadContext can be: references resolve to nothing, with a reason given, and
// templates come back empty. That is enough for reading plain numbers.
class Reader final : public ReadContext {
public:
    std::string source() const override { return "the test"; }
    GameObject* resolveObject(std::string_view, std::string& whyNot) override {
        whyNot = "none here";
        return nullptr;
    }
    Template loadTemplate(const std::string&) override { return {}; }
};

class OperationTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, after the member world has been constructed.
    void SetUp() override { registerTestTypes(); }
    World world;
};

TEST_F(OperationTest, SeveralParametersArePickedByTheArgumentsAndWhatTheyReturnIsWritten) {
    GameObject& o = world.createObject("crane");
    auto& crane = *static_cast<Crane*>(world.addComponent(o, typeOf<Crane>()));
    const TypeInfo& type = crane.type();

    // Three arguments fit LiftAt and not the one-parameter Lift, so the name "Lift" leads to
    // LiftAt here.
    const std::vector<Argument> three{Argument{3}, Argument{Vec3{1, 2, 3}}, Argument{true}};
    const OperationInfo* liftAt = type.operation("Lift", three);
    ASSERT_NE(liftAt, nullptr);
    EXPECT_EQ(liftAt->invoke(&crane, three), Json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(crane.done, "3 gently");
    EXPECT_EQ(type.operation("Lift", std::vector<Argument>{Argument{3.5f}, Argument{Vec3{}}, Argument{true}}), nullptr)
        << "a number with a point is no whole number";
    EXPECT_EQ(type.operation("Lift", std::vector<Argument>{Argument{3}, Argument{Vec3{}}}), nullptr) << "one too few";

    const OperationInfo* lift = type.operation("Lift", Argument{4});
    ASSERT_NE(lift, nullptr) << "a whole number widens to the number a one-parameter overload takes";
    EXPECT_EQ(lift->invoke(&crane, {Argument{4}}), Json(8.0f));
    EXPECT_TRUE(lift->returnsValue);

    GameObject& boss = world.createObject("boss");
    world.addComponent(boss, typeOf<Recorder>());
    // The argument is a reference to a GameObject, but Hand takes a Recorder*. The call goes from
    // the object to its component, which is why boss was given a Recorder first.
    const std::vector<Argument> hand{Argument{Ref<GameObject>(&boss)}, Argument{std::string("rope")}};
    const OperationInfo* handOp = type.operation("Hand", hand);
    ASSERT_NE(handOp, nullptr);
    // Compares function addresses: the parameter holds typeOf<Recorder> itself, not the TypeInfo
    // it returns.
    EXPECT_EQ(handOp->parameters[0].component, &typeOf<Recorder>);
    EXPECT_EQ(handOp->invoke(&crane, hand), Json(nullptr));
    // A null result alone does not show that an operation returns nothing: Load(0) below also
    // gives null, yet its returnsValue is true.
    EXPECT_FALSE(handOp->returnsValue);
    EXPECT_EQ(crane.done, "rope to boss");

    const OperationInfo* self = type.operation("Self", Argument{});
    EXPECT_EQ(self->invoke(&crane, {}), Json("crane")) << "an object is written by its path";

    const OperationInfo* load = type.operation("Load", Argument{2});
    EXPECT_TRUE(load->returnsValue);
    EXPECT_EQ(load->invoke(&crane, {Argument{2}}), Json("2 crates"));
    EXPECT_EQ(load->invoke(&crane, {Argument{0}}), Json(nullptr)) << "nothing given is null";

    const OperationInfo* swing = type.operation("Swing", Argument{});
    EXPECT_FALSE(swing->returnsValue) << "a sequence is started, not returned";
    EXPECT_EQ(swing->invoke(&crane, {}), Json(nullptr));
    // Runs the frame in which Swing resumes after NextFrame and sets done.
    world.step();
    EXPECT_EQ(crane.done, "swung");
}

TEST_F(OperationTest, BindingsReachOnlyOperationsOfOneParameterOrNone) {
    const TypeInfo& type = typeOf<Crane>();
    const auto overloads = [&](ArgKind kind) {
        int n = 0;
        // Adds 1 for an operation that is named Lift and takes this kind, and 0 otherwise.
        for (const OperationInfo& op : type.operations()) n += op.name == "Lift" && op.takes(kind);
        return n;
    };
    EXPECT_EQ(overloads(ArgKind::Float), 1);
    // takes goes by the exact kind, unlike the lookup by Argument in the test above, where the
    // whole number 4 reached Lift(float).
    EXPECT_EQ(overloads(ArgKind::Int), 0) << "Lift(int, point, flag) is not Lift(int)";
    EXPECT_EQ(overloads(ArgKind::None), 0);
}

TEST_F(OperationTest, AStaticClassIsCalledByNameWithoutAComponent) {
    TypeRegistry::global().add(Ledger::typeInfo());
    const StaticClassInfo* ledger = TypeRegistry::global().findStatic("TestLedger");
    ASSERT_EQ(ledger, &Ledger::typeInfo());
    EXPECT_EQ(TypeRegistry::global().find("TestLedger"), nullptr) << "no component type of that name";
    // Sets coins to 10 whatever ran before. The instance is null because a static operation has
    // none.
    ledger->operation("Reset", Argument{})->invoke(nullptr, {});
    const std::vector<Argument> pay{Argument{25}, Argument{false}};
    // 25 is more than the 10 coins and debt is not allowed, so the call is refused.
    EXPECT_EQ(ledger->operation("Pay", pay)->invoke(nullptr, pay), Json(-1));
    const std::vector<Argument> payAnyway{Argument{25}, Argument{true}};
    // 10 - 25 is -15, which also proves that the refused payment took nothing.
    EXPECT_EQ(ledger->operation("Pay", payAnyway)->invoke(nullptr, payAnyway), Json(-15));
    EXPECT_FALSE(ledger->hasOperation("Borrow"));
}

TEST_F(OperationTest, AListFieldIsReadEntryByEntryAndARefusedEntryStaysAsItWas) {
    GameObject& o = world.createObject("holder");
    auto& holder = *static_cast<Holder*>(world.addComponent(o, typeOf<Holder>()));
    GameObject& other = world.createObject("other");
    holder.numbers = {1, 2, 3};
    holder.list = {Ref<GameObject>(&other), Ref<GameObject>()};
    const TypeInfo& type = holder.type();
    const FieldInfo& numbers = *type.field("numbers");
    const FieldInfo& list = *type.field("list");

    EXPECT_EQ(numbers.length(holder), 3u);
    EXPECT_EQ(type.field("count")->length(holder), std::nullopt) << "a field that is no list has no entries";
    EXPECT_EQ(list.entryTarget(holder, 0), &other);
    EXPECT_EQ(list.entryTarget(holder, 1), nullptr);
    // Null has two meanings here: an empty reference, as in list entry 1, or an entry that is no
    // reference at all, as in numbers.
    EXPECT_EQ(numbers.entryTarget(holder, 0), nullptr);

    Reader reader;
    // Entries count from 0, so this replaces the 2 in the middle and leaves its neighbours alone.
    numbers.readEntry(holder, 1, 7, reader);
    EXPECT_EQ(holder.numbers, (std::vector<int>{1, 7, 3}));
    EXPECT_THROW(numbers.readEntry(holder, 1, 50, reader), ContentError) << "outside the field's range";
    EXPECT_THROW(numbers.readEntry(holder, 1, "seven", reader), ContentError);
    // Checked after both refusals: neither the 50 nor the text may have reached the list before
    // the error was thrown.
    EXPECT_EQ(holder.numbers, (std::vector<int>{1, 7, 3}));
}

TEST_F(OperationTest, ASceneBuiltWithoutStartingItStartsInTheNextFrame) {
    TempFolder content;
    content.write("scenes/Yard.json", R"({"objects": [{"name": "boss", "components": [{"type": "Recorder"}]}]})");
    World w(withContent(content.path()));
    // The journal is shared between tests, and the exact comparison below would fail on entries
    // left by an earlier one.
    Recorder::journal().clear();
    // This asks for the scene; buildRequestedScene then carries the request out without running a
    // frame.
    w.loadScene("Yard");
    w.buildRequestedScene();
    EXPECT_FALSE(w.sceneLoadPending());
    EXPECT_EQ(w.activeSceneName(), "Yard");
    EXPECT_EQ(w.time().frameCount(), 0) << "no frame has run";
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"boss.create", "boss.enable"}));
    w.step();
    // Guards the index 2 below, which would read past the end if boss had not started.
    ASSERT_GE(Recorder::journal().size(), 3u);
    EXPECT_EQ(Recorder::journal()[2], "boss.start");
    w.buildRequestedScene();  // nothing requested: nothing happens
    EXPECT_EQ(w.findObjectsNamed("boss").size(), 1u);
}

}  // namespace
}  // namespace frost::testing
