// What one content file may hold, far past any real one: at each limit a
// file loads, one past it is refused with the file and the limit, before it
// can take the memory it asks for. The files are made here, of the smallest
// objects that reach each count.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "platform/data/json_text.h"
#include "support/case_name.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// `count` copies of `item`, comma-separated.
std::string repeated(const std::string& item, std::size_t count) {
    std::string text;
    text.reserve((item.size() + 1) * count);
    for (std::size_t i = 0; i < count; ++i) (text += i ? "," : "") += item;
    return text;
}

// A scene of `roots` objects, each holding `children` empty ones.
std::string objectsOf(std::size_t roots, std::size_t children) {
    return R"({"objects": [)" + repeated(R"({"children": [)" + repeated("{}", children) + "]}", roots) + "]}";
}

// A scene of `objects` objects, each with `components` Recorders.
std::string componentsOf(std::size_t objects, std::size_t components) {
    return R"({"objects": [)" +
           repeated(R"({"components": [)" + repeated(R"({"type": "Recorder"})", components) + "]}", objects) + "]}";
}

// A scene that is `bytes` long: a small one, then spaces.
std::string sceneOfBytes(std::size_t bytes) {
    std::string text = R"({"objects": [{"name": "Lone"}]})";
    text.resize(bytes, ' ');
    return text;
}

// A scene of one object with children nested `depth` deep, a root counting as one.
std::string nestedObjects(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 1; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text + "]}";
}

struct Limit {
    const char* what;
    std::string (*file)();
    const char* refused;  // a part of the error; null when the file is at the limit and loads
};

class ContentLimitTest : public ::testing::TestWithParam<Limit> {};

TEST_P(ContentLimitTest, AFileAtTheLimitLoadsAndOnePastItIsRefusedByName) {
    const Limit& c = GetParam();
    TempFolder content;
    content.write("scenes/Big.json", c.file());
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).scene("Big");
        EXPECT_EQ(c.refused, nullptr) << "loaded";
    } catch (const ContentError& e) {
        ASSERT_NE(c.refused, nullptr) << std::string(e.what()).substr(0, 400);
        const std::string message = std::string(e.what()).substr(0, 400);
        EXPECT_NE(message.find("Big.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.refused), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ContentLimitTest,
    ::testing::Values(Limit{"bytes at the limit", [] { return sceneOfBytes(kMaxContentFileBytes); }, nullptr},
                      Limit{"a byte past the limit", [] { return sceneOfBytes(kMaxContentFileBytes + 1); },
                            ": more than 16777216 bytes (16 MiB), the most a content file may hold"},
                      Limit{"a list at the limit", [] { return objectsOf(1, kMaxJsonEntries); }, nullptr},
                      Limit{"a list past the limit", [] { return objectsOf(1, kMaxJsonEntries + 1); },
                            "children[10000]: past the 10000 entries a list may hold"},
                      Limit{"a field's list past the limit",
                            [] {
                                return R"({"objects": [{"components": [{"type": "Holder", "numbers": [)" +
                                       repeated("0", kMaxJsonEntries + 1) + "]}]}]}";
                            },
                            "components[0].numbers[10000]: past the 10000 entries a list may hold"},
                      Limit{"an object's members past the limit",
                            [] {
                                std::string members;
                                for (std::size_t i = 0; i <= kMaxJsonEntries; ++i)
                                    members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
                                return R"({"objects": [{"components": [{"type": "Holder", )" + members + "}]}]}";
                            },
                            "components[0]: past the 10000 members an object may hold"},
                      Limit{"objects at the limit", [] { return objectsOf(5, kMaxObjectsPerFile / 5 - 1); }, nullptr},
                      Limit{"an object past the limit", [] { return objectsOf(5, kMaxObjectsPerFile / 5); },
                            ": 50005 objects, more than the 50000 a content file may hold"},
                      Limit{"components at the limit", [] { return componentsOf(5, kMaxComponentsPerFile / 5); },
                            nullptr},
                      Limit{"a component past the limit",
                            [] {
                                return componentsOf(5, kMaxComponentsPerFile / 5)
                                    .insert(13, R"({"components": [{"type": "Recorder"}]},)");
                            },
                            ": 50001 components, more than the 50000 a content file may hold"},
                      // Past it, and lists nested past the reader's depth: content_test.cpp's table of faults.
                      Limit{"objects nested at the limit", [] { return nestedObjects(24); }, nullptr}),
    testing_support::CaseNamedByWhat());

// A template is held to the same counts as a scene.
TEST(ContentLimitTest, ATemplatePastALimitIsRefusedByName) {
    TempFolder content;
    content.write("templates/camp.json", R"({"components": [)" + repeated(R"({"type": "Recorder"})", 10) +
                                             R"(], "children": [)" + objectsOf(5, kMaxObjectsPerFile / 5).substr(13));
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).loadTemplate("camp");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("camp.json: 50006 objects, more than the 50000 a content file may hold"),
                  std::string::npos)
            << std::string(e.what()).substr(0, 400);
    }
}

// A file of faults past counting: the first ones are told, each at its place,
// and then that there are more; the rest of the file is not read.
TEST(ContentLimitTest, FaultsPastTheLimitAreNotAllKept) {
    TempFolder content;
    content.write("scenes/Big.json", R"({"objects": [{"components": [)" +
                                         repeated(R"({"type": "Holder", "count": "x"})", kMaxFaultsPerFile + 500) +
                                         "]}]}");
    World world(withContent(content.path()));
    try {
        ContentLibrary::of(world).scene("Big");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        ASSERT_EQ(e.faults().size(), kMaxFaultsPerFile + 1);
        EXPECT_EQ(e.faults()[999].pointer, "/objects/0/components/999/count");
        EXPECT_NE(e.faults().back().message.find("more than 1000 faults; the rest of the file is not read"),
                  std::string::npos)
            << e.faults().back().message;
        EXPECT_NE(std::string(e.what()).find("components[0].count: expected a whole number"), std::string::npos)
            << e.what();
    }
}

// A component whose reading asks for more memory than there is.
class Greedy final : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type =
            TypeBuilder<Greedy>("Greedy").check([](const Greedy&, ReadContext&) { throw std::bad_alloc(); }).build();
        return type;
    }
};

// Out of memory while a file is read is said as the loader's own error,
// with the file: nothing of it is kept, and the world goes on.
TEST(ContentLimitTest, MemoryRunningOutWhileAFileIsReadIsToldWithTheFile) {
    static const bool registered = (TypeRegistry::global().add<Greedy>(), true);
    ASSERT_TRUE(registered);
    TempFolder content;
    content.write("scenes/Good.json", R"({"objects": [{"name": "Survivor"}]})");
    content.write("scenes/Big.json", R"({"objects": [{"name": "Hog", "components": [{"type": "Greedy"}]}]})");
    World world(withContent(content.path()));
    world.loadScene("Good");
    world.step();
    world.loadScene("Big");
    try {
        world.step();
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Big.json: out of memory while reading the file"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(world.activeSceneName(), "Good");
    EXPECT_TRUE(world.findObjectsNamed("Hog").empty()) << "nothing of the file is kept";
}

}  // namespace
}  // namespace frost::testing
