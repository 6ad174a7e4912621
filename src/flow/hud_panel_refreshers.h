#pragma once
// Scripts on the HUD's panels that refresh what the panel shows each time it
// is shown: the pause menu's statistics, and the settings panel's
// sensitivity sliders. Each finds the scene's HUD when its reference is
// empty at that moment.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class GamePlayHud;

class PauseMenuStatsRefresher : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<GamePlayHud> gamePlayHud;

    void Start() override;
    void OnEnable() override;
};

class SettingsPanelRefresher : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void OnEnable() override;

private:
    frost::Ref<GamePlayHud> gamePlayHud;
};
