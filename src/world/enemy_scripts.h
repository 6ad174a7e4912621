#pragma once
// The small scripts of the enemy side: the kill counter on an enemy (or on a
// counted pick-up), the pointer that turns toward an enemy, the setter of a
// squad captain's members, and the melee enemies' sphere sensor.

#include <string>
#include <vector>

#include "kits/squad_agent.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"

class LevelController;
class PlayerReferences;

// Counts its object's destruction, whatever the cause, as a kill; in a kill
// or pickup level it also reports one task to the level.
class EnemyDestroyCounter : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    void Start() override;
    void OnDestroy() override;

private:
    frost::Ref<LevelController> levelController;
};

class OffScreenEnemyPointer : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::Ref<frost::GameObject> targetEnemy;
    void Update() override;

private:
    frost::Ref<frost::GameObject> target;
    frost::Vec3 v_diff;
    float atan2 = 0;
};

class SquadMemberSetter : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::Ref<kits::SquadCaptain> captain;
    frost::SharedList<frost::Ref<kits::FormationFollower>> squadMembers;
    void OnCreate() override;
};

// The shooter kit's sphere sensor on a melee enemy: targets with a listed tag
// that enter its volume are tracked, nearest first. For this game it also
// takes the player as a target whenever the player is within its radius.
class SphereSensor : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    std::vector<std::string> tagsToDetect{"Player"};
    std::vector<frost::Ref<frost::GameObject>> targetsInArea;
    frost::Ref<PlayerReferences> playerReferences;
    frost::Ref<frost::GameObject> player;
    float distance = 0;

    void OnCreate() override { targetsInArea.reserve(kTargetsRoom); }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;

private:
    static constexpr std::size_t kTargetsRoom = 4;  // an area's usual few, taken without allocating
    bool Detects(const frost::GameObject& o) const;
};
