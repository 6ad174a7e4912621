#pragma once
// A bot that plays as a player would, through its seat alone: it walks to a
// place over the ground (and rides the horse there when one stands near and
// the way is long), fights an enemy by standing where it sees it, aiming and
// firing, and plays a level to its end by what the level asks: its final
// point reached, its enemies killed, its pickups walked over, its marked
// spots stepped into; on the way it reads the dialogues that come up, and
// eats and drinks what lies about or the shop sells when its bars run low.
// The driver runs the game's frames and asks the bot for each frame's
// decisions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bots/seat/seat.h"
#include "bots/steering.h"

namespace frost::app::bots {

enum class Progress { Going, Done, Failed };

class Bot {
public:
    explicit Bot(Seat& seat) : seat_(seat), steering_(seat) {}

    // Done once the player stands within `arrival` metres of the goal on the ground.
    void goTo(Vec3 goal, float arrival = 0.75f);
    void kill(const Sighting& enemy);
    void win();

    // The decisions of one frame, taken before it runs.
    Progress tick();
    // For a driver between goals of its own (win() does it by itself): the
    // vitals seen to as a player does; true while that takes the frame.
    bool upkeep();
    // Why the task failed, or where the bot stands while it still goes:
    // its position, its goal and its last path.
    std::string account() const;

    float walked() const { return walked_; }
    float ridden() const { return ridden_; }

private:
    enum class Task { None, GoTo, Kill, Win };

    Progress goToward(Vec3 goal, float arrival);
    Progress fight(const Sighting& enemy);
    Progress buyRounds(const Sighting& enemy);
    Progress playLevel();
    Progress walkOver(std::vector<Sighting> things, float arrival);
    bool seeToVitals();
    bool readDialogue();
    bool stepped(const Sighting& thing) const;
    void measure();

    Seat& seat_;
    Steering steering_;
    Task task_ = Task::None;
    Vec3 goal_;
    float arrival_ = 0.75f;
    std::uint32_t enemy_ = 0;
    int level_ = -1;
    std::uint32_t loads_ = 0;
    double nextShotAt_ = 0;
    bool horseRefused_ = false;
    std::vector<std::uint32_t> stepped_;  // the spots stepped into
    double nextProvisionAt_ = 0;          // no second purchase before then
    // The dialogue on screen: its text as last seen, since when it has not
    // changed, and the texts read.
    std::string shownText_;
    double shownSince_ = 0;
    std::vector<std::string> read_;
    std::string failure_;
    std::optional<Vec3> lastAt_;
    float walked_ = 0, ridden_ = 0;
};

}  // namespace frost::app::bots
