/*
 * Fills the global type registry with the platform's, the kits' and the game's types, connects
 * game code to the kits' hooks, and then applies the settings file to one world. configureGame
 * drives the whole: it registers, reads the settings, and hands each optional block to the part
 * that uses it. The registry, the hooks, Constants::appURL and MainMenuQualityController::links
 * are shared by the process, while the display, the package identifier and the services are
 * reached through the given world. A block missing from the file leaves the current values alone.
 */
#include "game/game_types.h"

#include <nlohmann/json.hpp>

#include "game/game_settings.h"

#include "cameras/camera_collision.h"
#include "cameras/camera_follow.h"
#include "cameras/rotate_camera.h"
#include "condition/gernade_text_decrease.h"
#include "condition/grenade_kit_hooks.h"
#include "condition/hit_sound_selection.h"
#include "condition/player_vitals.h"
#include "dialogue/tom_scene_manager.h"
#include "dialogue/trainer.h"
#include "dialogue/tutorial_text_trigger.h"
#include "dialogue/tw_multi_strings_all.h"
#include "dialogue/typewritter_effect_new.h"
#include "economy/buy_items_weapons_amo.h"
#include "economy/hunger_thirst_picker.h"
#include "economy/instantiating_objects.h"
#include "economy/kit_hooks.h"
#include "economy/reward_on_kill.h"
#include "kits/game_hooks.h"
#include "flow/carraige_items_selector.h"
#include "flow/game_play_hud.h"
#include "flow/hud_kit_hooks.h"
#include "flow/hud_panel_refreshers.h"
#include "flow/level_controller.h"
#include "flow/loading_progress_text.h"
#include "flow/main_menu_quality_controller.h"
#include "flow/player_positions_free_mode.h"
#include "flow/player_references.h"
#include "flow/time_scale_resetter.h"
#include "kits/kit_types.h"
#include "platform/platform_types.h"
#include "platform/data/content_error.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"
#include "services/analytics_handler.h"
#include "services/big_bannermanager.h"
#include "services/connectivity_check.h"
#include "services/cross_promo_manager.h"
#include "services/json_parsing.h"
#include "services/primary_ads_manager.h"
#include "services/primary_rewarded_ads.h"
#include "services/test_scene_ads_calling.h"
#include "services/video_ads.h"
#include "platform/services/services_settings.h"
#include "world/ai_group.h"
#include "world/area_triggers.h"
#include "world/enemy_scripts.h"
#include "world/destroy_rails.h"
#include "world/level_triggers.h"
#include "world/train_action_trigger.h"
#include "world/train_controller.h"
#include "world/chip_placer.h"
#include "world/effect_play_volume.h"
#include "world/follow_player_lion.h"
#include "world/fx.h"
#include "world/gun_cam_controller.h"
#include "world/horse_sound.h"
#include "world/path_selector.h"
#include "world/percent_path_mover.h"
#include "world/score_slot.h"
#include "platform/data/content_library.h"
#include "platform/data/settings_reader.h"
#include "platform/display/display.h"

// Kit types and game types go into the same global registry, so data files find both by name in
// one place. A new game component needs its header included above and an add line here before data
// can name it.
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
    r.add<PrimaryAdsManager>();
    r.add<BigBannermanager>();
    r.add<VideoAds>();
    r.add<PrimaryRewardedAds>();
    r.add<AnalyticsHandler>();
    r.add<ConnectivityCheck>();
    r.add<TestSceneAdsCalling>();
    r.add<CrossPromoManager>();
    r.add<jsonParsing>();
    r.add<TypewritterEffectNew>();
    r.add<TutorialTextTrigger>();
    r.add<Trainer>();
    r.add<TomSceneManager>();
    r.add<TW_MultiStrings_All>();
    r.add<TrainController>();
    r.add<TrainActionTrigger>();
    r.add<DestroyRails>();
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
    r.add<MainMenuQualityController>();
    r.add<LoadingProgressText>();
    r.add<PauseMenuStatsRefresher>();
    r.add<SettingsPanelRefresher>();
    r.add<TimeScaleResetter>();
    r.add<CrossPromoManager>();
    r.add<jsonParsing>();
    r.add<CameraFollow>();
    r.add<CameraCollision>();
    r.add<RotateCamera>();
    r.add<GernadeTextDecrease>();
    r.add<HitSoundSelection>();
    r.add<PathSelector>();
    r.add<PercentPathMover>();
    r.add<FollowPlayerLion>();
    r.add<HorseSound>();
    r.add<ChipPlacer>();
    r.add<ScoreSlot>();
    r.add<effectPlayVolume>();
    r.add<gunCamController>();
    r.add<FX>();
    // Passes a finished type description instead of naming the type as a template argument,
    // through the form of add that takes the description itself.
    r.add(PlayerPrefLevelControllers::typeInfo());
    // The kits know no game code and reach it only through hooks, and a hook left empty does
    // nothing. They are therefore filled here, together with the types, before a world configured
    // by configureGame starts using the kits.
    installRewardHooks();
    installHudHooks();
    installConditionHooks();
    // The slot holds one function, so this assignment replaces an earlier one and repeating it
    // changes nothing.
    kits::gameHooks().showVitals = PlayerVitalsNameSpace::showVitalsOnDisplay;
}

namespace {

// The services block: how the simulated network, ad networks and analytics behave.
void configureServices(frost::World& world, const frost::ServicesSettings& s) {
    // The full settings stay with the world; the lines below pass the simulation parts on to the
    // network, the ad networks and the analytics.
    frost::ServicesConfig::of(world).settings = s;
    // The simulated network takes its web files from the "web" folder beside settings.json under
    // the content root.
    frost::network(world).simulate(s.simulation.network, s.webServer, content(world).root() / "web");
    // The primary and the video network each take their own block, so a scenario can let one
    // behave differently from the other.
    frost::adNetworks(world).primary.simulation = s.simulation.primaryAds;
    frost::adNetworks(world).video.simulation = s.simulation.videoAds;
    frost::analytics(world).simulation = s.simulation.analytics;
}

}  // namespace

// The file is read after registration but before anything from it is applied. A ContentError
// therefore leaves the types registered and this world's settings as they were.
void configureGame(frost::World& world) {
    registerGameTypes();
    const GameSettings settings = readGameSettings(content(world).settings(), content(world).root() / "settings.json");
    // Must come before setPackageIdentifier below, which takes its value from appURL. With no
    // identifier in the file, appURL keeps what it held, which may come from an earlier
    // configureGame call in the same process.
    if (settings.storeIdentifier) Constants::appURL = *settings.storeIdentifier;
    if (settings.display) frost::Display::of(world).configure(*settings.display);
    // Replaces the links as a whole for the process, not just for this world.
    if (settings.links) MainMenuQualityController::links = *settings.links;
    world.application().setPackageIdentifier(Constants::appURL);
    if (settings.services) configureServices(world, *settings.services);
}
