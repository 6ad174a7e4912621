/*
 * Turns objects that enter trigger volumes into level events: completing it, failing it or
 * counting a task. Objects are picked out by tag, and flags keep a volume's trigger from reporting
 * twice. The final point and the bomb spots find their level in Start, while the catch volume
 * looks for the HUD at the moment something falls in. It tells the HUD first and then destroys
 * what fell.
 */
#include "world/level_triggers.h"

#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "platform/physics/collider.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

using frost::GameObject;
using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
constexpr const char* kCompanionTag = "CompanionAI";
constexpr int kLeftAloneLayer = 11;
}  // namespace

const TypeInfo& FinalPointAndOtherConditions::typeInfo() {
    static const TypeInfo type = TypeBuilder<FinalPointAndOtherConditions>("FinalPointAndOtherConditions")
                                     .field("tagToTrigger", &FinalPointAndOtherConditions::tagToTrigger)
                                     .field("loadNextScene", &FinalPointAndOtherConditions::loadNextScene)
                                     .privateField("levelController", &FinalPointAndOtherConditions::levelController)
                                     .privateField("flag", &FinalPointAndOtherConditions::flag)
                                     .field("horseCondition", &FinalPointAndOtherConditions::horseCondition)
                                     .build();
    return type;
}

void FinalPointAndOtherConditions::Start() { levelController = world().findObjectOfType<LevelController>(); }

void FinalPointAndOtherConditions::OnTriggerEnter(frost::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    // The companion's entry lifts the condition before the test below, so that same entry
    // completes the level. A player who comes first is turned back there without setting flag, and
    // the point stays open for the companion. With horseCondition false from the start, either of
    // them completes it.
    if (tag == kCompanionTag) horseCondition = false;
    if (tag != tagToTrigger && tag != kCompanionTag) return;
    if (flag || horseCondition) return;
    flag = true;  // spent even where there is no level (free play)
    if (levelController) levelController->FinalPositionArrived();
}

const TypeInfo& CollidePlayerUnderScene::typeInfo() {
    static const TypeInfo type = TypeBuilder<CollidePlayerUnderScene>("CollidePlayerUnderScene")
                                     .field("flag", &CollidePlayerUnderScene::flag)
                                     .field("triggerFlag", &CollidePlayerUnderScene::triggerFlag)
                                     .field("gameplayhub", &CollidePlayerUnderScene::gameplayhub)
                                     .build();
    return type;
}

void CollidePlayerUnderScene::OnTriggerEnter(frost::Collider& other) {
    GameObject& fallen = other.gameObject();
    if ((fallen.tag() == "Player" || fallen.tag() == kCompanionTag) && !triggerFlag)
        if (auto* hud = world().findObjectOfType<GamePlayHud>()) {
            world().log().info(hud->gameObject().name());
            hud->LevelFailed();
            // Set only when a HUD was found: without one, the next player or companion to fall in
            // tries again.
            triggerFlag = true;
        }
    DestroyFallen(fallen);
}

// A solid hit by the player reloads the scene instead of failing the level, and triggerFlag plays
// no part here.
void CollidePlayerUnderScene::OnCollisionEnter(const frost::Collision& collision) {
    if (collision.gameObject->tag() == "Player")
        if (auto* hud = world().findObjectOfType<GamePlayHud>()) hud->LoadCurrentSceneAsync();
    DestroyFallen(*collision.gameObject);
}

// Any one of the three conditions spares the object. A player on layer 11 still fails the level in
// OnTriggerEnter but is not destroyed.
void CollidePlayerUnderScene::DestroyFallen(GameObject& fallen) {
    if (!flag && fallen.tag() != "Weapon" && fallen.layer() != kLeftAloneLayer) world().destroy(fallen);
}

const TypeInfo& BombCounter::typeInfo() {
    static const TypeInfo type = TypeBuilder<BombCounter>("BombCounter")
                                     .field("levelController", &BombCounter::levelController)
                                     .field("targetedTag", &BombCounter::targetedTag)
                                     .privateField("flag", &BombCounter::flag)
                                     .build();
    return type;
}

void BombCounter::Start() { levelController = world().findObjectOfType<LevelController>(); }

void BombCounter::OnTriggerEnter(frost::Collider& other) {
    if (flag || other.gameObject().tag() != targetedTag) return;
    flag = true;
    // Shared by all BombCounter objects and raised even when no level is found; flag limits each
    // spot to one count and one task.
    ++bombCount;
    if (levelController) levelController->OneTaskCompleted();
}
