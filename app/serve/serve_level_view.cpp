// The level's goal, as the page's HUD puts it in words: what completes the
// level, how many of its kills or pickups it took at its start and has
// left, where its destination is, and whether it has been won.

#include <algorithm>
#include <optional>
#include <string>

#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"
#include "serve/serve_view.h"
#include "world/enemy_scripts.h"

namespace frost::app::serve {
namespace {

// Which of the story's levels is played, from 0, by the template it was
// cloned from; none when no template holds it.
std::optional<std::size_t> indexOf(World& world, const LevelController& level) {
    const GamePlayHud* hud = world.findObjectOfType<GamePlayHud>();
    if (hud == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < hud->Levels.size(); ++i)
        if (const Template& t = hud->Levels[i]; t.prototype && t.prototype->name() == level.gameObject().name())
            return i;
    return std::nullopt;
}

const char* goalOf(const LevelController& level) {
    if (level.dependOnCutScene) return "cutScene";
    if (level.dependOnZombiesKill) return "kill";
    if (level.dependOnPickups) return "pickUp";
    if (level.dependOnFinalPointArrival) return "finalPoint";
    return "story";
}

}  // namespace

Json levelView(World& world, ObjectIds& ids) {
    LevelController* level = world.findObjectOfType<LevelController>();
    if (level == nullptr) return nullptr;
    const auto index = indexOf(world, *level);
    // The level as its template holds it, before any task was counted.
    const LevelController* start =
        index ? world.findObjectOfType<GamePlayHud>()->Levels[*index].prototype->getComponent<LevelController>()
              : nullptr;
    // The number of the level played, not the stored one, which a won last
    // level sets back to the first before the game's end is shown.
    const int number = index ? static_cast<int>(*index) + 1 : PlayerPrefLevelControllers::GetCurrentLevel() + 1;
    Json out{{"id", ids.idOf(level->gameObject())},
             {"name", level->gameObject().name()},
             {"number", number},
             {"goal", goalOf(*level)}};
    if (level->dependOnZombiesKill)
        out["kills"] = {{"left", std::max(0, level->enemiesToKillCount)},
                        {"of", start ? start->enemiesToKillCount : level->enemiesToKillCount}};
    else if (level->dependOnPickups)
        out["pickups"] = {{"left", std::max(0, level->itemsToPickCount)},
                          {"of", start ? start->itemsToPickCount : level->itemsToPickCount}};
    if (level->dependOnCutScene) out["cutSceneTime"] = level->cutSceneTime;
    // What is to be picked up, by name, so that the goal can say what.
    Json counted = Json::array();
    for (const EnemyDestroyCounter* c : world.findObjectsOfType<EnemyDestroyCounter>())
        counted.push_back(c->gameObject().name());
    if (level->dependOnPickups) out["pickupNames"] = std::move(counted);
    if (const GameObject* destination = world.findWithTag("DestinationPoint")) {
        const Vec3 p = destination->position();
        out["destination"] = Json::array({rounded(p.x), rounded(p.y), rounded(p.z)});
    }
    out["won"] = level->won();
    return out;
}

}  // namespace frost::app::serve
