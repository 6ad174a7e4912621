#pragma once
// The bots' seat at the game, and the one header of the game a bot may
// include (cmake/layers.cmake holds app/bots to it). Through it a bot does
// what a player does with the phone in hand: holds the stick's axes,
// presses virtual buttons and keys, rests the aim on a point, taps the
// screen, presses the HUD's and menus' controls that are shown and
// interactable; and it sees what a player sees: where the visible things of
// the scene stand, the HUD's texts, the ground ahead. It writes no field,
// sets no position and calls no script's operation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace frost {
class World;
class GameObject;
}  // namespace frost

namespace frost::app::bots {

// A thing in sight: which it is (the same for as long as it lasts), its
// name and where it stands.
struct Sighting {
    std::uint32_t id = 0;
    std::string name;
    Vec3 position;
    Vec3 body;  // where a shot at it goes: an enemy's body, else its feet
    Vec3 head;  // where a head shot goes: an enemy's head, else its body
};

// What a level asks of the player, as its start tells them.
// A level of spots sends the player to its marked places (a speaker's
// porch, the train's platform, a powder shed) and then lets the level play out.
enum class LevelTask { FinalPoint, Kills, Pickups, Spots, CutScene, None };

struct GroundPath {
    std::vector<Vec3> corners;  // from where one stands to the goal; empty when there is no way
    bool complete = false;      // it reaches the goal, not only the nearest point to it
};

class Seat {
public:
    explicit Seat(World& world);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The player's controls.
    void stick(float horizontal, float vertical);
    void press(const std::string& button);
    void release(const std::string& button);
    void aimAt(Vec3 point);
    void tap(Vec2 pixel);
    // Presses the HUD's or a menu's button of that name; false when there is
    // none, or it is hidden or not interactable.
    bool pressControl(const std::string& name);
    bool controlShown(const std::string& name) const;
    // Drags the shown slider of that name to `value` (its range holds it);
    // false when there is none shown.
    bool slide(const std::string& name, float value);

    // What the player sees.
    std::optional<Sighting> player() const;  // none without a living player
    bool riding() const;
    // Ahead of the main camera on the ground: the way the stick's Vertical walks.
    Vec3 cameraAhead() const;
    std::vector<Sighting> enemies() const;      // the living ones
    std::vector<Sighting> horses() const;
    std::vector<Sighting> finalPoints() const;  // where the level's destination markers stand
    std::vector<Sighting> pickups() const;      // what lies about to be collected
    std::vector<Sighting> foods() const;        // the pickups among them that feed
    std::vector<Sighting> drinks() const;       // and that quench
    // The places the level marks for the player to step into: bomb spots,
    // the train's boarding platform, where someone waits to speak, a volume
    // that sets something off. Each stays marked after it is stepped into.
    std::vector<Sighting> spots() const;
    std::optional<Sighting> named(const std::string& name) const;  // a shown object of that name
    std::optional<Sighting> again(std::uint32_t id) const;         // the thing seen before, while it is shown
    // Whether nothing solid stands between the player's eyes and `point`.
    bool inSight(Vec3 point) const;
    std::optional<std::string> text(const std::string& label) const;
    int roundsLeft() const;  // as the gun's counter shows them
    // The display's hunger and thirst bars, from 0 (empty) to 1 (full); 1 without a display.
    float hungerBar() const;
    float thirstBar() const;
    // The walkable way from `from` to `to`.
    GroundPath path(Vec3 from, Vec3 to) const;

    // What the game shows of its progress.
    LevelTask levelTask() const;
    bool levelOver() const;
    int currentLevel() const;  // from 0, as the menu's cards count
    std::string scene() const;
    std::uint32_t sceneLoads() const;
    double gameSeconds() const;
    double realSeconds() const;  // unscaled by the time scale

    // The thing a driver names (a scenario's target), as a sighting.
    Sighting sightingOf(GameObject& object) const;

private:
    std::uint32_t idOf(const GameObject& object) const;

    World& world_;
    struct Known;
    std::unique_ptr<Known> known_;  // the things seen, by id
};

}  // namespace frost::app::bots
