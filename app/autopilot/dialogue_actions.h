#pragma once
// The story autopilot with the dialogue: it walks into the dialogue spots and
// waits for their panels to close (the game runs at 0.02 meanwhile), reads a
// multi-line canvas string by string with its buttons and ends or closes it,
// stands in a tutorial volume until both hints have come, and watches the
// cut scene director's stages. Its report gives the real and game seconds
// the panels and canvases were up, the tutorial's hints that ran, and the
// times the stages came on.

#include <cstdint>
#include <vector>

#include "autopilot/level_mechanics.h"
#include "platform/base/random.h"
#include "platform/core/world.h"
#include "autopilot/player_actions.h"

class TW_MultiStrings_All;
class TutorialTextTrigger;
class Trainer;

namespace frost::app {

class DialogueActions : public LevelMechanics {
public:
    DialogueActions(World& world, PlayerActions& actions, std::uint64_t seed);

    std::string condition(const GameObject& level) const override;
    void plan(GameObject& level, std::deque<Goal>& goals) override;
    bool holdsThePlayer() const override;
    void observe() override;
    std::string report() override;

private:
    // Time spent with something up, in both clocks.
    struct Spell {
        int times = 0;
        bool up = false;
        double realSeconds = 0;
        double gameSeconds = 0;
        void note(bool nowUp, const Time& time);
    };
    struct Seen {
        double startedAt = 0;
        Spell panels;
        Spell canvases;
        int strings = 0;
        bool pauseHint = false;  // the tutorial's hint animations have run
        bool itemHint = false;
        int liveStage = -1;
        std::vector<double> stages;  // level seconds at which stages 2 to 4 came on
    };

    Goal walkInto(const TutorialTextTrigger& spot);
    Goal waitForThePanels();
    Goal readCanvas();
    Goal standIn(const Trainer& lesson);
    bool panelUp() const;
    TW_MultiStrings_All* canvas() const;

    World& world_;
    PlayerActions& actions_;
    Random random_;
    Seen seen_;
};

}  // namespace frost::app
