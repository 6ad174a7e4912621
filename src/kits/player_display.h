#pragma once
// Stand-in for the shooter kit's on-screen display of the player: the
// health bar it keeps up itself, and the stamina, hunger and thirst bars; the
// game's hook shows the vitals on the last two.

#include "kits/player_controller.h"
#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace kits {

class PlayerDisplay : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<PlayerController> player;
    frost::Ref<frost::Slider> healthSlider;
    frost::Ref<frost::Slider> staminaSlider;
    frost::Ref<frost::Slider> hungerSlider;
    frost::Ref<frost::Slider> thirstSlider;

    void Start() override;
    // The display's refresh, once a frame.
    void LateUpdate() override;
};

}  // namespace kits
