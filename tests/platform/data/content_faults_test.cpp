// A refused file tells every fault it holds, each at its JSON pointer, and
// names the likely intended name of a mistyped one.

#include <gtest/gtest.h>

#include "platform/data/content_error.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Returns a copy of the faults carried by the ContentError that loading the scene throws. A scene
// that loads is recorded as a failure and gives an empty list: ADD_FAILURE does not return,
// whereas FAIL would return without a value and not compile here. The calling test goes on, so it
// must check the size before indexing the result.
std::vector<ContentFault> faultsOf(const std::string& scene) {
    TempFolder folder;
    folder.write("scenes/Yard.json", scene);
    World world(withContent(folder.path()));
    try {
        content(world).scene("Yard");
    } catch (const ContentError& e) {
        return e.faults();
    }
    ADD_FAILURE() << "the scene was accepted";
    return {};
}

TEST(ContentFaultsTest, EveryFaultOfAFileAtItsPlace) {
    // The reference to Bos can be judged once the names in the whole file are known, so its fault
    // comes with the later ones. The speed of 1 is valid and must add no seventh fault.
    const auto faults = faultsOf(R"({"objects": [
        {"name": "Boss", "layer": 99, "components": [{"type": "Recorder", "lable": "boss"}]},
        {"nmae": "Board", "children": [{"components": [{"type": "Holdr"}]}],
         "components": [{"type": "Holder", "count": "three", "other": "Bos", "speed": 1}]}]})");
    std::vector<std::string> places;
    for (const ContentFault& f : faults) places.push_back(f.pointer);
    // Objects and components first, in the order of the file; then the fields.
    EXPECT_EQ(places,
              (std::vector<std::string>{"/objects/0/layer", "/objects/1/nmae",
                                        "/objects/1/children/0/components/0/type", "/objects/0/components/0/lable",
                                        "/objects/1/components/0/count", "/objects/1/components/0/other"}));
    for (const ContentFault& f : faults) EXPECT_NE(f.source.find("Yard.json"), std::string::npos);
}

TEST(ContentFaultsTest, TheErrorTellsTheFirstFaultAndNothingIsKept) {
    TempFolder folder;
    // The layers -1 and 99 lie on either side of the range 0 to 31, so both objects are at fault;
    // what() must tell the first while faults() holds both.
    folder.write("scenes/Yard.json", R"({"objects": [{"name": "A", "layer": -1}, {"name": "B", "layer": 99}]})");
    World world(withContent(folder.path()));
    try {
        content(world).scene("Yard");
        FAIL() << "the scene was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("objects[0].layer: expected a whole number from 0 to 31, got -1"),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(e.faults().size(), 2u);
    }
    // Either name would be found here if objects made during reading stayed in the world after the
    // throw.
    EXPECT_TRUE(world.findObjectsNamed("A").empty());
    EXPECT_TRUE(world.findObjectsNamed("B").empty());
}

struct Typo {
    const char* what;
    std::string scene;
    const char* suggestion;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const Typo& typo, std::ostream* out) { *out << typo.what; }

class LoaderSuggestionTest : public ::testing::TestWithParam<Typo> {};

TEST_P(LoaderSuggestionTest, NamesTheIntendedOne) {
    const auto faults = faultsOf(GetParam().scene);
    // ASSERT ends the test on an empty list, before faults[0] is read. It also demands that one
    // slip gives one fault, with no second one following from it.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find(GetParam().suggestion), std::string::npos) << faults[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LoaderSuggestionTest,
    ::testing::Values(
        Typo{"field", R"({"objects": [{"components": [{"type": "Holder", "cuont": 1}]}]})", "did you mean count?"},
        Typo{"type", R"({"objects": [{"components": [{"type": "Recordr"}]}]})", "did you mean Recorder?"},
        Typo{"object", R"({"objects": [{"name": "Boss"}, {"components": [{"type": "Holder", "other": "Bsos"}]}]})",
             "did you mean Boss?"},
        Typo{"object key", R"({"objects": [{"nmae": "x"}]})", "did you mean name?"},
        Typo{"operation", R"({"objects": [{"name": "B", "components": [{"type": "Recorder"},
              {"type": "Holder", "onUse": [{"target": "B", "call": "Recorder.Pnig"}]}]}]})",
             "did you mean Ping?"},
        Typo{"binding key", R"({"objects": [{"name": "B", "components": [{"type": "Recorder"},
              {"type": "Holder", "onUse": [{"target": "B", "call": "Recorder.Ping", "argumnet": 1}]}]}]})",
             "did you mean argument?"}),
    [](const ::testing::TestParamInfo<Typo>& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so "object key"
        // becomes "object_key".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace frost::testing
