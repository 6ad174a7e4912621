#pragma once
// The grenades as the story's driver sees them: on a kill level the player
// throws two at the first enemies with the HUD's grenade button, and the
// level's line shows the grenade label counting them down. The free-play
// tour throws with the same button.

#include <string>

#include "autopilot/level_watch.h"
#include "platform/core/world.h"

namespace frost::app {

// The virtual button that the HUD's grenade button holds while touched;
// empty when the scene shows none.
std::string grenadeButton(World& world);
// What the HUD's grenade label shows; "none" without one.
std::string grenadeLabel(World& world);

class GrenadeWatch : public LevelWatch {
public:
    explicit GrenadeWatch(World& world) : world_(world) {}

    std::string condition(const GameObject& /*level*/) const override { return {}; }
    void begin(const GameObject& level) override;
    void observe() override;
    std::string report() override;
    // Whether the level's throws are still to come.
    bool throwing() const { return throwing_ && throws_ < kThrows; }
    // Just before the driver touches the button.
    void thrown();

    static constexpr int kThrows = 2;

private:
    World& world_;
    bool throwing_ = false;  // a kill level
    std::string before_;     // the label before the first throw
    std::string shown_;      // the label as last seen in the level
    int throws_ = 0;
};

}  // namespace frost::app
