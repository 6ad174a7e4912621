/*
 * Registers the platform's, the kits' and the game's types, fills the kits' hooks, and takes the
 * store identifier from the settings. configureGame calls registerGameTypes itself, so a caller
 * needs only one of the two. What both change, the registry, the hooks and Constants::appURL,
 * belongs to the process rather than to a world.
 */
#include "game_types.h"

#include "game_settings.h"

#include <nlohmann/json.hpp>

#include "condition/player_vitals.h"
#include "dialogue/typewritter_effect_new.h"
#include "economy/buy_items_weapons_amo.h"
#include "economy/hunger_thirst_picker.h"
#include "economy/instantiating_objects.h"
#include "economy/kit_hooks.h"
#include "economy/reward_on_kill.h"
#include "kits/game_hooks.h"
#include "flow/carraige_items_selector.h"
#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "flow/player_positions_free_mode.h"
#include "flow/player_references.h"
#include "kits/kit_types.h"
#include "platform/platform_types.h"
#include "platform/content_error.h"
#include "platform/type_info.h"
#include "platform/world.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"
#include "world/ai_group.h"
#include "world/area_triggers.h"
#include "world/enemy_scripts.h"
#include "world/level_triggers.h"

// Components missing from this list or from the two calls at its top cannot be named by data
// files.
void registerGameTypes() {
    frost::registerPlatformTypes();
    kits::registerKitTypes();
    auto& r = frost::TypeRegistry::global();
    r.add<SaveSceneManager>();
    r.add<GamePlayHud>();
    r.add<PlayerReferences>();
    r.add<PlayerPositionsFreeMode>();
    r.add<LevelController>();
    r.add<CarraigeItemsSelector>();
    r.add<AdsCallingManager>();
    r.add<TypewritterEffectNew>();
    r.add<AIGroup>();
    r.add<EnemyDestroyCounter>();
    r.add<OffScreenEnemyPointer>();
    r.add<SquadMemberSetter>();
    r.add<SphereSensor>();
    r.add<FinalPointAndOtherConditions>();
    r.add<CollidePlayerUnderScene>();
    r.add<BombCounter>();
    r.add<DistanceIdentifier>();
    r.add<EnableByTrigger>();
    r.add<SlowMotion>();
    r.add<OpenCloseBOx>();
    r.add<BreakBottle>();
    r.add<Respawn>();
    r.add<InstantiatingObjects>();
    r.add<RewardOnKill>();
    r.add<EnableDisableHeadShot>();
    r.add<HungerThirstPicker>();
    r.add<ImageOnPickUpMover>();
    r.add<BuyItemsWeaponsAmo>();
    r.add<PlayerVitalsNameSpace::PlayerVitals>();
    r.add(PlayerPrefLevelControllers::typeInfo());
    installRewardHooks();
    // Gives the kit's player display its way to show the vitals; the function comes from the same
    // namespace as the PlayerVitals component registered above.
    kits::gameHooks().showVitals = PlayerVitalsNameSpace::showVitalsOnDisplay;
}

void configureGame(frost::World& world) {
    registerGameTypes();
    // The values come from the world's content, while the path is passed as text because
    // readGameSettings uses it to name the file in its errors.
    const GameSettings settings =
        readGameSettings(world.content().settings(), (world.content().root() / "settings.json").string());
    // An absent identifier keeps the value appURL already has instead of clearing it.
    if (settings.storeIdentifier) Constants::appURL = *settings.storeIdentifier;
}
