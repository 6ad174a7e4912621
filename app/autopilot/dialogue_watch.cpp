/*
 * Records a level's dialogue by looking on, without moving the player or pressing a button.
 * begin() clears the record and notes the start time, observe() adds one frame's view of the
 * panels, canvas, hints and cut scene stages, and report() turns the sums into one line and clears
 * them. panelUp() and the canvas lookup serve both observe() and outside callers, who can ask at
 * any time what is up.
 */
#include "autopilot/dialogue_watch.h"

#include <algorithm>
#include <cstdio>

#include "dialogue/tom_scene_manager.h"
#include "dialogue/tutorial_text_trigger.h"
#include "dialogue/tw_multi_strings_all.h"
#include "flow/player_references.h"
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

// A HUD object's hint animation is running.
bool animating(const Ref<GameObject>& o) {
    const auto* animator = o ? o->getComponent<Animator>() : nullptr;
    return animator && animator->enabled();
}

std::string spellText(const char* what, int times, double real, double game) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d up %.1f s real = %.2f s game", what, times, real, game);
    return text;
}

}  // namespace

std::string DialogueWatch::condition(const GameObject& level) const {
    // Looks in the prototype of each multi-line spot's canvas, since the canvas itself is not up
    // yet, for a button that ends the level.
    for (const TutorialTextTrigger* spot : level.getComponentsInChildren<TutorialTextTrigger>(true))
        if (spot->isMultiLineText && spot->MultiLineDialogueCanvas &&
            buttonFor(*spot->MultiLineDialogueCanvas.prototype, "FindLevelController"))
            return "dialogue";
    return {};
}

void DialogueWatch::begin(const GameObject& /*level*/) {
    // Without this reset the stage times would be counted from the wrong moment.
    seen_ = Seen{};
    seen_.startedAt = world_.time().time();
}

bool DialogueWatch::panelUp() const {
    // Looked up afresh on each call, so no pointer outlives a scene change. Without a registry the
    // answer is simply no panel.
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    if (registry == nullptr) return false;
    for (const GameObject* panel : {registry->DialoguePanelChat.get(), registry->DialoguePanelCutSceneChat.get()})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

TW_MultiStrings_All* DialogueWatch::canvas() const { return world_.findObjectOfType<TW_MultiStrings_All>(); }

// The count goes up only on the frame where something appears, and time is added on each frame it
// is up. Called twice in a frame, it would add that frame's time twice.
void DialogueWatch::Spell::note(bool nowUp, const Time& time) {
    if (nowUp && !up) ++times;
    if (nowUp) {
        realSeconds += time.unscaledDeltaTime();
        gameSeconds += time.deltaTime();
    }
    up = nowUp;
}

void DialogueWatch::observe() {
    const Time& time = world_.time();
    seen_.panels.note(panelUp(), time);
    const TW_MultiStrings_All* shown = canvas();
    seen_.canvases.note(shown != nullptr, time);
    // The index starts at 0 and the furthest one is kept after the canvas has gone. With several
    // canvases the highest index of them all stands: 2 on one and 4 on another leave 4.
    if (shown) seen_.strings = std::max(seen_.strings, shown->index_of_string);
    if (const auto* registry = world_.findObjectOfType<PlayerReferences>()) {
        // A hint that has run stays noted after its animation stops.
        seen_.pauseHint = seen_.pauseHint || animating(registry->pauseButton);
        seen_.itemHint = seen_.itemHint || animating(registry->ItemPanel);
    }
    const auto* director = world_.findObjectOfType<TomSceneManager>();
    if (director == nullptr) return;
    const Ref<GameObject>* stages[] = {&director->zombiesToEnterScene, &director->playerEnter,
                                       &director->playerHelpFather, &director->playerExit};
    // The last active stage in the list is taken as the live one, and -1 means none is.
    int live = -1;
    for (int i = 0; i < 4; ++i)
        if (*stages[i] && (*stages[i])->activeInHierarchy()) live = i;
    // Index 0 is never timed, and a later stage only on the frame it becomes the live one. Its
    // time is in seconds since begin().
    if (live > 0 && live != seen_.liveStage) seen_.stages.push_back(time.time() - seen_.startedAt);
    seen_.liveStage = live;
}

std::string DialogueWatch::report() {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
    if (seen_.panels.times > 0)
        add(spellText("panels", seen_.panels.times, seen_.panels.realSeconds, seen_.panels.gameSeconds));
    // The furthest index is turned into a count: index 2 reads as 3 strings.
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
    // Clearing here also puts the start time back to 0, so begin() has to run before the next
    // level is observed.
    seen_ = Seen{};
    return out;
}

}  // namespace frost::app
