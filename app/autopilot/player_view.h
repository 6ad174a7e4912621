#pragma once
// The player as the drivers' reports and serve's answers read them: the
// player's object and the parts that tell its state. Read only: the drivers
// play through the bots' seat.

#include "platform/core/world.h"

namespace kits {
class PlayerController;
class InventoryManager;
}  // namespace kits
namespace PlayerVitalsNameSpace {
class PlayerVitals;
}

namespace frost::app {

class PlayerView {
public:
    explicit PlayerView(World& world) : world_(world) {}

    GameObject* player() const;
    kits::PlayerController* controller() const;
    kits::InventoryManager* inventory() const;
    PlayerVitalsNameSpace::PlayerVitals* vitals() const;

private:
    World& world_;
};

}  // namespace frost::app
