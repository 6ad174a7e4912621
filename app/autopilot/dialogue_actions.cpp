/*
 * Turns a level's dialogue spots and tutorial volumes into goals for the story autopilot, and
 * records what came up on screen meanwhile. plan() clears the record and queues a walk and a
 * reading for each spot that speaks to the player, then one goal per lesson. The goals run later
 * and keep their own progress between calls, while observe() samples the panels, canvas, hints and
 * cut scene stages. Both write to seen_, which report() turns into text and clears.
 */
#include "autopilot/dialogue_actions.h"

#include <cstdio>

#include "dialogue/tom_scene_manager.h"
#include "dialogue/trainer.h"
#include "dialogue/tutorial_text_trigger.h"
#include "dialogue/tw_multi_strings_all.h"
#include "flow/player_references.h"
#include "platform/base/utf8.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"

namespace frost::app {
namespace {

// The canvas's button bound to `operation` (the canvas is laid out freely;
// what a button does is what counts).
Button* buttonFor(const GameObject& canvas, std::string_view operation) {
    for (Button* button : canvas.getComponentsInChildren<Button>(true))
        for (const Binding& binding : button->onClick.bindings())
            if (binding.operation && binding.operation->name == operation) return button;
    return nullptr;
}

// Climbs to the topmost parent. readCanvas needs this because buttonFor searches only below the
// object it is given, and the text component may sit beside the buttons rather than above them.
const GameObject& rootOf(const GameObject& o) {
    const GameObject* root = &o;
    while (root->parent()) root = root->parent();
    return *root;
}

// A HUD object's hint animation is running.
bool animating(const Ref<GameObject>& o) {
    const auto* animator = o ? o->getComponent<Animator>() : nullptr;
    return animator && animator->enabled();
}

// The reveal of the current string has ended: every character is out and
// no step is pending.
bool revealed(const TW_MultiStrings_All& c) {
    // The index has to pass the length, counted in characters and not in bytes: a text of 5
    // characters is still running at index 5 and out at index 6.
    return !c.start && c.charIndex > static_cast<int>(utf8Length(c.ORIGINAL_TEXT));
}

std::string spellText(const char* what, int times, double real, double game) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d up %.1f s real = %.2f s game", what, times, real, game);
    return text;
}

}  // namespace

// The XOR starts this generator elsewhere than one fed the plain seed, while the same seed still
// gives the same waits.
DialogueActions::DialogueActions(World& world, PlayerActions& actions, std::uint64_t seed)
    : world_(world), actions_(actions), random_(seed ^ 0xd1a109e5ULL) {}

std::string DialogueActions::condition(const GameObject& level) const {
    // The canvas has not been created yet at this point, so its prototype is searched for the
    // button that ends the level.
    for (const TutorialTextTrigger* spot : level.getComponentsInChildren<TutorialTextTrigger>(true))
        if (spot->isMultiLineText && spot->MultiLineDialogueCanvas &&
            buttonFor(*spot->MultiLineDialogueCanvas.prototype, "FindLevelController"))
            return "dialogue";
    return {};
}

void DialogueActions::plan(GameObject& level, std::deque<Goal>& goals) {
    // Stage times are counted from this moment, so the record must be reset before the level's
    // first observe().
    seen_ = Seen{};
    seen_.startedAt = world_.time().time();
    // The final points speak when the level's own goal walks there.
    for (const TutorialTextTrigger* spot : level.getComponentsInChildren<TutorialTextTrigger>()) {
        if (spot->isFinalPoint || spot->tagObject != "Player") continue;
        // Goals are queued in pairs: the walk must come first, since the reading goal takes an
        // absent panel or canvas as nothing to read.
        goals.push_back(walkInto(*spot));
        goals.push_back(spot->isMultiLineText ? readCanvas() : waitForThePanels());
    }
    for (const Trainer* lesson : level.getComponentsInChildren<Trainer>()) goals.push_back(standIn(*lesson));
}

bool DialogueActions::panelUp() const {
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    if (registry == nullptr) return false;
    for (const GameObject* panel : {registry->DialoguePanelChat.get(), registry->DialoguePanelCutSceneChat.get()})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

TW_MultiStrings_All* DialogueActions::canvas() const { return world_.findObjectOfType<TW_MultiStrings_All>(); }

bool DialogueActions::holdsThePlayer() const { return panelUp() || canvas() != nullptr; }

Goal DialogueActions::walkInto(const TutorialTextTrigger& spot) {
    // The goal runs some time after plan(), so it holds a Ref and tests it. A spot that is gone by
    // then is passed over and the goal still counts as done. The 0.1 s gives the panel or canvas
    // time to come up before the next goal looks for it.
    return [this, at = Ref<GameObject>(&spot.gameObject())] {
        if (at) actions_.moveTo(at->position());
        return Step{true, 0.1};
    };
}

// The panel closes by itself; a player reads it where it came up.
Goal DialogueActions::waitForThePanels() {
    return [this] {
        // Waits are in game seconds: with the game at 0.02 of its speed, 0.02 s here is about one
        // real second between looks.
        if (panelUp()) return Step{false, 0.02};
        return Step{true, random_.range(1.0f, 2.0f)};
    };
}

// Each string is read to its end, then the next is asked for; after the last
// the canvas's end button ends the level, or its close button closes it.
Goal DialogueActions::readCanvas() {
    // The count of strings asked for lives in the goal itself, so it carries over from one call to
    // the next and starts at 0 for each canvas.
    return [this, asked = std::size_t{0}]() mutable {
        TW_MultiStrings_All* c = canvas();
        if (c == nullptr) return Step{true, 0};  // none came: the spot had nothing to show
        if (!revealed(*c)) return Step{false, 0.05};
        const GameObject& root = rootOf(c->gameObject());
        // With 3 strings, Next is pressed at asked 0 and 1, and at 2 the last string is up and the
        // end button is due. Adding 1 on the left keeps an empty list from wrapping round, as
        // size() - 1 would.
        if (asked + 1 < c->MultiStrings.size()) {
            if (Button* next = buttonFor(root, "NextString")) next->Press();
            // Counted even when no Next button was found, so that the goal moves on to the closing
            // step in the end.
            ++asked;
            ++seen_.strings;
            return Step{false, 0.3};
        }
        // A button that ends the level is preferred, and the one that closes the canvas is only a
        // fallback.
        Button* last = buttonFor(root, "FindLevelController");
        if (last == nullptr) last = buttonFor(root, "DestroyObject");
        if (last) last->Press();
        return Step{true, random_.range(1.0f, 2.0f)};
    };
}

// In, until the item panel's hint has come 2 s later, and out again.
Goal DialogueActions::standIn(const Trainer& lesson) {
    // Takes two calls: the first moves the player in and waits 3 s, longer than the hint needs,
    // and the second moves it 10 back along z and is done.
    return [this, at = Ref<GameObject>(&lesson.gameObject()), inside = false]() mutable {
        if (!at) return Step{true, 0};
        const Vec3 spot = at->position();
        actions_.moveTo(inside ? spot + Vec3{0, 0, -10} : spot);
        if (inside) return Step{true, 1};
        inside = true;
        return Step{false, 3};
    };
}

// Counts a spell on the frame it begins and adds each frame's length while it lasts, so it must be
// called once a frame. With the game at 0.02 speed, 50 frames of 0.02 s add 1 s real and 0.02 s
// game.
void DialogueActions::Spell::note(bool nowUp, const Time& time) {
    if (nowUp && !up) ++times;
    if (nowUp) {
        realSeconds += time.unscaledDeltaTime();
        gameSeconds += time.deltaTime();
    }
    up = nowUp;
}

void DialogueActions::observe() {
    const Time& time = world_.time();
    seen_.panels.note(panelUp(), time);
    seen_.canvases.note(canvas() != nullptr, time);
    if (const auto* registry = world_.findObjectOfType<PlayerReferences>()) {
        // Once seen, a hint stays noted, although its animator may be off again by the time of the
        // report.
        seen_.pauseHint = seen_.pauseHint || animating(registry->pauseButton);
        seen_.itemHint = seen_.itemHint || animating(registry->ItemPanel);
    }
    const auto* director = world_.findObjectOfType<TomSceneManager>();
    if (director == nullptr) return;
    const Ref<GameObject>* stages[] = {&director->zombiesToEnterScene, &director->playerEnter,
                                       &director->playerHelpFather, &director->playerExit};
    // When several stages are active the last in the list wins: with 0 and 2 active, live is 2.
    // With none it stays -1.
    int live = -1;
    for (int i = 0; i < 4; ++i)
        if (*stages[i] && (*stages[i])->activeInHierarchy()) live = i;
    // Only a change to a stage after the first is timed, so a stage that stays on is noted once. A
    // level begun at 100 s whose stage comes on at 112.5 s gets 12.5.
    if (live > 0 && live != seen_.liveStage) seen_.stages.push_back(time.time() - seen_.startedAt);
    seen_.liveStage = live;
}

// Builds the text from what was seen, leaving out what never happened, and clears the record. A
// second call straight after gives an empty text, and plan() must set the start time again before
// further stages are timed.
std::string DialogueActions::report() {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
    if (seen_.panels.times > 0)
        add(spellText("panels", seen_.panels.times, seen_.panels.realSeconds, seen_.panels.gameSeconds));
    // The count holds the moves to a next string, so the first string is added: 2 moves are 3
    // strings read.
    if (seen_.canvases.times > 0)
        add(spellText("canvas", seen_.canvases.times, seen_.canvases.realSeconds, seen_.canvases.gameSeconds) + ", " +
            std::to_string(seen_.strings + 1) + " strings read");
    if (seen_.pauseHint) add(seen_.itemHint ? "hints on the pause button, then the item panel" : "hint on the pause button");
    if (!seen_.stages.empty()) {
        std::string times;
        for (const double at : seen_.stages) {
            char one[16];
            std::snprintf(one, sizeof one, "%.1f", at);
            times += (times.empty() ? "" : ", ") + std::string(one);
        }
        add("stages at " + times + " s");
    }
    seen_ = Seen{};
    return out;
}

}  // namespace frost::app
