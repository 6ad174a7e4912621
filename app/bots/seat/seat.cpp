/*
 * Turns a bot's wishes into the input a player could give, and the state of the world into
 * sightings a bot can read. Control calls go to the world's Input, or to a Button or Slider found
 * by name. Queries search the world's objects afresh on each call and pass what they find through
 * sightingOf, which gives it a lasting id from the shared known_ table. A caller may keep such an
 * id and hand it to again() later, which looks in that table without another search. Missing
 * objects give an empty answer or a default, so callers need not check that a level is loaded.
 */
#include "bots/seat/seat.h"

#include <algorithm>
#include <unordered_map>

#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "kits/horse_controller.h"
#include "kits/item_pickup.h"
#include "kits/locomotion.h"
#include "kits/melee_enemy_controller.h"
#include "kits/player_controller.h"
#include "kits/player_display.h"
#include "kits/squad_agent.h"
#include "kits/weapons.h"
#include "dialogue/tutorial_text_trigger.h"
#include "economy/hunger_thirst_picker.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/player_pref_level_controllers.h"
#include "world/area_triggers.h"
#include "world/level_triggers.h"
#include "world/train_action_trigger.h"

namespace frost::app::bots {
namespace {

// Where a player's eyes are above their feet.
constexpr float kEyeHeight = 1.6f;

// Null when the registry is missing, its player reference is empty or the player is inactive, so
// each caller tests the result before using it.
GameObject* playerObject(World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    GameObject* p = registry ? registry->player.get() : nullptr;
    return p && p->activeInHierarchy() ? p : nullptr;
}

// A used pickup turns its colliders off.
bool lyingThere(const GameObject& pickup) {
    if (pickup.markedForDestruction() || !pickup.activeInHierarchy()) return false;
    // One enabled collider is enough. An object with no colliders at all counts as not lying
    // there.
    for (const auto& c : pickup.components())
        if (const auto* collider = componentAs<Collider>(*c); collider && collider->enabled()) return true;
    return false;
}

// Walks from the part up through its parents, so the whole counts as within itself and a null part
// is within nothing.
bool within(const GameObject* part, const GameObject& whole) {
    for (; part; part = part->parent())
        if (part == &whole) return true;
    return false;
}

}  // namespace

// The things seen so far, each at the id it was first seen with, so that an
// id names one thing for as long as it lasts.
struct Seat::Known {
    // Entries are only appended, never removed or reordered, because an id is the entry's index
    // plus one.
    std::vector<Ref<GameObject>> things;
    // Where each was last given its id: a driver asks every frame, for
    // every thing in sight, and the story sees thousands.
    std::unordered_map<const GameObject*, std::uint32_t> ids;
};

Seat::Seat(World& world) : world_(world), known_(std::make_unique<Known>()) {}
// Defined here, where Known is complete: the unique_ptr in the header could not delete a type that
// is only declared there.
Seat::~Seat() = default;

// The query methods are const yet this records new things: known_ points at the table, and a const
// Seat does not make the table const. The first thing seen gets id 1 and the second id 2, so 0 is
// never given out.
std::uint32_t Seat::idOf(const GameObject& object) const {
    auto& things = known_->things;
    // An address that a gone thing had is a new thing's.
    auto [at, added] = known_->ids.try_emplace(&object, 0);
    // The test of added must come first: a fresh entry still holds the placeholder 0, and 0 - 1
    // would index far outside the list. For an old entry, the reference stored at that id must
    // still lead to this very object; otherwise a new id is given below.
    if (!added && things[at->second - 1].get() == &object) return at->second;
    things.emplace_back(const_cast<GameObject*>(&object));
    // Taken after the append, so the size is the new entry's index plus one.
    at->second = static_cast<std::uint32_t>(things.size());
    return at->second;
}

Sighting Seat::sightingOf(GameObject& object) const {
    // The first body zone and the first head zone among its parts, in one look.
    std::optional<Vec3> body, head;
    for (const GameObject* part : object.children()) {
        if (body && head) break;
        const auto* zone = part->getComponent<kits::EnemyHitZone>();
        if (zone == nullptr) continue;
        std::optional<Vec3>& kept = zone->isHead ? head : body;
        if (!kept) kept = part->position();
    }
    // The aims fall back in a chain: without a body zone the body is the object's own position,
    // and without a head zone the head is the body. A horse with neither gets the same point three
    // times.
    const Vec3 at = body.value_or(object.position());
    return {idOf(object), object.name(), object.position(), at, head.value_or(at)};
}

void Seat::stick(float horizontal, float vertical) {
    Input& input = Input::of(world_);
    input.setAxis("Horizontal", horizontal);
    input.setAxis("Vertical", vertical);
}

void Seat::press(const std::string& button) { Input::of(world_).press(button); }
void Seat::release(const std::string& button) { Input::of(world_).release(button); }
void Seat::aimAt(Vec3 point) { Input::of(world_).aimAt(point); }

// The pointer is moved first so that the press and the release both land on this pixel.
void Seat::tap(Vec2 pixel) {
    Input& input = Input::of(world_);
    input.movePointer(pixel);
    input.pressPointer();
    input.releasePointer();
}

namespace {
// Several objects may share the name; hidden, inactive or non-interactable ones are passed over,
// and the first that qualifies is taken. pressControl and controlShown both use this, so they
// agree on what counts as shown.
Button* shownControl(World& world, const std::string& name) {
    for (GameObject* o : world.findObjectsNamed(name))
        if (auto* button = o->getComponent<Button>(); button && button->interactable && o->activeInHierarchy())
            return button;
    return nullptr;
}
}  // namespace

bool Seat::pressControl(const std::string& name) {
    Button* button = shownControl(world_, name);
    // False also when the button was found but Press itself reports false.
    return button && button->Press();
}

bool Seat::controlShown(const std::string& name) const { return shownControl(world_, name) != nullptr; }

bool Seat::slide(const std::string& name, float value) {
    for (GameObject* o : world_.findObjectsNamed(name))
        if (auto* slider = o->getComponent<Slider>(); slider && o->activeInHierarchy()) {
            slider->SetValue(value);
            return true;
        }
    return false;
}

std::optional<Sighting> Seat::player() const {
    GameObject* p = playerObject(world_);
    const auto* controller = p ? p->getComponent<kits::PlayerController>() : nullptr;
    if (controller == nullptr || controller->isDead) return std::nullopt;
    return sightingOf(*p);
}

bool Seat::riding() const {
    GameObject* p = playerObject(world_);
    // Needed before the loop: with no player, a horse whose rider is null would compare equal to p
    // and count as ridden.
    if (p == nullptr) return false;
    for (const kits::HorseController* horse : world_.findObjectsOfType<kits::HorseController>())
        if (horse->rider.get() == p) return true;
    return false;
}

Vec3 Seat::cameraAhead() const { return kits::cameraAhead(world_); }

// Each kind of enemy tells its death differently, a flag for squad agents and spent health for
// melee ones. again() repeats both tests, so a new way to die must be added in both places.
std::vector<Sighting> Seat::enemies() const {
    std::vector<Sighting> out;
    for (kits::SquadAgent* agent : world_.findObjectsOfType<kits::SquadAgent>())
        if (!agent->isDead) out.push_back(sightingOf(agent->gameObject()));
    for (kits::MeleeEnemyController* melee : world_.findObjectsOfType<kits::MeleeEnemyController>())
        if (melee->health > 0) out.push_back(sightingOf(melee->gameObject()));
    return out;
}

std::vector<Sighting> Seat::horses() const {
    std::vector<Sighting> out;
    for (kits::HorseController* horse : world_.findObjectsOfType<kits::HorseController>())
        out.push_back(sightingOf(horse->gameObject()));
    return out;
}

std::vector<Sighting> Seat::finalPoints() const {
    std::vector<Sighting> out;
    for (FinalPointAndOtherConditions* point : world_.findObjectsOfType<FinalPointAndOtherConditions>())
        out.push_back(sightingOf(point->gameObject()));
    return out;
}

// Pickers of both types are listed here under the same lyingThere test that foods() and drinks()
// use, which keeps those two lists subsets of this one.
std::vector<Sighting> Seat::pickups() const {
    std::vector<Sighting> out;
    for (kits::ItemPickup* item : world_.findObjectsOfType<kits::ItemPickup>())
        if (lyingThere(item->gameObject())) out.push_back(sightingOf(item->gameObject()));
    for (HungerThirstPicker* picker : world_.findObjectsOfType<HungerThirstPicker>())
        if (lyingThere(picker->gameObject())) out.push_back(sightingOf(picker->gameObject()));
    return out;
}

namespace {
// Shared by foods() and drinks(), which differ only in the picker type that keep accepts. The
// sightings come from the seat itself, so a thing has the same id here as in pickups().
template <typename Keep>
std::vector<Sighting> provisionsOf(World& world, const Seat& seat, Keep keep) {
    std::vector<Sighting> out;
    for (HungerThirstPicker* picker : world.findObjectsOfType<HungerThirstPicker>())
        if (keep(picker->pickerType) && lyingThere(picker->gameObject()))
            out.push_back(seat.sightingOf(picker->gameObject()));
    return out;
}
}  // namespace

std::vector<Sighting> Seat::foods() const {
    return provisionsOf(world_, *this,
                        [](HungerThirstPicker::Type t) { return t == HungerThirstPicker::Type::Hunger; });
}

std::vector<Sighting> Seat::drinks() const {
    return provisionsOf(world_, *this,
                        [](HungerThirstPicker::Type t) { return t == HungerThirstPicker::Type::Thirst; });
}

// Gathers four kinds of component, narrowing the platforms to those that start the train and the
// speakers to multi-line ones that are not final points; both must also react to the Player tag.
// An object carrying two of these components is listed twice under one id.
std::vector<Sighting> Seat::spots() const {
    std::vector<Sighting> out;
    auto add = [&](Component& c) {
        if (c.gameObject().activeInHierarchy()) out.push_back(sightingOf(c.gameObject()));
    };
    for (BombCounter* spot : world_.findObjectsOfType<BombCounter>()) add(*spot);
    for (TrainActionTrigger* platform : world_.findObjectsOfType<TrainActionTrigger>())
        if (platform->trainAction == TrainActionTrigger::TrainAction::StartTrain && platform->tagtoDetect == "Player")
            add(*platform);
    for (TutorialTextTrigger* speaker : world_.findObjectsOfType<TutorialTextTrigger>())
        if (speaker->isMultiLineText && !speaker->isFinalPoint && speaker->tagObject == "Player") add(*speaker);
    for (EnableByTrigger* volume : world_.findObjectsOfType<EnableByTrigger>()) add(*volume);
    return out;
}

// The first active match that is not about to be destroyed wins when several objects share the
// name.
std::optional<Sighting> Seat::named(const std::string& name) const {
    for (GameObject* o : world_.findObjectsNamed(name))
        if (o->activeInHierarchy() && !o->markedForDestruction()) return sightingOf(*o);
    return std::nullopt;
}

std::optional<Sighting> Seat::again(std::uint32_t id) const {
    // Id 0 is what a default Sighting holds and names nothing. With three things known, ids 1 to 3
    // pass, and id 3 reads index 2.
    if (id == 0 || id > known_->things.size()) return std::nullopt;
    GameObject* o = known_->things[id - 1].get();
    // The reference may have gone null since the thing was seen, so that is tested before the
    // object is asked anything. An inactive thing keeps its entry and can be found again under the
    // same id once it is active.
    if (o == nullptr || !o->activeInHierarchy() || o->markedForDestruction()) return std::nullopt;
    if (const auto* agent = o->getComponent<kits::SquadAgent>(); agent && agent->isDead) return std::nullopt;
    if (const auto* melee = o->getComponent<kits::MeleeEnemyController>(); melee && melee->health <= 0)
        return std::nullopt;
    return sightingOf(*o);
}

// Takes the first hit on the line from the eyes to the point. For a point 10 metres away, a hit at
// 9.5 is 0.5 from it and counts as the thing looked at, while a wall hit at 6 is 4 away and blocks
// the view.
bool Seat::inSight(Vec3 point) const {
    GameObject* p = playerObject(world_);
    if (p == nullptr) return false;
    const Vec3 eyes = p->position() + Vec3{0, kEyeHeight, 0};
    const auto hit = Physics::of(world_).linecast(eyes, point, kDefaultRaycastLayers, false, StartInside::Skipped);
    if (!hit) return true;
    const GameObject& struck = hit->collider->gameObject();
    if (within(&struck, *p)) return true;
    // Whatever stands at the point itself is what was looked at.
    return distance(hit->point, point) < 1.0f;
}

std::optional<std::string> Seat::text(const std::string& label) const {
    for (GameObject* o : world_.findObjectsNamed(label))
        if (const auto* l = o->getComponent<TextLabel>(); l && o->activeInHierarchy()) return l->text;
    return std::nullopt;
}

int Seat::roundsLeft() const {
    GameObject* p = playerObject(world_);
    const auto* gun = p ? p->getComponent<kits::PlayerGun>() : nullptr;
    return gun ? gun->RoundsLeft() : 0;
}

namespace {
// The bar is chosen by a pointer to member, so hunger and thirst share one search. The value is
// scaled to its range: 30 on a slider from 0 to 120 gives 0.25. A slider whose range is empty is
// passed over, which also keeps the division from being by zero.
float fullness(World& world, Ref<Slider> kits::PlayerDisplay::*bar) {
    for (const kits::PlayerDisplay* display : world.findObjectsOfType<kits::PlayerDisplay>())
        if (const Slider* slider = (display->*bar).get(); slider && slider->maxValue > slider->minValue)
            return (slider->value - slider->minValue) / (slider->maxValue - slider->minValue);
    return 1;
}
}  // namespace

float Seat::hungerBar() const { return fullness(world_, &kits::PlayerDisplay::hungerSlider); }
float Seat::thirstBar() const { return fullness(world_, &kits::PlayerDisplay::thirstSlider); }

GroundPath Seat::path(Vec3 from, Vec3 to) const {
    navigation::NavPath way = Navigation::of(world_).path(from, to);
    return {std::move(way.corners), way.complete};
}

// The order decides when several conditions hold: the level's own flags come before what stands in
// the scene, and a final point comes before spots. A level with the kills flag set and a final
// point present is therefore a Kills level.
LevelTask Seat::levelTask() const {
    const auto* level = world_.findObjectOfType<LevelController>();
    if (level == nullptr) return LevelTask::None;
    if (level->dependOnCutScene) return LevelTask::CutScene;
    if (level->dependOnZombiesKill) return LevelTask::Kills;
    if (level->dependOnPickups) return LevelTask::Pickups;
    if (!world_.findObjectsOfType<FinalPointAndOtherConditions>().empty()) return LevelTask::FinalPoint;
    if (!spots().empty()) return LevelTask::Spots;
    return LevelTask::None;
}

// Without a level controller this is false, so a scene that has none never reads as a finished
// level.
bool Seat::levelOver() const {
    const auto* level = world_.findObjectOfType<LevelController>();
    return level && level->ended();
}

int Seat::currentLevel() const { return PlayerPrefLevelControllers::GetCurrentLevel(); }
std::string Seat::scene() const { return world_.activeSceneName(); }
std::uint32_t Seat::sceneLoads() const { return world_.sceneLoads(); }
double Seat::gameSeconds() const { return world_.time().time(); }
double Seat::realSeconds() const { return world_.time().unscaledTime(); }

}  // namespace frost::app::bots
