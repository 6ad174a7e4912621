// The dialogue trigger: which panel it opens, the checkpoint notice at a
// final point, the multi-line canvas, speaking once, and what it does when
// a piece it needs is missing.

#include "dialogue_fixture.h"
#include <cctype>

#include "platform/data/content_library.h"

namespace {

using TriggerTest = DialogueTest;

TEST_F(TriggerTest, ThePlayerWalkingInOpensTheChatPanelWithTheTriggersTextAndSlowsTheGame) {
    auto& talk = spot("Creek Talk", {20, 0, 0}, "Cold Creek lies east.");
    // The trigger fills its panel and typewriter in this step, so both can be checked before
    // anyone walks in.
    world.step();
    EXPECT_EQ(talk.panel.get(), &chat->gameObject()) << "taken from the registry at the start";
    EXPECT_EQ(talk.typewritterEffect.get(), chat);
    walkTo({20, 0, 0});
    EXPECT_TRUE(chat->gameObject().activeSelf());
    EXPECT_FALSE(cutScene->gameObject().activeSelf());
    EXPECT_EQ(chat->m_text, "Cold Creek lies east.");
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.02f);
    // The count starts at 1 because the hidden original that the registry points to has this name
    // too. A clone would make it 2.
    EXPECT_EQ(named("CheckPointArrived"), 1u) << "not a final point: no notice";
}

TEST_F(TriggerTest, ACutSceneChatUsesTheCutScenePanelWhateverTheSceneGaveIt) {
    auto& talk = spot("Tom's Words", {20, 0, 0}, "Pa! Hold on!");
    talk.isCutSceneChat = true;
    // The wrong panel and typewriter are set before the first step; set later, they would replace
    // what the trigger had already taken from the registry.
    talk.panel = &chat->gameObject();  // overwritten at the start
    talk.typewritterEffect = chat;
    walkTo({20, 0, 0});
    EXPECT_TRUE(cutScene->gameObject().activeSelf());
    EXPECT_FALSE(chat->gameObject().activeSelf());
    EXPECT_EQ(cutScene->m_text, "Pa! Hold on!");
}

// A wrong tag does nothing, also at the final point; the first right entry
// speaks and clones the notice, and no later entry does either again.
TEST_F(TriggerTest, AFinalPointSpeaksAndClonesTheNoticeOnceAndOnlyForItsTag) {
    auto& point = spot("Final Point", {50, 0, 0}, "The barrels made it.");
    point.isFinalPoint = true;
    // The walking object is still the player, so this tag makes the first entry a mismatch. That
    // entry must not spend the trigger, or the later one would stay silent.
    point.tagObject = "Horse";
    walkTo({50, 0, 0});
    EXPECT_FALSE(chat->gameObject().activeSelf()) << "the player is not what this point waits for";
    EXPECT_EQ(named("CheckPointArrived"), 1u);
    // The player has to leave before the tag changes, because only a new entry gives the trigger
    // another chance to speak.
    walkTo({0, 0, 0});
    point.tagObject = "Player";
    walkTo({50, 0, 0});
    EXPECT_TRUE(chat->gameObject().activeSelf());
    // An ASSERT, since the next line takes the last object found as the clone; with only the
    // original there, the checks below would examine the wrong object.
    ASSERT_EQ(named("CheckPointArrived"), 2u);
    frost::GameObject* notice = world.findObjectsNamed("CheckPointArrived").back();
    EXPECT_EQ(notice->parent(), nullptr) << "cloned at the root";
    EXPECT_TRUE(notice->activeInHierarchy()) << "out of its hidden holder, it shows";
    // Closed by hand, so that a second speech would show as the panel coming back on.
    chat->gameObject().setActive(false);
    walkTo({0, 0, 0});
    walkTo({50, 0, 0});
    EXPECT_EQ(named("CheckPointArrived"), 2u) << "a second entry clones no second notice";
    EXPECT_FALSE(chat->gameObject().activeSelf()) << "and speaks no more";
}

TEST_F(TriggerTest, AMultiLineTriggerClonesItsCanvasOnceAndNeverTouchesTheChatPanels) {
    auto& spotWithCanvas = spot("Widow's Porch", {30, 0, 0}, "unused");
    spotWithCanvas.isMultiLineText = true;
    // Loading the template adds nothing to the count of named objects, so the 1 expected below is
    // the clone alone, after two entries.
    spotWithCanvas.MultiLineDialogueCanvas = content(world).loadTemplate("dialogue/widow_canvas");
    walkTo({30, 0, 0});
    walkTo({0, 0, 0});
    walkTo({30, 0, 0});
    EXPECT_EQ(named("MultiLineDialogueCanvas"), 1u);
    EXPECT_FALSE(chat->gameObject().activeSelf());
    EXPECT_FALSE(cutScene->gameObject().activeSelf());
    EXPECT_EQ(chat->m_text, "");
}

TEST_F(TriggerTest, AChatTriggerNeverClonesACanvasAndLeavingRemovesItOnlyWhenAsked) {
    auto& stays = spot("Ford Talk", {30, 0, 0}, "Tracks in the snow.");
    // The canvas is supplied but isMultiLineText is left alone: the flag chooses between canvas
    // and chat, not the presence of a template.
    stays.MultiLineDialogueCanvas = content(world).loadTemplate("dialogue/widow_canvas");
    auto& goes = spot("Ridge Talk", {60, 0, 0}, "Four riders.");
    goes.disableOnExit = true;
    // The route enters and leaves both volumes in one run, so the two exits differ only in
    // disableOnExit: the ford's trigger remains and the ridge's is gone.
    walkTo({30, 0, 0});
    walkTo({60, 0, 0});
    walkTo({0, 0, 0});
    world.step();
    EXPECT_EQ(named("MultiLineDialogueCanvas"), 0u);
    EXPECT_EQ(named("Ford Talk"), 1u);
    EXPECT_EQ(named("Ridge Talk"), 0u);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1) << "a trigger going away restores the game";
}

// Each missing piece is named in a warning; the trigger is spent and the game
// goes on.
struct MissingPiece {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing. They get the
    // fixture to reach the registry and the trigger to change its own fields.
    void (*breakIt)(DialogueTest&, TutorialTextTrigger&);
    const char* warning;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter; without
// it a failure would print the struct's raw bytes.
void PrintTo(const MissingPiece& m, std::ostream* os) { *os << "no " << m.what; }

class MissingPieceTest : public DialogueTest, public ::testing::WithParamInterface<MissingPiece> {};

TEST_P(MissingPieceTest, WarnsWithTheTriggersNameAndSpendsIt) {
    auto& s = spot("Spot", {40, 0, 0}, "Hello");
    // The piece is removed before the first step because the trigger takes its panel and
    // typewriter from the registry at the start. Broken afterwards, the trigger could still hold
    // working references.
    GetParam().breakIt(*this, s);
    world.step();
    walkTo({40, 0, 0});
    // Exactly one warning, which also rules out a trigger that repeats it for as long as the
    // player stays inside.
    EXPECT_EQ(logged(GetParam().warning), 1);
    walkTo({0, 0, 0});
    walkTo({40, 0, 0});
    // The count covers the whole test, so it stays at 1 only if the second entry logs nothing.
    EXPECT_EQ(logged(GetParam().warning), 1) << "spent by the first entry";
}

// The first three cases cut the chat at successive points: no registry, a registry without a
// panel, then a panel without a typewriter. The last two need a flag on the trigger, since a plain
// chat uses neither the notice nor the canvas.
INSTANTIATE_TEST_SUITE_P(
    TriggerTest, MissingPieceTest,
    ::testing::Values(
        MissingPiece{"registry", [](DialogueTest& t, TutorialTextTrigger&) { t.registry->gameObject().setActive(false); },
                     "TutorialTextTrigger Spot: no PlayerReferences in the scene; the dialogue is skipped"},
        MissingPiece{"panel", [](DialogueTest& t, TutorialTextTrigger&) { t.registry->DialoguePanelChat = nullptr; },
                     "TutorialTextTrigger Spot: no dialogue panel; the dialogue is skipped"},
        MissingPiece{"typewriter", [](DialogueTest& t, TutorialTextTrigger&) { t.registry->chatTyperEffect = nullptr; },
                     "TutorialTextTrigger Spot: no typewriter; the dialogue is skipped"},
        MissingPiece{"notice",
                     [](DialogueTest& t, TutorialTextTrigger& s) {
                         // Without this flag the missing notice would go unnoticed, as only a
                         // final point clones it.
                         s.isFinalPoint = true;
                         t.registry->checkPointArrived = nullptr;
                     },
                     "TutorialTextTrigger Spot: no checkPointArrived notice to clone; the notice is skipped"},
        MissingPiece{"canvas", [](DialogueTest&, TutorialTextTrigger& s) { s.isMultiLineText = true; },
                     "TutorialTextTrigger Spot: no MultiLineDialogueCanvas to clone; the dialogue is skipped"}),
    [](const ::testing::TestParamInfo<MissingPiece>& info) { return std::string("No") + char(std::toupper(info.param.what[0])) + (info.param.what + 1); });

}  // namespace
