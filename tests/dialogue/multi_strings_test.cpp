// The multi-string canvas: its first frames, the three reveal styles with
// and without line feeds, moving between strings, empty texts, the pace in
// render steps, closing, ending the level, and the scene's requirements.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogue/tw_multi_strings_all.h"
#include "dialogue_fixture.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "support/bad_scene.h"
#include "support/story_fixture.h"

namespace {

class CanvasTest : public DialogueTest {
public:
    TW_MultiStrings_All& canvas(const std::string& firstText, int style = 0, int pointer = 1) {
        frost::GameObject& root = world.createObject("MultiLineDialogueCanvas");
        frost::GameObject& text = world.createObject("DialogueText", &root);
        text.addComponent<frost::TextLabel>()->text = firstText;
        auto* c = text.addComponent<TW_MultiStrings_All>();
        c->style = style;
        c->pointer = pointer;
        c->Charstype = RandomCharsType::Digits;
        return *c;
    }
    const std::string& label(const TW_MultiStrings_All& c) const {
        return c.gameObject().getComponent<frost::TextLabel>()->text;
    }
    // The label's texts over the next frames, each change once.
    std::vector<std::string> changes(const TW_MultiStrings_All& c, int frames) {
        std::vector<std::string> seen{label(c)};
        for (int i = 0; i < frames; ++i) {
            world.step();
            if (label(c) != seen.back()) seen.push_back(label(c));
        }
        return seen;
    }
    // One render step at `revealed`, in a paused world so that nothing else moves.
    std::string renderAt(TW_MultiStrings_All& c, int revealed) {
        world.time().setTimeScale(0);
        c.charIndex = revealed;
        c.start = true;
        c.FixedUpdate();
        return label(c);
    }
};

// Each '?' stands for a random digit.
::testing::AssertionResult matches(const std::string& shown, const std::string& pattern) {
    bool same = shown.size() == pattern.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i)
        same = pattern[i] == '?' ? std::isdigit(static_cast<unsigned char>(shown[i])) != 0 : shown[i] == pattern[i];
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << shown << "\" is not \"" << pattern << '"';
}

// The first string shows all but its last character in the first step and
// is whole in the next; the label starts empty and the game slows to 0.1.
TEST_F(CanvasTest, TheFirstFramesShowAllButTheLastCharacterThenTheWholeText) {
    auto& c = canvas("abc");
    world.step();
    EXPECT_EQ(c.MultiStrings.at(0), "abc");
    EXPECT_EQ(c.ORIGINAL_TEXT, "abc");
    EXPECT_EQ(label(c), "");
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.1f);
    EXPECT_EQ(c.charIndex, 2);
    EXPECT_EQ(changes(c, 60), (std::vector<std::string>{"", "ab<", "abc"}));
    EXPECT_FALSE(c.start) << "the reveal has finished";
    EXPECT_EQ(c.charIndex, 4);
}

struct Reveal {
    int style;
    int pointer;
    const char* text;
    std::vector<const char*> byIndex;  // what shows at each index, from 0 to the length
};

void PrintTo(const Reveal& r, std::ostream* os) {
    *os << "style " << r.style << ", pointer " << r.pointer << ", \"" << r.text << '"';
}

class RevealTest : public CanvasTest, public ::testing::WithParamInterface<Reveal> {};

TEST_P(RevealTest, EachIndexShowsItsPattern) {
    const Reveal& r = GetParam();
    auto& c = canvas(r.text, r.style, r.pointer);
    world.step();
    for (std::size_t i = 0; i < r.byIndex.size(); ++i)
        EXPECT_TRUE(matches(renderAt(c, static_cast<int>(i)), r.byIndex[i])) << "at index " << i;
}

// The line feed of "ab\nc" stays in its place among the spaces or random
// characters until it is revealed; the pointer keeps the text's length.
INSTANTIATE_TEST_SUITE_P(
    CanvasTest, RevealTest,
    ::testing::Values(Reveal{0, 1, "abc", {"<  ", "a< ", "ab<", "abc"}},
                      Reveal{0, 0, "abc", {"   ", "a  ", "ab ", "abc"}},
                      Reveal{1, 0, "abc", {"?  ", "a? ", "ab?", "abc"}},
                      Reveal{2, 0, "abc", {"???", "a??", "ab?", "abc"}},
                      Reveal{0, 1, "ab\nc", {"< \n  ", "a<\n  ", "ab\n< ", "ab\n<", "ab\nc"}},
                      Reveal{1, 0, "ab\nc", {"? \n  ", "a?\n  ", "ab\n? ", "ab\n?", "ab\nc"}},
                      Reveal{2, 0, "ab\nc", {"??\n??", "a?\n??", "ab\n??", "ab\n?", "ab\nc"}},
                      Reveal{0, 4, "\xC3\xA9t\xC3\xA9", {">  ", "\xC3\xA9> ", "\xC3\xA9t>", "\xC3\xA9t\xC3\xA9"}}),
    [](const ::testing::TestParamInfo<Reveal>& info) {
        const Reveal& r = info.param;
        std::string name = "Style" + std::to_string(r.style) + "Pointer" + std::to_string(r.pointer);
        const std::string text = r.text;
        return name + (text.find('\n') != std::string::npos ? "WithALineFeed" : text == "abc" ? "" : "MultiByte");
    });

TEST_F(CanvasTest, AnUnknownStyleShowsNothing) {
    auto& c = canvas("abc", 7);
    world.step();
    EXPECT_EQ(renderAt(c, 1), "");
    EXPECT_TRUE(c.start) << "nothing was started to clear it";
}

TEST_F(CanvasTest, NextStringWrapsAndLastStringJumpsWithoutMovingTheIndex) {
    auto& c = canvas("first");
    c.MultiStrings = {"", "two", "three"};
    world.step();
    c.NextString();
    EXPECT_EQ(c.ORIGINAL_TEXT, "two");
    EXPECT_EQ(c.index_of_string, 1);
    EXPECT_EQ(c.charIndex, 0);
    c.LastString();
    EXPECT_EQ(c.ORIGINAL_TEXT, "three");
    EXPECT_EQ(c.charIndex, 4) << "almost complete";
    EXPECT_EQ(c.index_of_string, 1);
    c.NextString();
    EXPECT_EQ(c.ORIGINAL_TEXT, "three") << "the string after the one NextString showed last";
    c.NextString();
    EXPECT_EQ(c.index_of_string, 0);
    EXPECT_EQ(c.ORIGINAL_TEXT, "first") << "wrapped to the label's own text";
    EXPECT_EQ(c.charIndex, 0) << "revealed from its first character";
    c.SkipTypewriter();
    EXPECT_EQ(c.charIndex, 4);
}

// An empty text has the length 0: nothing to skip to, and the reveal ends
// one advance after it showed nothing.
TEST_F(CanvasTest, AnEmptyTextShowsNothingAndFinishes) {
    auto& c = canvas("");
    world.step();
    EXPECT_EQ(c.charIndex, 0);
    c.SkipTypewriter();
    EXPECT_EQ(c.charIndex, 0);
    c.MultiStrings = {"", ""};
    c.LastString();
    EXPECT_EQ(c.charIndex, 0);
    world.advance(2);
    EXPECT_EQ(label(c), "");
    EXPECT_FALSE(c.start);
    EXPECT_EQ(c.charIndex, 1);
}

// At 0.1 a fixed step comes every 12 frames and a render step waits 6 of
// them: a character every 12 frames, or every 24 with a timeOut of 2.
TEST_F(CanvasTest, ACharacterIsRevealedEveryTimeOutRenderSteps) {
    for (const int timeOut : {1, 2}) {
        auto& c = canvas("abcd");
        c.timeOut = timeOut;
        world.step();
        c.StartTypewriter();
        std::vector<std::int64_t> at;
        std::string last = label(c);
        for (int frame = 0; frame < 150; ++frame) {
            world.step();
            if (label(c) != last) at.push_back(world.time().frameCount());
            last = label(c);
        }
        ASSERT_EQ(at.size(), 5u) << "timeOut " << timeOut;  // "<", "a<", ..., "abcd"
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 12 * timeOut) << "timeOut " << timeOut;
        world.destroy(c.gameObject().parent() ? *c.gameObject().parent() : c.gameObject());
        world.step();
    }
}

TEST_F(CanvasTest, ClosingTheCanvasRestoresTheGame) {
    auto& c = canvas("So long");
    world.step();
    c.DestroyObject(c.gameObject().parent());
    world.step();
    EXPECT_EQ(named("MultiLineDialogueCanvas"), 0u);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

TEST_F(CanvasTest, FindLevelControllerWithoutALevelDoesNothing) {
    auto& c = canvas("Goodbye");
    world.step();
    c.FindLevelController();
    world.advance(60);
    EXPECT_EQ(world.sceneLoads(), 0u);
}

TEST_F(CanvasTest, TheSameSeedDrawsTheSameScramble) {
    auto scramble = [](std::uint64_t seed) {
        testing_support::GameWorld w(seed);
        frost::GameObject& o = w.createObject("Text");
        o.addComponent<frost::TextLabel>()->text = "frozen river";
        auto* c = o.addComponent<TW_MultiStrings_All>();
        c->style = 2;
        c->Charstype = RandomCharsType::All;
        w.step();
        c->StartTypewriter();
        w.advance(1);
        return o.getComponent<frost::TextLabel>()->text;
    };
    EXPECT_EQ(scramble(7), scramble(7));
    EXPECT_NE(scramble(7), scramble(8));
}

// The end button at a tenth of the game's speed: the level's 4 s before the
// next level are 40 s of real time.
using CanvasLevelTest = StoryTest;

TEST_F(CanvasLevelTest, FindLevelControllerEndsTheLevelAndTheNextLoadsFortySecondsOfRealTimeLater) {
    finalPointLevel(4);
    startLevel(4);
    play(1.5);  // past the session's own restoring of the time scale
    frost::GameObject& text = world.createObject("DialogueText");
    text.addComponent<frost::TextLabel>()->text = "Thank you, stranger.";
    auto* c = text.addComponent<TW_MultiStrings_All>();
    world.step();
    ASSERT_FLOAT_EQ(world.time().timeScale(), 0.1f);
    c->FindLevelController();
    EXPECT_TRUE(level().ended());
    world.advance(39.9);
    EXPECT_FALSE(reloaded());
    world.advance(0.2);
    EXPECT_TRUE(reloaded());
    world.step();
    EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 5);
}

struct Requirement {
    const char* name;
    const char* fields;
    const char* fault;
};

void PrintTo(const Requirement& r, std::ostream* os) { *os << r.fields; }

class CanvasContentTest : public ::testing::TestWithParam<Requirement> {};

TEST_P(CanvasContentTest, ASceneBreakingTheCanvassRequirementsIsAContentError) {
    registerGameTypes();
    const std::string label = std::string(GetParam().fault).find("TextLabel") == std::string::npos
                                  ? R"({"type": "TextLabel", "text": "Howdy"}, )"
                                  : "";
    const auto error = testing_support::sceneErrorOf(R"({"objects": [{"name": "Canvas", "components": [)" + label +
                                                     R"({"type": "TW_MultiStrings_All", )" + GetParam().fields +
                                                     "}]}]}");
    ASSERT_TRUE(error) << "no error";
    EXPECT_NE(error->find(GetParam().fault), std::string::npos) << *error;
}

INSTANTIATE_TEST_SUITE_P(
    CanvasTest, CanvasContentTest,
    ::testing::Values(
        Requirement{"PointerAboveFour", R"("pointer": 5)", "pointer: expected a whole number from 0 to 4, got 5"},
        Requirement{"NegativePointer", R"("pointer": -1)", "pointer: expected a whole number from 0 to 4, got -1"},
        Requirement{"UnknownCharacterSet", R"("Charstype": 6)", "Charstype 6 names no character set"},
        Requirement{"TimeOutZero", R"("timeOut": 0)", "timeOut: expected a whole number from 1 to 1000, got 0"},
        Requirement{"NoSlot", R"("MultiStrings": [])", "MultiStrings needs at least one slot"},
        Requirement{"NoLabel", R"("style": 0)", "TW_MultiStrings_All on Canvas writes the text label of its object, and the object has no TextLabel"}),
    [](const ::testing::TestParamInfo<Requirement>& info) { return std::string(info.param.name); });

}  // namespace
