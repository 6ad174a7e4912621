// Reading scenes and templates from data, and the faults it reports.

#include <gtest/gtest.h>

#include "platform/data/content_error.h"
#include "test_support.h"

namespace frost::testing {
namespace {

TEST(ContentTest, SceneWithTemplatesReferencesAndBindingsLoadsAndRuns) {
    TempFolder content;
    content.write("templates/props/crate.json", R"({"name": "Crate", "tag": "Prop",
        "components": [{"type": "Holder", "count": 3, "other": "Lid"}],
        "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    content.write("scenes/Yard.json", R"({"objects": [
        {"name": "Boss", "components": [{"type": "Recorder", "label": "boss"}]},
        {"name": "Board", "position": [1, 2, 3], "rotation": [0, 90, 0], "active": true,
         "components": [{"type": "Holder", "flag": true, "speed": 2.5, "words": "hello", "point": [4, 5, 6],
                         "recorder": "Boss", "list": ["Boss", null], "templates": ["props/crate"],
                         "numbers": [1, 2],
                         "onUse": [{"target": "Boss", "call": "Recorder.Pong", "argument": 7},
                                   {"target": "Boss", "call": "Recorder.Ping"}]}]}]})");
    World world(withContent(content.path()));
    world.loadScene("Yard");
    world.step();
    auto* h = world.findObjectOfType<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->flag);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->words, "hello");
    EXPECT_EQ(h->point, (Vec3{4, 5, 6}));
    EXPECT_EQ(h->recorder.get(), world.findObjectOfType<Recorder>());
    EXPECT_EQ(h->list.size(), 2u);
    EXPECT_FALSE(h->list[1]);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->gameObject().position(), (Vec3{1, 2, 3}));

    Recorder::journal().clear();
    h->onUse.invoke();
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"boss.pong7", "boss.ping"}));

    ASSERT_EQ(h->templates.size(), 1u);
    GameObject* crate = world.instantiate(h->templates[0], {0, 0, 9}, {});
    auto* ch = crate->getComponent<Holder>();
    EXPECT_EQ(ch->count, 3);
    EXPECT_EQ(ch->other.get(), crate->children()[0]) << "template references resolve inside the clone";
    EXPECT_EQ(world.findWithTag("Prop"), crate);
    EXPECT_EQ(crate->children()[0]->position(), (Vec3{0, 1, 9}));
    EXPECT_FALSE(h->templates[0].prototype->activeInHierarchy()) << "the stored prototype never runs";
}

struct BadContent {
    const char* what;
    const char* scene;
    const char* message;  // a part of the expected error
};

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentTest, NamesFilePathAndExpectationAndKeepsNothing) {
    const BadContent& c = GetParam();
    TempFolder content;
    content.write("scenes/Good.json", R"({"objects": [{"name": "Survivor"}]})");
    content.write("scenes/Bad.json", c.scene);
    content.write("templates/box.json", R"({"name": "Box", "components": [{"type": "Holder", "count": "x"}]})");
    World world(withContent(content.path()));
    world.loadScene("Good");
    world.step();
    world.loadScene("Bad");
    try {
        world.step();
        FAIL() << c.what << ": no error";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(world.activeSceneName(), "Good") << "the running scene is left as it was";
    EXPECT_EQ(world.roots().size(), 1u);
    world.step();
    EXPECT_EQ(world.findObjectsNamed("Survivor").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadContentTest,
    ::testing::Values(
        BadContent{"unknown field", R"({"objects": [{"components": [{"type": "Holder", "cuont": 1}]}]})",
                   "objects[0].components[0].cuont: unknown field of Holder"},
        BadContent{"wrong type", R"({"objects": [{"components": [{"type": "Holder", "count": 1.5}]}]})",
                   "objects[0].components[0].count: expected a whole number, got 1.5"},
        BadContent{"reference to nothing", R"({"objects": [{"components": [{"type": "Holder", "other": "Ghost"}]}]})",
                   "other: expected the name of an object, or null, got \"Ghost\" (no object of this file"},
        BadContent{"reference to the wrong kind", R"({"objects": [{"name": "Plain"},
                    {"components": [{"type": "Holder", "recorder": "Plain"}]}]})",
                   "recorder: expected the name of an object carrying Recorder"},
        BadContent{"ambiguous name", R"({"objects": [{"name": "Twin"}, {"name": "Twin"},
                    {"components": [{"type": "Holder", "other": "Twin"}]}]})",
                   "2 objects have that name"},
        BadContent{"missing template", R"({"objects": [{"components": [{"type": "Holder", "templates": ["nope"]}]}]})",
                   "templates[0]: the template \"nope\" cannot be used: no template \"nope\""},
        BadContent{"bad template", R"({"objects": [{"components": [{"type": "Holder", "templates": ["box"]}]}]})",
                   "box.json: components[0].count: expected a whole number"},
        BadContent{"path out of the content folder",
                   R"({"objects": [{"components": [{"type": "Holder", "templates": ["../../etc/passwd"]}]}]})",
                   "is not a template path"},
        BadContent{"unknown type", R"({"objects": [{"components": [{"type": "Nobody"}]}]})",
                   "objects[0].components[0].type: no component type named Nobody"},
        BadContent{"unknown object key", R"({"objects": [{"nmae": "x"}]})", "objects[0].nmae: unknown key"},
        BadContent{"binding to a missing operation",
                   R"({"objects": [{"name": "R", "components": [{"type": "Recorder"},
                    {"type": "Holder", "onUse": [{"target": "R", "call": "Recorder.Dance"}]}]}]})",
                   "onUse[0].call: Recorder has no operation Dance"},
        BadContent{"binding with a wrong argument",
                   R"({"objects": [{"name": "R", "components": [{"type": "Recorder"},
                    {"type": "Holder", "onUse": [{"target": "R", "call": "Recorder.Pong", "argument": "x"}]}]}]})",
                   "Recorder.Pong takes no argument of that kind"},
        BadContent{"broken JSON", "{\"objects\": [\n  {\"name\": }\n]}", "Bad.json:2:"}),
    [](const ::testing::TestParamInfo<BadContent>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ContentTest, PlainNamesKeepDataInsideTheContentFolder) {
    EXPECT_TRUE(isPlainContentName("levels/level_01", true));
    EXPECT_FALSE(isPlainContentName("levels/level_01", false));
    EXPECT_FALSE(isPlainContentName("../x", true));
    EXPECT_FALSE(isPlainContentName("/etc/x", true));
    EXPECT_FALSE(isPlainContentName("a//b", true));
    EXPECT_FALSE(isPlainContentName("", true));
}

}  // namespace
}  // namespace frost::testing
