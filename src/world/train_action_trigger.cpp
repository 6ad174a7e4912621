/*
 * Turns the entry of a tagged object into one call on the train or the level controller. Start
 * looks the controllers up, OnTriggerEnter filters by tag, and Act makes the call that trainAction
 * selects. FreezeAnimations then follows for every action but a start. A step whose controller is
 * null ends in Skip, which logs a warning and changes nothing else.
 */
#include "world/train_action_trigger.h"

#include "flow/level_controller.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"
#include "world/train_controller.h"

const frost::TypeInfo& TrainActionTrigger::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<TrainActionTrigger>("TrainActionTrigger")
                                            .field("trainAction", &TrainActionTrigger::trainAction)
                                            .field("tagtoDetect", &TrainActionTrigger::tagtoDetect)
                                            .field("trainController", &TrainActionTrigger::trainController)
                                            .privateField("levelController", &TrainActionTrigger::levelController)
                                            .build();
    return type;
}

void TrainActionTrigger::Start() {
    levelController = world().findObjectOfType<LevelController>();
    // A controller already set is kept and the search fills only an empty field, so where a world
    // holds several trains the field decides which one is meant.
    if (!trainController) trainController = world().findObjectOfType<TrainController>();
}

void TrainActionTrigger::OnTriggerEnter(frost::Collider& other) {
    world().log().info("Trigger Detected");
    if (other.gameObject().tag() != tagtoDetect) return;
    world().log().info("Train Detected");
    Act();
    // This runs even when Act skipped its step: LevelFailed with no level controller still freezes
    // the train.
    if (trainAction != TrainAction::StartTrain) FreezeAnimations();
}

void TrainActionTrigger::Skip(const char* missing) {
    world().log().warning("TrainActionTrigger " + gameObject().path() + ": no " + missing + "; the step is skipped");
}

void TrainActionTrigger::Act() {
    const bool onTheTrain = trainAction == TrainAction::StartTrain || trainAction == TrainAction::StopTrain;
    if (onTheTrain && !trainController) return Skip("trainController");
    if (!onTheTrain && !levelController) return Skip("levelController");
    switch (trainAction) {
        case TrainAction::StartTrain: trainController->StartTrain(); break;
        case TrainAction::StopTrain: trainController->StopTrain(); break;
        case TrainAction::LevelFailed: levelController->LevelFailed(); break;
        case TrainAction::LevelWin: levelController->ChatLevelComplete(); break;
    }
}

// Every animation on the train controller's object and its active descendants.
void TrainActionTrigger::FreezeAnimations() {
    // The level actions get past Act without a train controller, so it is tested again here.
    // StopTrain without one logs two warnings for one entry.
    if (!trainController) return Skip("trainController whose animations to freeze");
    for (frost::Animator* animation : trainController->gameObject().getComponentsInChildren<frost::Animator>())
        animation->setEnabled(false);
}
