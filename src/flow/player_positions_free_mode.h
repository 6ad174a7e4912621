#pragma once
// A list of free-play start points kept in the scene. The session draws its
// start point from GamePlayHud.positions instead; this holder has no behaviour.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlayerPositionsFreeMode : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Ref<frost::GameObject>> positions;
};
