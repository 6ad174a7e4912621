// Events that carry a value (a slider's number, a drop-down's entry): a
// binding without an argument takes the value when its operation needs one,
// a fixed argument stays fixed, and the drop-down keeps its selection within
// its entries.

#include <gtest/gtest.h>

#include "platform/data/content_error.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Offers one operation for each kind of parameter the tests need: a float, an int and a string.
// Name records nothing, as it serves only the binding that a number cannot satisfy.
class ValueSink : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<ValueSink>("ValueSink")
                                         .operation("Take", &ValueSink::Take)
                                         .operation("Choose", &ValueSink::Choose)
                                         .operation("Name", &ValueSink::Name)
                                         .build();
        return type;
    }
    void Take(float v) { taken.push_back(v); }
    void Choose(int entry) { chosen.push_back(entry); }
    void Name(const std::string&) {}
    std::vector<float> taken;
    std::vector<int> chosen;
};

class ValueEventTest : public ::testing::Test {
protected:
    // Scenes refer to ValueSink by its registered name, so it has to be in the registry before
    // load() reads one.
    void SetUp() override { TypeRegistry::global().add<ValueSink>(); }
    // Builds a new World from the given scene text and steps it once. Errors in the content pass
    // through to the caller, which the last test depends on.
    World& load(const std::string& scene) {
        content.write("scenes/Panel.json", scene);
        world = std::make_unique<World>(withContent(content.path()));
        world->loadScene("Panel");
        world->step();
        return *world;
    }
    ValueSink& sink() { return *world->findObjectOfType<ValueSink>(); }
    // Declared before the World, so the World is destroyed first, while its content folder still
    // exists.
    TempFolder content;
    std::unique_ptr<World> world;
};

TEST_F(ValueEventTest, ASliderHandsItsValueToTheBindingsThatTakeOne) {
    Recorder::journal().clear();
    World& w = load(R"({"objects": [
        {"name": "Sink", "components": [{"type": "ValueSink"}, {"type": "Recorder", "label": "r"}]},
        {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "onValueChanged": [
            {"target": "Sink", "call": "ValueSink.Take"},
            {"target": "Sink", "call": "ValueSink.Take", "argument": 7},
            {"target": "Sink", "call": "Recorder.Ping"}]}]}]})");
    auto& slider = *w.findObjectOfType<Slider>();
    slider.SetValue(3.5f);
    // The same value again is no change, so no binding runs.
    slider.SetValue(3.5f);
    slider.SetValue(40);
    // Two changes count, to 3.5 and then to 10, the maximum that 40 is clamped to. Each runs the
    // bindings in the order written: the value, then the fixed 7, then the ping, which is why two
    // pings are expected below.
    EXPECT_EQ(sink().taken, (std::vector<float>{3.5f, 7, 10, 7})) << "the value, clamped; the fixed argument as written";
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r.ping"), 2);
    // Writing the field back must keep the difference: a value that passed through the first
    // binding must not turn into its fixed argument.
    const Json written = slider.type().field("onValueChanged")->write(slider);
    EXPECT_FALSE(written[0].contains("argument"));
    EXPECT_EQ(written[1]["argument"], 7);
}

TEST_F(ValueEventTest, ADropDownKeepsItsSelectionWithinItsEntriesAndTellsEachChange) {
    World& w = load(R"({"objects": [
        {"name": "Sink", "components": [{"type": "ValueSink"}]},
        {"name": "Detail", "components": [{"type": "Dropdown", "options": ["Full", "Half", "Quarter"], "onValueChanged": [
            {"target": "Sink", "call": "ValueSink.Choose"},
            {"target": "Sink", "call": "ValueSink.Take"}]}]}]})");
    auto& list = *w.findObjectOfType<Dropdown>();
    list.SetValue(2);
    list.SetValue(2);
    // 9 is clamped to the last entry, 2, which is already selected, so nobody is told. The -3
    // after it becomes 0, which is a change; hence the two calls, 2 and 0.
    list.SetValue(9);
    list.SetValue(-3);
    EXPECT_EQ(sink().chosen, (std::vector<int>{2, 0}));
    EXPECT_EQ(sink().taken, (std::vector<float>{2, 0})) << "an entry reaches an operation taking a number";
    EXPECT_EQ(list.selectedText(), "Full");
    // Emptying the list calls nothing on the drop-down, so the next SetValue and selectedText have
    // to cope with an empty list themselves.
    list.options.clear();
    list.SetValue(1);
    EXPECT_EQ(list.value, 0) << "no entries: nothing to select";
    EXPECT_EQ(list.selectedText(), "");
}

TEST_F(ValueEventTest, ABindingThatNeedsAnArgumentTheEventCannotGiveIsAContentError) {
    struct Case {
        const char* event;
        const char* message;
    };
    // The two ways to lack an argument: a button's click carries no value at all, while a slider's
    // number does not fit an operation that takes a string.
    for (const Case c : {Case{R"({"type": "Button", "onClick": [{"target": "Sink", "call": "ValueSink.Take"}]})",
                              "ValueSink.Take takes no argument of that kind (it needs an argument)"},
                         Case{R"({"type": "Slider", "onValueChanged": [{"target": "Sink", "call": "ValueSink.Name"}]})",
                              "(it needs an argument, or to take the event's value, a number)"}}) {
        try {
            load(std::string(R"({"objects": [{"name": "Sink", "components": [{"type": "ValueSink"}]},
                {"name": "Control", "components": [)") + c.event + "]}]}");
            // ADD_FAILURE records the failure and goes on, so the second case is still tried; FAIL
            // would leave the test here.
            ADD_FAILURE() << "no error for " << c.event;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace frost::testing
