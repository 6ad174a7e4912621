#pragma once
// Starts and stops a train: every path mover on the train's root object and
// its active descendants (the locomotive and each car follow their own path
// mover). The overloads act on another train's root.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace frost {
class WaypointPath;
}

class TrainController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> trainParent;
    frost::Ref<frost::WaypointPath> path;        // kept with the scene; the movers hold their own
    frost::Ref<frost::GameObject> particles;     // kept with the scene

    void Start() override;

    void StartTrain();
    void StopTrain();
    void StartTrain(frost::GameObject* train);
    void StopTrain(frost::GameObject* train);

private:
    void SetMoving(frost::GameObject* train, bool moving, const char* operation);
};
