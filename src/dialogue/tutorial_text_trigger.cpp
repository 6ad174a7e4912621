#include "dialogue/tutorial_text_trigger.h"

#include "dialogue/tw_multi_strings_all.h"
#include "dialogue/typewritter_effect_new.h"
#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"

using frost::GameObject;

namespace {

// A button of the canvas that ends the level or closes the canvas, through
// the text's own script.
bool endsTheCanvas(const frost::Binding& b) {
    return b.type == &TW_MultiStrings_All::typeInfo() && b.operation && b.target &&
           b.target->getComponent<TW_MultiStrings_All>() &&
           (b.operation->name == "FindLevelController" || b.operation->name == "DestroyObject");
}

// A canvas that can neither end the level nor be closed holds the game at a
// tenth of its speed for good, and a level that ends by its dialogue never
// ends: refused as it loads, where the trigger names it.
void requireACanvasThatEnds(const TutorialTextTrigger& t, frost::ReadContext& c) {
    if (!t.isMultiLineText || !t.MultiLineDialogueCanvas) return;
    const GameObject& canvas = *t.MultiLineDialogueCanvas.prototype;
    for (const frost::Button* button : canvas.getComponentsInChildren<frost::Button>(true))
        for (const frost::Binding& b : button->onClick.bindings())
            if (endsTheCanvas(b)) return;
    const bool hasText = !canvas.getComponentsInChildren<TW_MultiStrings_All>(true).empty();
    c.failWith("MultiLineDialogueCanvas: the canvas " + t.MultiLineDialogueCanvas.path +
               " cannot end: expected a button bound to TW_MultiStrings_All.FindLevelController (ending the level) or "
               "TW_MultiStrings_All.DestroyObject (closing the canvas), got none" +
               (hasText ? "" : " (it holds no TW_MultiStrings_All)"));
}

}  // namespace

const frost::TypeInfo& TutorialTextTrigger::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<TutorialTextTrigger>("TutorialTextTrigger")
            .field("text", &TutorialTextTrigger::text)
            .field("timeOut", &TutorialTextTrigger::timeOut, frost::Range{0, 3600})
            .field("panel", &TutorialTextTrigger::panel)
            .field("tagObject", &TutorialTextTrigger::tagObject)
            .field("typewritterEffect", &TutorialTextTrigger::typewritterEffect)
            .field("disableOnExit", &TutorialTextTrigger::disableOnExit)
            .field("isMultiLineText", &TutorialTextTrigger::isMultiLineText)
            .field("MultiLineDialogueCanvas", &TutorialTextTrigger::MultiLineDialogueCanvas)
            .privateField("playerReferences", &TutorialTextTrigger::playerReferences)
            .field("isFinalPoint", &TutorialTextTrigger::isFinalPoint)
            .field("levelController", &TutorialTextTrigger::levelController)
            .field("checkPointArrived", &TutorialTextTrigger::checkPointArrived)
            .field("isCutSceneChat", &TutorialTextTrigger::isCutSceneChat)
            .privateField("chatFlag", &TutorialTextTrigger::chatFlag)
            .check(requireACanvasThatEnds)
            .build();
    return type;
}

void TutorialTextTrigger::FindRegistry() {
    // A reference already set, by the scene or an earlier call, is kept and saves the search.
    if (!playerReferences) playerReferences = world().findObjectOfType<PlayerReferences>();
}

GameObject* TutorialTextTrigger::RegistryPanel() const {
    if (!playerReferences) return nullptr;
    return (isCutSceneChat ? playerReferences->DialoguePanelCutSceneChat : playerReferences->DialoguePanelChat).get();
}

TypewritterEffectNew* TutorialTextTrigger::RegistryTypewriter() const { return TypewriterIn(playerReferences.get()); }

// Takes the registry as an argument so that OnCreate can ask about one it has found without
// storing it in playerReferences.
TypewritterEffectNew* TutorialTextTrigger::TypewriterIn(const PlayerReferences* registry) const {
    if (!registry) return nullptr;
    return (isCutSceneChat ? registry->cutSceneTyperEffect : registry->chatTyperEffect).get();
}

// The HUD's typewriter makes room for this trigger's text as the level is
// made, so that handing it over in play allocates nothing. The registry is
// only looked at: the trigger takes its own at its start, as it always has.
void TutorialTextTrigger::OnCreate() {
    const PlayerReferences* registry =
        playerReferences ? playerReferences.get() : world().findObjectOfType<PlayerReferences>();
    // The size is in bytes, which is what makeRoomFor expects.
    if (TypewritterEffectNew* typewriter = TypewriterIn(registry)) typewriter->makeRoomFor(text.size());
}

void TutorialTextTrigger::Start() {
    FindRegistry();
    if (!levelController) levelController = world().findObjectOfType<LevelController>();
    // Panel and typewriter are overwritten by the registry's, even with null when there is no
    // registry, so values set in the scene do not survive the start. levelController, by contrast,
    // is searched for only when unset.
    panel = RegistryPanel();
    typewritterEffect = RegistryTypewriter();
    if (playerReferences) checkPointArrived = playerReferences->checkPointArrived;
}

void TutorialTextTrigger::Skip(const std::string& missing, const char* skipped) {
    world().log().warning("TutorialTextTrigger " + gameObject().path() + ": no " + missing + "; " + skipped);
}

void TutorialTextTrigger::OnTriggerEnter(frost::Collider& other) {
    // Runs before the tag check, so any collider entering can fill in references that were not
    // available at the start.
    FindRegistry();
    if (!checkPointArrived && playerReferences) checkPointArrived = playerReferences->checkPointArrived;
    if (other.gameObject().tag() != tagObject || chatFlag) return;
    if (isFinalPoint) CloneCheckPoint();
    // Set before the dialogue is attempted, so a spot that lacks its panel or canvas warns once
    // and does not try again at the next entry.
    chatFlag = true;
    if (isMultiLineText)
        CloneCanvas();
    else
        OpenPanel();
}

// As the engine clones an object without a parent: at the root, where the
// original stands in the world.
void TutorialTextTrigger::CloneCheckPoint() {
    if (GameObject* notice = checkPointArrived.get())
        world().instantiate(*notice, notice->position(), notice->rotation());
    else
        Skip("checkPointArrived notice to clone", "the notice is skipped");
}

void TutorialTextTrigger::CloneCanvas() {
    if (MultiLineDialogueCanvas)
        world().instantiate(MultiLineDialogueCanvas);
    else
        Skip("MultiLineDialogueCanvas to clone", "the dialogue is skipped");
}

void TutorialTextTrigger::OpenPanel() {
    // A second chance for references that Start left null, now that entry may have found the
    // registry.
    if (!panel) panel = RegistryPanel();
    if (!typewritterEffect) typewritterEffect = RegistryTypewriter();
    if (!panel || !typewritterEffect) {
        // Names the first cause only: without the registry, panel and typewriter may both be
        // missing as a consequence.
        Skip(!playerReferences ? "PlayerReferences in the scene" : !panel ? "dialogue panel" : "typewriter",
             "the dialogue is skipped");
        return;
    }
    panel->setActive(true);
    // Drops the typed part of an earlier text and lets the hiding be started again; without it the
    // new text would continue from the old character count.
    typewritterEffect->ResetTyper();
    typewritterEffect->m_text.clear();
    // A copy, so the trigger keeps its own text when the typewriter clears m_text on being
    // disabled.
    typewritterEffect->m_text = text;
}

void TutorialTextTrigger::OnTriggerExit(frost::Collider& other) {
    // Does not look at chatFlag: with disableOnExit set, leaving removes the spot whether or not
    // it has spoken.
    if (other.gameObject().tag() == tagObject && disableOnExit) world().destroy(gameObject());
}

// Sets normal speed without checking whether this spot opened a panel; the slowing itself is done
// by the typewriter when it is enabled.
void TutorialTextTrigger::OnDisable() { world().time().setTimeScale(1); }
