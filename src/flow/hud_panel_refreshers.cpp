/*
 * Enabling either panel makes the HUD rewrite the values it shows; the panels themselves hold
 * nothing but a reference to that HUD.
 */
#include "flow/hud_panel_refreshers.h"

#include "flow/game_play_hud.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
// The reference, found again in the scene when it is empty.
GamePlayHud* hudOf(frost::Component& panel, frost::Ref<GamePlayHud>& hud) {
    // The reference is passed in by the panel and filled in place, so a HUD found once is reused
    // the next time the panel is enabled.
    if (!hud) hud = panel.world().findObjectOfType<GamePlayHud>();
    if (!hud)
        panel.world().log().warning(panel.type().name() + " on " + panel.gameObject().name() +
                                    ": the scene has no GamePlayHud; nothing is refreshed");
    return hud.get();
}
}  // namespace

const TypeInfo& PauseMenuStatsRefresher::typeInfo() {
    static const TypeInfo type = TypeBuilder<PauseMenuStatsRefresher>("PauseMenuStatsRefresher")
                                     .field("gamePlayHud", &PauseMenuStatsRefresher::gamePlayHud)
                                     .build();
    return type;
}

// Replaces even an assigned reference. OnEnable does not depend on this having run, as hudOf
// searches by itself.
void PauseMenuStatsRefresher::Start() { gamePlayHud = world().findObjectOfType<GamePlayHud>(); }

void PauseMenuStatsRefresher::OnEnable() {
    // This also brings up the big banner, through OnPauseMenuKillsUpdate.
    if (GamePlayHud* hud = hudOf(*this, gamePlayHud)) hud->OnPauseMenuKillsUpdate();
}

const TypeInfo& SettingsPanelRefresher::typeInfo() {
    static const TypeInfo type = TypeBuilder<SettingsPanelRefresher>("SettingsPanelRefresher")
                                     .privateField("gamePlayHud", &SettingsPanelRefresher::gamePlayHud)
                                     .build();
    return type;
}

void SettingsPanelRefresher::OnEnable() {
    if (GamePlayHud* hud = hudOf(*this, gamePlayHud)) hud->SettingsPanelUpdate();
}
