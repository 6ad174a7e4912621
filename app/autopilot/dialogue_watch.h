#pragma once
// The dialogue as the story's driver watches it: the panels the dialogue
// spots bring up (the game runs at 0.02 meanwhile), a multi-line canvas and
// the strings read on it, the tutorial's hints, and the cut scene director's
// stages. Its report gives the real and game seconds the panels and
// canvases were up, the tutorial's hints that ran, and the times the stages
// came on.

#include <vector>

#include "autopilot/level_watch.h"
#include "platform/core/world.h"

class TW_MultiStrings_All;

namespace frost::app {

class DialogueWatch : public LevelWatch {
public:
    explicit DialogueWatch(World& world) : world_(world) {}

    std::string condition(const GameObject& level) const override;
    void begin(const GameObject& level) override;
    void observe() override;
    std::string report() override;
    // A dialogue panel is up (it closes by itself): a player reads it where it came up.
    bool panelUp() const;
    // A multi-line canvas is up, to be read through its buttons.
    bool canvasUp() const { return canvas() != nullptr; }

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
        int strings = 0;         // the furthest string shown, from 0
        bool pauseHint = false;  // the tutorial's hint animations have run
        bool itemHint = false;
        int liveStage = -1;
        std::vector<double> stages;  // level seconds at which stages 2 to 4 came on
    };

    TW_MultiStrings_All* canvas() const;

    World& world_;
    Seen seen_;
};

}  // namespace frost::app
