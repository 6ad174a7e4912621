#pragma once
// The trains and rail timers as the story's driver watches them: its report
// gives the level seconds at which the train set off and stopped, and at
// which a rail timer was switched on.

#include "autopilot/level_watch.h"
#include "platform/core/world.h"

namespace frost::app {

// The scene's rails that fail the level when the player walks onto them; null without.
GameObject* deadlyRails(const World& world);

class TrainWatch : public LevelWatch {
public:
    explicit TrainWatch(World& world) : world_(world) {}

    std::string condition(const GameObject& level) const override;
    void begin(const GameObject& level) override;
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
    Seen seen_;
};

}  // namespace frost::app
