#pragma once
// The story autopilot with grenades: on a kill level the player throws two
// at the first enemies, with the HUD's grenade button, as a player does; the
// report shows the grenade label counting them down. The free-play tour
// throws with the same button.

#include <string>

#include "autopilot/level_mechanics.h"
#include "platform/core/world.h"

namespace frost::app {

// Touches the HUD's grenade button: its virtual button goes down, and the
// player throws in the next frame. False when the scene has no such button.
bool pressGrenadeButton(World& world);
// What the HUD's grenade label shows; "none" without one.
std::string grenadeLabel(World& world);

class GrenadeActions : public LevelMechanics {
public:
    explicit GrenadeActions(World& world) : world_(world) {}

    std::string condition(const GameObject& /*level*/) const override { return {}; }
    void plan(GameObject& level, std::deque<Goal>& goals) override;
    void observe() override;
    std::string report() override;

    static constexpr int kThrows = 2;

private:
    World& world_;
    std::string before_;  // the label before the first throw
    std::string shown_;   // the label as last seen in the level
    int throws_ = 0;
};

}  // namespace frost::app
