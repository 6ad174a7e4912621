#pragma once
// Stand-in for the shooter kit's throwable pickup (a crate of dynamite):
// when the player walks into it, its throwables go to the player's throw
// component if they fit under its maximum, the collect event is raised and
// the pickup is gone; if they do not fit, the full event is raised and it
// stays. Changed for this game: a pickup without a throw component takes
// the player's from the game (through the kit's hooks), and its
// IncreaseGernadeCount, bound to the collect event, counts the game's
// grenade label up by its amount.

#include <string>

#include "kits/player_controller.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace kits {

class ThrowablePickup : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    int amount = 1;
    frost::Ref<PlayerController> throwManager;
    std::string collectorTag = "Player";
    frost::Event onCollect;
    frost::Event onFull;

    void OnTriggerEnter(frost::Collider& other) override;
    void IncreaseGernadeCount();

private:
    bool collected_ = false;
};

}  // namespace kits
