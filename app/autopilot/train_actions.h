#pragma once
// The story autopilot with the trains and rail timers: it boards at the
// volume that starts the train and waits for the train to reach its depot;
// asked to die on such a level, it walks onto the rails. Its report gives
// the level seconds at which the train set off and stopped, and at which a
// rail timer was switched on.

#include <cstdint>

#include "autopilot/level_mechanics.h"
#include "platform/base/random.h"
#include "platform/core/world.h"
#include "autopilot/player_actions.h"

namespace frost::app {

class TrainActions : public LevelMechanics {
public:
    TrainActions(World& world, PlayerActions& actions, std::uint64_t seed);

    std::string condition(const GameObject& level) const override;
    void plan(GameObject& level, std::deque<Goal>& goals) override;
    Goal death(std::string& how) override;
    void observe() override;
    std::string report() override;

private:
    struct Seen {
        double startedAt = 0;
        double setOff = -1;
        double stopped = -1;
        double timerOn = -1;
        float timerSeconds = 0;
    };

    World& world_;
    PlayerActions& actions_;
    Random random_;
    Seen seen_;
};

}  // namespace frost::app
