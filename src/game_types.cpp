#include "game_types.h"

#include "dialogue/typewritter_effect_new.h"
#include "flow/carraige_items_selector.h"
#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "flow/player_positions_free_mode.h"
#include "flow/player_references.h"
#include "kits/kit_types.h"
#include "platform/platform_types.h"
#include "platform/type_info.h"
#include "progress/save_scene_manager.h"
#include "services/ads_calling_manager.h"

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
}
