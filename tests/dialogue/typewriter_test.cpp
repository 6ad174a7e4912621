// The dialogue typewriter: typing counted in frames, the hide counted in game
// time, the slowed game, whole characters, and feeding a panel again.

#include <filesystem>
#include <fstream>

#include "dialogue_fixture.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "support/bad_scene.h"

namespace {

using TypewriterTest = DialogueTest;
using Shown = std::vector<std::string>;

// The label after each of the next frames.
Shown framesOf(frost::World& world, TypewritterEffectNew& t, int frames) {
    Shown seen;
    for (int i = 0; i < frames; ++i) {
        world.step();
        seen.push_back(t.gameObject().getComponent<frost::TextLabel>()->text);
    }
    return seen;
}

// The step added per frame is the fixed physics step (0.02 s), not the
// frame's time, so neither the slowed game nor a paused one changes the pace.
TEST_F(TypewriterTest, WithAnIntervalOfTwiceTheStepACharacterAppearsEverySecondFrameAtAnyTimeScale) {
    chat->timeScaleFlag = false;
    for (const float scale : {1.0f, 0.1f, 0.02f, 0.0f}) {
        world.time().setTimeScale(scale);
        feed(*chat, "Howdy");
        EXPECT_EQ(framesOf(world, *chat, 10),
                  (Shown{"", "H", "H", "Ho", "Ho", "How", "How", "Howd", "Howd", "Howdy"}))
            << "at a time scale of " << scale;
        chat->gameObject().setActive(false);
    }
}

TEST_F(TypewriterTest, AnIntervalOfZeroOrLessTypesTheWholeTextInOneFrame) {
    chat->timeScaleFlag = false;
    for (const float interval : {0.0f, -0.5f}) {
        chat->m_characterInterval = interval;
        feed(*chat, "Riders on the ridge");
        world.step();
        EXPECT_EQ(shown(*chat), "Riders on the ridge") << "interval " << interval;
        chat->gameObject().setActive(false);
    }
}

TEST_F(TypewriterTest, AnIntervalShorterThanTheStepTypesSeveralCharactersAFrame) {
    chat->m_characterInterval = 0.01f;
    feed(*chat, "Snowbound");
    EXPECT_EQ(framesOf(world, *chat, 5), (Shown{"Sn", "Snow", "Snowbo", "Snowboun", "Snowbound"}));
}

// A character of several bytes is typed whole, and counts once.
TEST_F(TypewriterTest, TextIsTypedByCharacterNeverByByte) {
    chat->m_characterInterval = 0.02f;
    feed(*chat, "Ol\xC3\xA9 \xE2\x9D\x84!");
    EXPECT_EQ(framesOf(world, *chat, 6),
              (Shown{"O", "Ol", "Ol\xC3\xA9", "Ol\xC3\xA9 ", "Ol\xC3\xA9 \xE2\x9D\x84", "Ol\xC3\xA9 \xE2\x9D\x84!"}));
}

// The game runs at 0.02 while the panel is up, and the hide waits game time:
// a second of it lasts 50 s of real time. Hiding restores the time scale
// and leaves the typewriter empty for the next dialogue.
TEST_F(TypewriterTest, TheHideAfterTheLastCharacterLastsFiftySecondsOfRealTimeAndRestoresTheGame) {
    chat->m_characterInterval = 0.02f;
    feed(*chat, "Hi");
    world.runFrames(2);
    EXPECT_EQ(shown(*chat), "Hi");
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.02f);
    world.advance(49.9);
    EXPECT_TRUE(chat->gameObject().activeSelf()) << "not yet: 49.9 s of real time are 0.998 s of game time";
    world.advance(0.2);
    EXPECT_FALSE(chat->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    EXPECT_EQ(chat->m_text, "");
}

TEST_F(TypewriterTest, AnEmptyTextCountsAsTypedAndTheHideStartsAtOnce) {
    chat->timeScaleFlag = false;
    chat->timeToDeactivate = 0.5f;
    feed(*chat, "");
    world.step();
    world.advance(0.45);
    EXPECT_TRUE(chat->gameObject().activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(chat->gameObject().activeSelf()) << "half a second after the panel came up";
}

// The hide of no seconds waits for the next frame as every wait does: the
// whole text is drawn once before the panel goes.
TEST_F(TypewriterTest, AHideOfNoSecondsLeavesTheTypedTextUpForOneFrame) {
    chat->timeScaleFlag = false;
    chat->m_characterInterval = 0;
    chat->timeToDeactivate = 0;
    feed(*chat, "So long");
    world.step();
    EXPECT_EQ(shown(*chat), "So long");
    EXPECT_TRUE(chat->gameObject().activeSelf()) << "the frame that typed the last character draws it";
    world.step();
    EXPECT_FALSE(chat->gameObject().activeSelf());
}

// A text fed while another is typing starts again from its first character;
// the hide already started for the first text keeps its own time.
TEST_F(TypewriterTest, FeedingAPanelThatIsStillUpRestartsTheTypingButNotTheHide) {
    chat->timeScaleFlag = false;
    chat->m_characterInterval = 0.02f;
    feed(*chat, "Go");
    world.runFrames(2);  // typed: the hide starts now, for 1 s
    world.advance(0.5);
    chat->ResetTyper();
    chat->m_text = "Come back";
    world.step();
    EXPECT_EQ(shown(*chat), "C");
    world.advance(0.45);
    EXPECT_TRUE(chat->gameObject().activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(chat->gameObject().activeSelf()) << "the first hide, 1 s after \"Go\" was typed";
}

// A panel that has closed is fed again by the next trigger: it slows the game
// again and types the new text from the start.
TEST_F(TypewriterTest, APanelFedAgainAfterItClosedTypesTheNewTextAndClosesAgain) {
    chat->m_characterInterval = 0.02f;
    chat->timeToDeactivate = 0.02f;  // one second of real time at 0.02
    for (const std::string text : {"First", "Second"}) {
        feed(*chat, text);
        world.step();
        EXPECT_FLOAT_EQ(world.time().timeScale(), 0.02f) << text;
        EXPECT_EQ(shown(*chat), text.substr(0, 1));
        world.advance(1.2);
        EXPECT_EQ(shown(*chat), text);
        EXPECT_FALSE(chat->gameObject().activeSelf()) << text;
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1) << text;
    }
}

TEST(TypewriterContentTest, ATypewriterOnAnObjectWithoutALabelIsAContentErrorNamingTheObject) {
    registerGameTypes();
    const auto error = testing_support::sceneErrorOf(R"({"objects": [{"name": "HUD", "children": [
        {"name": "ChatPanel", "components": [{"type": "TypewritterEffectNew", "panel": "ChatPanel"}]}]}]})");
    ASSERT_TRUE(error) << "no error";
    EXPECT_NE(error->find("objects[0].children[0].components[0]: TypewritterEffectNew on HUD/ChatPanel "
                          "writes the text label of its object, and the object has no TextLabel"),
              std::string::npos)
        << *error;
}

}  // namespace
