#pragma once
// Shows the route for riding while the player is on the horse and the one
// for walking otherwise, looking every 3 seconds of game time: a change of
// mount shows on the route within 3 seconds, and no route is shown in the
// first 3 seconds unless the scene shows one.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

class GamePlayHud;

class PathSelector : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<GamePlayHud> gamePlayHud;  // the scene's, found at start
    // [0] the route on foot, [1] the route on horseback.
    std::vector<frost::Ref<frost::GameObject>> path;

    void Start() override;

    static constexpr float kCheckSeconds = 3;

private:
    frost::Sequence CheckPath();
};
