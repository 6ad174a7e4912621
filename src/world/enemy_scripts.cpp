/*
 * Counts kills, aims an object at an enemy, hands a list of members to a squad captain and keeps a
 * sorted list of targets around a melee enemy. The kill counter acts when its object is destroyed
 * and reaches the level through a reference looked up in the scene. The sensor's list is filled
 * from two sides: trigger events add and remove objects, and a distance test each frame adds the
 * player.
 */
#include "world/enemy_scripts.h"

#include <algorithm>

#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "platform/physics/collider.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"

using frost::GameObject;
using frost::Ref;
using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& EnemyDestroyCounter::typeInfo() {
    static const TypeInfo type = TypeBuilder<EnemyDestroyCounter>("EnemyDestroyCounter")
                                     .privateField("levelController", &EnemyDestroyCounter::levelController)
                                     .build();
    return type;
}

void EnemyDestroyCounter::Start() { levelController = world().findObjectOfType<LevelController>(); }

// The kill is counted before the level is looked at, so it counts even with no level in the scene.
// The second search covers an object destroyed before Start has run. A level with both flags set
// still gets one task, and one without a gamePlayHud gets none.
void EnemyDestroyCounter::OnDestroy() {
    PlayerPrefLevelControllers::IncreaseTotalKills();
    if (!levelController) levelController = world().findObjectOfType<LevelController>();
    LevelController* level = levelController.get();
    if (level && level->gamePlayHud && (level->dependOnZombiesKill || level->dependOnPickups)) level->OneTaskCompleted();
}

const TypeInfo& OffScreenEnemyPointer::typeInfo() {
    static const TypeInfo type = TypeBuilder<OffScreenEnemyPointer>("OffScreenEnemyPointer")
                                     .privateField("target", &OffScreenEnemyPointer::target)
                                     .privateField("v_diff", &OffScreenEnemyPointer::v_diff)
                                     .privateField("atan2", &OffScreenEnemyPointer::atan2)
                                     .field("targetEnemy", &OffScreenEnemyPointer::targetEnemy)
                                     .build();
    return type;
}

void OffScreenEnemyPointer::Update() {
    if (GameObject* enemy = targetEnemy.get()) gameObject().lookAt(enemy->position());
}

const TypeInfo& SquadMemberSetter::typeInfo() {
    static const TypeInfo type = TypeBuilder<SquadMemberSetter>("SquadMemberSetter")
                                     .field("captain", &SquadMemberSetter::captain)
                                     .field("squadMembers", &SquadMemberSetter::squadMembers)
                                     .build();
    return type;
}

// The captain holds the setter's own list, not a copy of it.
void SquadMemberSetter::OnCreate() {
    if (captain) captain->squadMembers = squadMembers;
}

const TypeInfo& SphereSensor::typeInfo() {
    static const TypeInfo type = TypeBuilder<SphereSensor>("SphereSensor")
                                     .field("tagsToDetect", &SphereSensor::tagsToDetect)
                                     .field("targetsInArea", &SphereSensor::targetsInArea)
                                     .field("playerReferences", &SphereSensor::playerReferences)
                                     .field("player", &SphereSensor::player)
                                     .field("distance", &SphereSensor::distance, frost::Range{0, 10000})
                                     .build();
    return type;
}

// Compares whole tags, so an empty tagsToDetect detects nothing, not even the player.
bool SphereSensor::Detects(const GameObject& o) const {
    return std::find(tagsToDetect.begin(), tagsToDetect.end(), o.tag()) != tagsToDetect.end();
}

void SphereSensor::Start() {
    playerReferences = world().findObjectOfType<PlayerReferences>();
    if (playerReferences) player = playerReferences->player;
    // The collider's radius replaces the distance from the data; without a sphere collider the
    // data's value stays. At 0 the test in Update does not add the player.
    if (auto* sphere = getComponent<frost::SphereCollider>()) distance = sphere->radius;
}

void SphereSensor::Update() {
    // Must come first: the sort below reads a position through each entry.
    std::erase_if(targetsInArea, [](const Ref<GameObject>& t) { return !t; });
    // Only adds: a player at exactly this distance counts as outside, and one already listed by
    // OnTriggerEnter is not added twice. Removal is left to OnTriggerExit and the clearing above.
    if (GameObject* p = player.get();
        p && frost::distance(gameObject().position(), p->position()) < distance && Detects(*p) &&
        std::find(targetsInArea.begin(), targetsInArea.end(), Ref<GameObject>(p)) == targetsInArea.end())
        targetsInArea.emplace_back(p);
    // Nearest first, equals in the order they came: an insertion sort, as
    // stable as the engine's and without the buffer a stable sort takes
    // every frame for the few targets an area holds.
    const frost::Vec3 here = gameObject().position();
    const auto nearer = [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        return frost::distance(here, a->position()) < frost::distance(here, b->position());
    };
    // Distances 5, 3, 4 become 3, 5, 4 and then 3, 4, 5. The strict comparison stops at an equal
    // neighbour, and a list of none or one skips the loop.
    for (std::size_t i = 1; i < targetsInArea.size(); ++i)
        for (std::size_t j = i; j > 0 && nearer(targetsInArea[j], targetsInArea[j - 1]); --j)
            std::swap(targetsInArea[j], targetsInArea[j - 1]);
}

void SphereSensor::OnTriggerEnter(frost::Collider& other) {
    GameObject& o = other.gameObject();
    if (Detects(o) && std::find(targetsInArea.begin(), targetsInArea.end(), Ref<GameObject>(&o)) == targetsInArea.end())
        targetsInArea.emplace_back(&o);
}

// An object that was not listed matches nothing and leaves the list as it is.
void SphereSensor::OnTriggerExit(frost::Collider& other) {
    std::erase(targetsInArea, Ref<GameObject>(&other.gameObject()));
}
