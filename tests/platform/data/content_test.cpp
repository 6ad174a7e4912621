// Reading scenes and templates from data, and the faults it reports.

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/base/json.h"
#include "platform/data/content_error.h"
#include "test_support.h"
#include "platform/data/content_library.h"
#include "support/case_name.h"

namespace frost::testing {
namespace {

TEST(ContentTest, SceneWithTemplatesReferencesAndBindingsLoadsAndRuns) {
    TempFolder content;
    // The crate's reference to Lid names an object inside the template itself. It has to be bound
    // again for each clone, which is checked below by comparing it with the clone's own child.
    content.write("templates/props/crate.json", R"({"name": "Crate", "tag": "Prop",
        "components": [{"type": "Holder", "count": 3, "other": "Lid"}],
        "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    // Boss is named in three ways here: as a component reference, which must yield the Recorder on
    // that object, as an item of an object list, and as the target of bindings. The null in the
    // list is a legal item, not a fault.
    content.write("scenes/Yard.json", R"({"objects": [
        {"name": "Boss", "components": [{"type": "Recorder", "label": "boss"}]},
        {"name": "Board", "position": [1, 2, 3], "rotation": [0, 90, 0], "active": true,
         "components": [{"type": "Holder", "flag": true, "speed": 2.5, "words": "hello", "point": [4, 5, 6],
                         "recorder": "Boss", "list": ["Boss", null], "templates": ["props/crate"],
                         "numbers": [1, 2],
                         "onUse": [{"target": "Boss", "call": "Recorder.Pong", "argument": 7},
                                   {"target": "Boss", "call": "Recorder.Ping"}]}]}]})");
    World world(withContent(content.path()));
    // The request alone does not bring the scene in; the step that follows reads and builds it, so
    // objects are looked up after step().
    world.loadScene("Yard");
    world.step();
    auto* h = world.findObjectOfType<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->flag);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->words, "hello");
    EXPECT_EQ(h->point, (Vec3{4, 5, 6}));
    EXPECT_EQ(h->recorder.get(), world.findObjectOfType<Recorder>());
    // A null item keeps its place as an empty reference instead of being dropped, so the list
    // still has two entries and later items would not shift.
    EXPECT_EQ(h->list.size(), 2u);
    EXPECT_FALSE(h->list[1]);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->gameObject().position(), (Vec3{1, 2, 3}));

    // The journal is reached through the type and not through one Recorder, so entries made
    // earlier have to be cleared before the calls are counted.
    Recorder::journal().clear();
    h->onUse.invoke();
    // Bindings run in the order of the file. The first passes its argument, giving the label boss,
    // then .pong and 7; the second has no argument and adds nothing after boss.ping.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"boss.pong7", "boss.ping"}));

    // The size is asserted first because the code below indexes templates[0].
    ASSERT_EQ(h->templates.size(), 1u);
    GameObject* crate = world.instantiate(h->templates[0], {0, 0, 9}, {});
    auto* ch = crate->getComponent<Holder>();
    EXPECT_EQ(ch->count, 3);
    EXPECT_EQ(ch->other.get(), crate->children()[0]) << "template references resolve inside the clone";
    // The prototype carries the tag Prop as well, so this lookup must pass over it and find the
    // clone.
    EXPECT_EQ(world.findWithTag("Prop"), crate);
    // The child's position in the template is relative to its parent: (0, 1, 0) under a crate
    // placed at (0, 0, 9) gives (0, 1, 9) in the world.
    EXPECT_EQ(crate->children()[0]->position(), (Vec3{0, 1, 9}));
    EXPECT_FALSE(h->templates[0].prototype->activeInHierarchy()) << "the stored prototype never runs";
}

// One faulty scene and the text its error must contain. The name in what labels the case in
// failure output, and message is searched for as a substring, so a case can pin down the path and
// the reason without the whole wording.
struct BadContent {
    const char* what;
    std::string scene;
    std::string message;  // a part of the expected error
};

// `inner` wrapped `times` times in `open` ... `close`.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int times) {
    // Every opening is matched by a closing, so the text stays balanced: "[" and "]" with an empty
    // inner and 3 times give "[[[]]]".
    std::string text;
    for (int i = 0; i < times; ++i) text += open;
    text += inner;
    for (int i = 0; i < times; ++i) text += close;
    return text;
}

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

// Each fault is told the same whether the library reads the files itself
// or builds from the files parsed for many worlds, before (as a sweep's runs
// do) or as they are asked for (as a command's worlds do).
TEST_P(BadContentTest, NamesFilePathAndExpectationAndKeepsNothing) {
    const BadContent& c = GetParam();
    TempFolder content;
    content.write("scenes/Good.json", R"({"objects": [{"name": "Survivor"}]})");
    content.write("scenes/Bad.json", c.scene);
    // This template parses as JSON but has a bad field. It matters to the case that names box,
    // whose error must mention both box.json and Bad.json; in the other cases its mere presence
    // must not cause a fault.
    content.write("templates/box.json", R"({"name": "Box", "components": [{"type": "Holder", "count": "x"}]})");
    // The empty optional stands for a library that is handed no parsed files and reads the disk
    // itself. Each of the three passes gets its own library and world, so nothing left by one
    // failed load can affect the next.
    for (const auto parsed : {std::optional<ParsedContent::When>{}, std::optional{ParsedContent::When::Now},
                              std::optional{ParsedContent::When::WhenAsked}}) {
        WorldSettings settings;
        // The files are parsed outside the try block below. For the broken JSON case this means
        // that parsing ahead must not throw here: the error has to be held back until the scene is
        // asked for, and then read the same as in the other two passes.
        settings.services.add(std::make_unique<ContentLibrary>(
            content.path(), parsed ? ParsedContent::read(content.path(), *parsed) : nullptr));
        World world(std::move(settings));
        // Good is loaded and stepped first so that a running scene exists when Bad fails;
        // otherwise the checks after the loop's catch would have nothing to protect.
        world.loadScene("Good");
        world.step();
        world.loadScene("Bad");
        try {
            // The fault must surface from step(), since loadScene("Bad") stands outside the try
            // block and a throw from there would fail the test.
            world.step();
            FAIL() << c.what << ": no error";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Bad.json"), std::string::npos) << message.substr(0, 400);
            // Printed messages are cut to 400 characters because the path of a deeply nested fault
            // can be very long; the search itself runs over the full text.
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message.substr(0, 400);
        }
        EXPECT_EQ(world.activeSceneName(), "Good") << "the running scene is left as it was";
        EXPECT_EQ(world.roots().size(), 1u);
        // A further step must not throw, so the failed request cannot stay pending and be tried
        // again. The survivor is still there exactly once, neither lost nor loaded twice.
        world.step();
        EXPECT_EQ(world.findObjectsNamed("Survivor").size(), 1u);
    }
}

// Groups that share their parts' names name them by path; each reference
// finds its own object, whether the file names it before or after it.
TEST(ContentTest, ReferencesByNameAndByPathFindTheirOwnObjects) {
    TempFolder content;
    // A bare "Spawn Point" would match two objects, so the parent's name is put before it with a
    // slash. Names may contain spaces, and a root is found by its plain name. Watch comes first in
    // the file, so its references point forward to objects that follow it.
    content.write("scenes/Yard.json", R"({"objects": [
        {"name": "Watch", "components": [{"type": "Holder", "other": "West/Spawn Point",
                                           "list": ["East/Spawn Point", "East", "Yard Gate"]}]},
        {"name": "West", "children": [{"name": "Spawn Point", "position": [-1, 0, 0]}]},
        {"name": "East", "children": [{"name": "Spawn Point", "position": [1, 0, 0]}]},
        {"name": "Yard Gate"}]})");
    World world(withContent(content.path()));
    world.loadScene("Yard");
    world.step();
    auto* h = world.findObjectOfType<Holder>();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->other);
    EXPECT_EQ(h->other->path(), "West/Spawn Point");
    ASSERT_EQ(h->list.size(), 3u);
    // The references are tested before they are followed, because calling path() through an empty
    // one would crash the test instead of failing it.
    ASSERT_TRUE(h->list[0] && h->list[1] && h->list[2]);
    EXPECT_EQ(h->list[0]->path(), "East/Spawn Point");
    EXPECT_EQ(h->list[1]->path(), "East");
    EXPECT_EQ(h->list[2]->path(), "Yard Gate");
}

// A template's root is a place of its own when a name is refused for two objects.
TEST(ContentTest, ATemplatesRootIsNamedAsSuchWhenItsNameIsGivenTwice) {
    TempFolder content;
    // A template has no objects list, so its root cannot be given as objects[0]. The name Twin
    // fits both the root and its child; the error gives each one's name path, Twin and Twin/Twin,
    // followed by its place in the file.
    content.write("templates/twins.json", R"({"name": "Twin", "components": [{"type": "Holder", "other": "Twin"}],
                                              "children": [{"name": "Twin"}]})");
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).loadTemplate("twins");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("2 objects have that name: Twin at the root, Twin/Twin at children[0]"),
                  std::string::npos)
            << e.what();
    }
}

// A library given the files parsed before builds from them, not from the
// disk: what the files say now does not matter once they were parsed.
TEST(ContentTest, ALibraryBuildsFromTheFilesParsedBefore) {
    TempFolder content;
    content.write("scenes/Camp.json", R"({"objects": [{"name": "Fire", "components": [{"type": "Holder", "templates": ["tent"]}]}]})");
    content.write("templates/tent.json", R"({"name": "Tent", "tag": "Prop"})");
    content.write("schemas/scene.schema.json", "{}");
    // No mode is given, and Camp.json is overwritten below before anything asks for it. The test
    // therefore relies on the default parsing the files at once.
    const auto parsed = ParsedContent::read(content.path());
    EXPECT_EQ(parsed->find(content.path() / "schemas/scene.schema.json"), nullptr) << "only what a library reads";
    const Json* tent = parsed->find(content.path() / "templates/tent.json");
    ASSERT_NE(tent, nullptr);
    // The spellings differ as text but lead to one file. Comparing addresses, not contents, shows
    // that they share a single parsed value, so lookup has to normalise the path first.
    for (const char* spelled : {"templates/./tent.json", "scenes/../templates/tent.json", "templates//tent.json"})
        EXPECT_EQ(parsed->find(content.path() / spelled), tent) << spelled << ": the same file";
    // Both files are now invalid JSON, so any reading from the disk after this point would end in
    // an error instead of a loaded scene.
    content.write("scenes/Camp.json", "not json any more");
    content.write("templates/tent.json", "{");
    WorldSettings settings;
    settings.services.add(std::make_unique<ContentLibrary>(content.path(), parsed));
    World world(std::move(settings));
    world.loadScene("Camp");
    world.step();
    ASSERT_EQ(world.findObjectsNamed("Fire").size(), 1u);
    EXPECT_EQ(ContentLibrary::of(world).loadTemplate("tent").prototype->tag(), "Prop");
}

// Worlds on several threads may share the files parsed as asked: each file
// is parsed once, by the first to ask, and everyone gets that value.
TEST(ContentTest, FilesParsedAsAskedAreParsedOnceForWorldsOnSeveralThreads) {
    TempFolder content;
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        names.push_back("templates/t" + std::to_string(i) + ".json");
        content.write(names.back(), R"({"name": "T)" + std::to_string(i) + R"(", "children": [{"name": "Part"}]})");
    }
    const auto parsed = ParsedContent::read(content.path(), ParsedContent::When::WhenAsked);
    // The outer vector has its final size before a thread starts. Each thread appends to its own
    // inner vector, so the results need no lock, and the pointers handed to the threads stay valid
    // because the outer vector does not grow.
    std::vector<std::vector<const Json*>> seen(4);
    std::vector<std::thread> askers;
    for (auto& mine : seen)
        askers.emplace_back([&, out = &mine] {
            for (const std::string& name : names) out->push_back(parsed->find(content.path() / name));
        });
    // Joining orders the threads' writes before the reads below; without it the results could be
    // read while they are still being filled.
    for (std::thread& t : askers) t.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(seen[0][i], nullptr) << names[i];
        EXPECT_EQ((*seen[0][i])["name"], "T" + std::to_string(i));
        // Equal addresses prove the sharing: had two threads each kept their own parse of a file,
        // the contents would match but the pointers would differ.
        for (const auto& other : seen) EXPECT_EQ(other[i], seen[0][i]) << names[i] << ": one value for everyone";
    }
}

// Positions count from 1: in the broken JSON case the second line has its stray brace in column
// 12, hence 2:12. The count 2147483648 is one more than a signed 32-bit number holds. The 25
// nested boxes take two levels each, an object and a list, plus two for the outer ones: 52, which
// is under the 64 the parser allows, so they reach the separate limit of 24 objects. The 20,000
// boxes fail at 64 instead. Changing either limit means checking these numbers again.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadContentTest,
    ::testing::Values(
        BadContent{"unknown field", R"({"objects": [{"components": [{"type": "Holder", "cuont": 1}]}]})",
                   "objects[0].components[0].cuont: unknown field of Holder"},
        BadContent{"wrong type", R"({"objects": [{"components": [{"type": "Holder", "count": 1.5}]}]})",
                   "objects[0].components[0].count: expected a whole number, got 1.5"},
        // The path of a fault is where it is, whatever deeper places were read before it.
        BadContent{"wrong type after deeper reading", R"({"objects": [
                    {"name": "Deep", "components": [{"type": "Holder", "list": ["Deep", "Deep"], "point": [1, 2, 3]}],
                     "children": [{"name": "Deeper", "components": [{"type": "Holder", "list": ["Deep"]}]}]},
                    {"components": [{"type": "Holder", "count": 1.5}]}]})",
                   "Bad.json: objects[1].components[0].count: expected a whole number, got 1.5"},
        BadContent{"reference to nothing", R"({"objects": [{"components": [{"type": "Holder", "other": "Ghost"}]}]})",
                   "other: expected the name of an object, or null, got \"Ghost\" (no object of this file"},
        BadContent{"reference to the wrong kind", R"({"objects": [{"name": "Plain"},
                    {"components": [{"type": "Holder", "recorder": "Plain"}]}]})",
                   "recorder: expected the name of an object carrying Recorder"},
        BadContent{"ambiguous name", R"({"objects": [{"name": "Twin"}, {"name": "Twin"},
                    {"components": [{"type": "Holder", "other": "Twin"}]}]})",
                   "2 objects have that name"},
        // A designer copies an object and keeps its name: every kind of
        // reference refuses it and says where both objects are.
        BadContent{"ambiguous name in two places", R"({"objects": [{"name": "Twin"}, {"name": "Yard", "children": [{"name": "Twin"}]},
                    {"components": [{"type": "Holder", "other": "Twin"}]}]})",
                   "objects[2].components[0].other: expected the name of an object, or null, got \"Twin\" (2 objects "
                   "have that name: Twin at objects[0], Yard/Twin at objects[1].children[0]; rename one"},
        BadContent{"ambiguous path", R"({"objects": [{"name": "Yard", "children": [{"name": "Twin"}, {"name": "Twin"}]},
                    {"components": [{"type": "Holder", "list": ["Yard/Twin"]}]}]})",
                   "objects[1].components[0].list[0]: expected the name of an object, or null, got \"Yard/Twin\" (2 "
                   "objects have that name: Yard/Twin at objects[0].children[0], Yard/Twin at objects[0].children[1]"},
        BadContent{"ambiguous component reference", R"({"objects": [
                    {"name": "Twin", "components": [{"type": "Recorder"}]}, {"name": "Twin", "components": [{"type": "Recorder"}]},
                    {"components": [{"type": "Holder", "recorder": "Twin"}]}]})",
                   "objects[2].components[0].recorder: expected the name of an object carrying Recorder, or null, got "
                   "\"Twin\" (2 objects have that name: Twin at objects[0], Twin at objects[1]"},
        BadContent{"ambiguous binding target", R"({"objects": [
                    {"name": "Twin", "components": [{"type": "Recorder"}]}, {"name": "Twin", "components": [{"type": "Recorder"}]},
                    {"components": [{"type": "Holder", "onUse": [{"target": "Twin", "call": "Recorder.Ping"}]}]}]})",
                   "objects[2].components[0].onUse[0].target: expected the name of an object, got \"Twin\" (2 objects have "
                   "that name: Twin at objects[0], Twin at objects[1]"},
        BadContent{"ambiguous binding argument", R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                    {"name": "Twin"}, {"name": "Twin"},
                    {"components": [{"type": "Holder", "onUse": [{"target": "R", "call": "Recorder.Watch", "argument": "Twin"}]}]}]})",
                   "objects[3].components[0].onUse[0].argument: expected the name of an object, got \"Twin\" (2 objects "
                   "have that name: Twin at objects[1], Twin at objects[2]"},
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
        BadContent{"broken JSON", "{\"objects\": [\n  {\"name\": }\n]}", "Bad.json:2:12: objects[0].name: not valid JSON"},
        // A fault after an object with children: discarding what was made
        // must not touch the children it has already freed.
        BadContent{"unknown type after children", R"({"objects": [
                    {"name": "Camp", "children": [{"name": "Tent", "children": [{"name": "Peg"}]}, {"name": "Fire"}]},
                    {"components": [{"type": "Nobody"}]}]})",
                   "objects[1].components[0].type: no component type named Nobody"},
        BadContent{"bad field after children", R"({"objects": [
                    {"name": "Camp", "children": [{"name": "Tent"}, {"name": "Fire"}]},
                    {"components": [{"type": "Holder", "count": "many"}]}]})",
                   "objects[1].components[0].count: expected a whole number"},
        BadContent{"missing reference after children", R"({"objects": [
                    {"name": "Camp", "children": [{"name": "Tent"}, {"name": "Fire"}]},
                    {"components": [{"type": "Holder", "other": "Ghost"}]}]})",
                   "objects[1].components[0].other: expected the name of an object"},
        // Numbers the game cannot hold are load errors like any other.
        BadContent{"number beyond a double", "{\"objects\": [{\"components\": [\n  {\"type\": \"Holder\", \"speed\": 1e400}]}]}",
                   "Bad.json:2:31: objects[0].components[0].speed: expected a number within the range of a double, got 1e400"},
        BadContent{"number beyond a float", R"({"objects": [{"components": [{"type": "Holder", "point": [0, 1e39, 0]}]}]})",
                   "objects[0].components[0].point[1]: expected a number within the range of a 32-bit float, got 1e+39"},
        BadContent{"whole number beyond 32 bits", R"({"objects": [{"components": [{"type": "Holder", "count": 2147483648}]}]})",
                   "objects[0].components[0].count: expected a whole number that fits 32 bits, got 2147483648"},
        BadContent{"number outside its range", R"({"objects": [{"components": [{"type": "Holder", "speed": 9.2e18}]}]})",
                   "objects[0].components[0].speed: expected a number from 0 to 100, got 9.2e+18"},
        BadContent{"list item outside its range", R"({"objects": [{"components": [{"type": "Holder", "numbers": [1, -11]}]}]})",
                   "objects[0].components[0].numbers[1]: expected a whole number from -10 to 10, got -11"},
        // Nesting deep enough to run the stack out is refused before any
        // value is built.
        BadContent{"children nested 20,000 deep",
                   R"({"objects": [)" + nested(R"({"name": "Box", "children": [)", "", "]}", 20000) + "]}",
                   "children[0].children[0]: lists and objects nest deeper than 64 levels"},
        BadContent{"lists nested 10,000 deep",
                   R"({"objects": [{"components": [{"type": "Holder", "numbers": )" + nested("[", "", "]", 10000) + "}]}]}",
                   "[0][0][0]: lists and objects nest deeper than 64 levels"},
        BadContent{"children nested past the object limit",
                   R"({"objects": [)" + nested(R"({"name": "Box", "children": [)", "", "]}", 25) + "]}",
                   "objects nest deeper than 24 levels"}),
    testing_support::CaseNamedByWhat());

// Files t0 to t19 each name the next one and t20 ends the chain. Starting from t0, t15 is the
// sixteenth level and t16 the seventeenth, so the error names t16.json. Starting from t10 there
// are eleven templates, which fits.
TEST(ContentTest, TemplatesNamingTemplatesStopAtTheirLimit) {
    TempFolder content;
    for (int n = 0; n < 20; ++n)
        content.write("templates/chain/t" + std::to_string(n) + ".json",
                      R"({"components": [{"type": "Holder", "templates": ["chain/t)" + std::to_string(n + 1) + R"("]}]})");
    content.write("templates/chain/t20.json", "{}");
    content.write("scenes/Deep.json", R"({"objects": [{"components": [{"type": "Holder", "templates": ["chain/t0"]}]}]})");
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).scene("Deep");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("t16.json: templates name templates deeper than 16 levels"), std::string::npos)
            << e.what();
    }
    // The same library is used again after the refusal. Templates t10 to t15 were part of the
    // chain that failed, so they must not be left marked as broken or as still loading.
    EXPECT_NO_THROW(ContentLibrary::of(world).loadTemplate("chain/t10")) << "a chain within the limit loads";
}

// The loop has two files, a to b and back to a, so it closes long before the limit of 16 levels.
// The expected message is therefore that of the loop check, told at the file that was reached a
// second time.
TEST(ContentTest, ATemplateThatNamesItselfIsRefused) {
    TempFolder content;
    content.write("templates/loop/a.json", R"({"components": [{"type": "Holder", "templates": ["loop/b"]}]})");
    content.write("templates/loop/b.json", R"({"components": [{"type": "Holder", "templates": ["loop/a"]}]})");
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).loadTemplate("loop/a");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("a.json: the template contains itself"), std::string::npos) << e.what();
    }
}

// Scenarios set fields one at a time: a value its field refuses, by its
// range or half-way through a list, leaves the field as it was.
TEST(ContentTest, ARefusedValueLeavesTheFieldAsItWas) {
    // The smallest context a field can be read with: it names a source for errors, finds no object
    // and gives the reason through whyNot. No content folder or library is involved.
    struct Reader final : ReadContext {
        std::string source() const override { return "the test"; }
        GameObject* resolveObject(std::string_view, std::string& whyNot) override {
            whyNot = "none here";
            return nullptr;
        }
        // There is no return statement, so this relies on failWith throwing; coming back from it
        // would be undefined behaviour.
        Template loadTemplate(const std::string&) override { failWith("no templates here"); }
    } reader;
    World world;
    auto* h = world.createObject("Holder").addComponent<Holder>();
    // These starting values lie within the ranges of their fields and differ from the refused
    // ones, so any partial write would show.
    h->speed = 5;
    h->numbers = {1, 2};
    EXPECT_THROW(Holder::typeInfo().field("speed")->read(*h, 1000, reader), ContentError);
    EXPECT_EQ(h->speed, 5);
    // The 3 is acceptable and the 99 is past the upper bound of 10. The field must still hold {1,
    // 2}, not {3} or {3, 2}, so the items have to be read completely before the list is replaced.
    EXPECT_THROW(Holder::typeInfo().field("numbers")->read(*h, Json::array({3, 99}), reader), ContentError);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2}));
    // An accepted list replaces the old one and is not appended to it: the result is {3, -4}, with
    // 1 and 2 gone.
    Holder::typeInfo().field("numbers")->read(*h, Json::array({3, -4}), reader);
    EXPECT_EQ(h->numbers, (std::vector<int>{3, -4}));
}

// The second argument tells whether slashes may divide the name into folders: the same name passes
// with true and fails with false. Even with slashes allowed, "..", a leading slash, an empty part
// as in a//b and an empty name are refused. The leading slash matters because std::filesystem
// drops the folder when an absolute path is joined to it, and ".." would climb out of it.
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
