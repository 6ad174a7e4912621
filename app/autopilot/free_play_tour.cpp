/*
 * Shows off the free-play scene's features one after another and writes a line of readings for
 * each. Every stop finds its objects by name or type, walks or presses as a player would, lets
 * some game time pass and then prints what changed. A stop whose objects are missing is skipped,
 * while a walk that fails throws GaveUp and ends the tour. The stops share one player, so each
 * begins where the last one left it.
 */
#include "autopilot/free_play_tour.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "cameras/camera_follow.h"
#include "flow/game_play_hud.h"
#include "autopilot/bot_walk.h"
#include "autopilot/grenade_watch.h"
#include "kits/player_controller.h"
#include "platform/display/display.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/text_mesh.h"
#include "world/fx.h"
#include "world/path_selector.h"
#include "world/percent_path_mover.h"

namespace frost::app {
namespace {
// Rounds to the given number of decimals: 2.345 with 1 gives "2.3".
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

void FreePlayTour::play(double gameSeconds) {
    until([] { return false; }, gameSeconds);
}

// Gives the game seconds that passed before the condition held, 0 if it held at once, and -1 when
// the limit ran out. Callers that print a time must tell -1 apart from a real one.
double FreePlayTour::until(const std::function<bool()>& done, double gameSeconds) {
    const double from = world_.time().time();
    while (!done()) {
        if (world_.time().time() - from > gameSeconds) return -1;
        pacer_.step();
    }
    return world_.time().time() - from;
}

// Takes the first object of that name. A missing one is reported here, so callers only have to
// return on null.
GameObject* FreePlayTour::find(const std::string& name, const char* sight) {
    const auto found = world_.findObjectsNamed(name);
    if (found.empty()) out_ << sight << ": the scene has no " << name << "\n";
    return found.empty() ? nullptr : found.front();
}

// Near enough to walk into a volume or over a pickup there.
constexpr float kWithin = 0.3f;
// The walk to the horse may end this far from it, much further off than the walks to volumes and
// pickups.
constexpr float kMountingDistance = 2.5f;

void FreePlayTour::walkTo(const GameObject& there, float arrival) {
    // The time limit is left at walkTo's default, and the object's name goes into the message if
    // the bot gets stuck.
    app::walkTo(pacer_, seat_, bot_, there.position(), arrival, "free play", there.name());
}

// Holds the button for exactly one frame. Released without the step, it would never be down while
// the game runs.
void FreePlayTour::touch(const std::string& button) {
    seat_.press(button);
    pacer_.step();
    seat_.release(button);
}

// The order matters in places: the companion is looked at after the rig's walk has given it
// someone to follow, and the ambience comes last, when the wagon and the horse have had the whole
// tour to move and sound.
void FreePlayTour::run() {
    play(1.1);  // the grenade label takes the player's count again one second in
    grenades();
    followRig();
    companion();
    campfire();
    gunCameras();
    effectShowcase();
    chipBoard();
    routes();
    ambience();
}

void FreePlayTour::grenades() {
    // Copied as text now, because the throws and the crate change the label afterwards.
    const std::string atStart = grenadeLabel(world_);
    for (int i = 0; i < GrenadeWatch::kThrows; ++i) {
        touch(grenadeButton(world_));
        // Half a second passes after each throw before the next press or reading.
        play(0.5);
    }
    const std::string thrown = grenadeLabel(world_);
    const auto* thrower = view_.controller();
    // Read before the walk to the crate, as the pickup changes the same count.
    const int carried = thrower ? thrower->throwableCount : 0;
    GameObject* crate = find("Dynamite Crate", "grenades");
    if (crate == nullptr) return;
    walkTo(*crate, kWithin);
    play(0.2);
    out_ << "grenades: the label showed " << atStart << "; two throws left " << thrown << " (" << carried
         << " carried); the crate of 2 made it " << grenadeLabel(world_) << " ("
         << (thrower ? thrower->throwableCount : 0) << " carried)\n";
}

// The wall stands 2 m behind the rig's base when the player is on its spot.
void FreePlayTour::followRig() {
    GameObject* spot = find("Wall Spot", "follow rig");
    GameObject* camera = find("Rig Camera", "follow rig");
    auto* rig = world_.findObjectOfType<CameraFollow>();
    if (!spot || !camera || !rig) return;
    // Much closer than the other walks, because the distance to the wall, and so the camera
    // reading, depends on standing right on the spot.
    walkTo(*spot, 0.02f);
    // The base comes from wherever the player was, at 120 m a second.
    const double arrived = until(
        [&] { return rig->CameraFollowObj && rig->gameObject().position() == rig->CameraFollowObj->position(); }, 30);
    // The stick that walked the player here turned and tilted the rig as it
    // went; it is set back level and facing north, as the scene starts it,
    // so that its camera looks back at the wall.
    rig->rotY = 0;
    rig->rotX = 0;
    // Gives the camera a second to settle against the wall after the rig was turned.
    play(1);
    // The length of the local position is the camera's distance from its parent, so a smaller
    // number means it was pulled in.
    const float pulledIn = camera->localPosition().length();
    GameObject* pad = find("Touch Pad Camera", "follow rig");
    const float padBefore = pad ? pad->rotation().toEuler().y : 0;
    seat_.stick(1, 0);
    play(1);
    seat_.stick(0, 0);
    // Kept now, at the end of the turn. The camera's distance is read again only after the 1.5 s
    // below, when it has had time to ease out.
    const float yaw = rig->rotY;
    // Adding 360 before the remainder keeps a turn across north positive: from 350 to 20 degrees
    // gives 20 - 350 + 360 = 30. A turn from 10 to 50 gives 400, which comes back to 40.
    const float padTurn = pad ? std::fmod(pad->rotation().toEuler().y - padBefore + 360, 360.0f) : 0;
    play(1.5);
    out_ << "follow rig: its base came to the player in " << fixed(arrived, 1)
         << " s; the wall pulled its camera in to " << fixed(pulledIn, 2)
         << " m; a second of full right stick turned it to a yaw of " << fixed(yaw, 0)
         << " degrees, and its camera eased back out to " << fixed(camera->localPosition().length(), 2) << " m\n";
    if (pad) out_ << "touch-pad camera: the same second turned it " << fixed(padTurn, 0) << " degrees\n";
}

void FreePlayTour::companion() {
    GameObject* lion = find("Lion", "companion");
    GameObject* player = view_.player();
    if (!lion || !player) return;
    // Time for the lion to catch up, as the player has only just stopped moving.
    play(2);
    out_ << "companion: the lion has followed to " << fixed(distance(lion->position(), player->position()), 1)
         << " m of the player\n";
}

void FreePlayTour::campfire() {
    GameObject* fire = find("Campfire", "campfire");
    GameObject* sparksObject = find("Campfire Sparks", "campfire");
    auto* sparks = sparksObject ? sparksObject->getComponent<ParticleSystem>() : nullptr;
    if (!fire || !sparks) return;
    walkTo(*fire, kWithin);
    // Lets the game notice the player inside the volume before the key goes down.
    play(0.1);
    touch("Space");
    // Read right after the key's frame, since short sparks could be over by the time the line is
    // written.
    const bool playing = sparks->isPlaying;
    play(0.1);
    out_ << "campfire: Space in its volume " << (playing ? "played" : "did not play") << " the sparks ("
         << sparks->playCount << (sparks->playCount == 1 ? " play" : " plays") << ")\n";
}

void FreePlayTour::gunCameras() {
    GameObject* shooting = find("Shooting Camera", "gun cameras");
    GameObject* simple = find("Simple Camera", "gun cameras");
    if (!shooting || !simple) return;
    // An odd number of presses, so a button that swaps two cameras leaves them the other way round
    // than at the start. No frame is stepped between the presses.
    for (int i = 0; i < 3; ++i) seat_.pressControl("Gun Camera Button");
    out_ << "gun cameras: three presses left the shooting camera " << (shooting->activeSelf() ? "on" : "off")
         << " and the simple camera " << (simple->activeSelf() ? "on" : "off") << "\n";
}

// Six taps on the showcase's "Next" button, near the screen's top-left corner.
void FreePlayTour::effectShowcase() {
    auto* showcase = world_.findObjectOfType<FX>();
    if (showcase == nullptr) return;
    // Names every effect that is on, so two showing at once would both appear in the line.
    auto shown = [&] {
        std::string names;
        for (const Ref<GameObject>& effect : showcase->fx)
            if (effect && effect->activeSelf()) names += (names.empty() ? "" : ", ") + effect->name();
        return names;
    };
    const std::string first = shown();
    // The button's place is measured from the top of the screen and a tap's from the bottom, hence
    // the subtraction. At a height of 720, a button at y 50 is tapped at 720 - 50 - 10 = 660, 10
    // pixels inside its corner both ways.
    const float top = static_cast<float>(Display::of(world_).renderSize().height);
    std::string sixth;
    for (int press = 1; press <= FX::kEffects; ++press) {
        seat_.tap({FX::kNextButton.x + 10, top - FX::kNextButton.y - 10});
        pacer_.step();
        // Kept one press before the last, because the final press should bring the first effect
        // back and the line shows both.
        if (press == FX::kEffects - 1) sixth = shown();
    }
    out_ << "effect showcase: " << first << " at first, " << sixth << " after five presses of Next, " << shown()
         << " again after the sixth\n";
}

// How far south of the chip board the player stands to drop the chips, metres.
constexpr float kChipBoardStand = 4;

// A chip dropped on the board over each of two slots, by touching the screen
// where the board shows above them.
void FreePlayTour::chipBoard() {
    GameObject* board = find("Chip Board", "chip board");
    GameObject* scoreObject = find("Chip Score", "chip board");
    const Camera* camera = Camera::main(world_);
    auto* score = scoreObject ? scoreObject->getComponent<TextMesh>() : nullptr;
    if (!board || !score || !camera) return;
    // The camera follows behind the player: the player stands before the
    // board, facing it, so that the board shows ahead of the camera.
    const Vec3 before = board->position() + Vec3{0, 0, -kChipBoardStand};
    // Calls the free function directly, since the goal is a bare point on the ground in front of
    // the board and not an object.
    app::walkTo(pacer_, seat_, bot_, {before.x, 0, before.z}, kWithin, "free play", "the chip board");
    for (const char* slot : {"50", "100"}) {
        GameObject* under = find(slot, "chip board");
        if (under == nullptr) return;
        // One metre above the board's centre and in line with the slot, so that the chip falls
        // from over it.
        const Vec3 over{under->position().x, board->position().y + 1, board->position().z};
        // Worked out afresh for each slot, as the camera may have moved in the frame between the
        // taps.
        const Vec3 shown = camera->WorldToScreenPoint(over);
        seat_.tap({shown.x, shown.y});
        pacer_.step();
    }
    // The chips need time to fall before the score is read.
    play(2);
    out_ << "chip board: chips dropped over the 50 and the 100; the score shows " << score->text << "\n";
}

void FreePlayTour::routes() {
    auto* selector = world_.findObjectOfType<PathSelector>();
    const auto* hud = world_.findObjectOfType<GamePlayHud>();
    GameObject* horse = find("Horse", "routes");
    // Routes 0 and 1 are both indexed below, so a shorter list ends the stop here.
    if (!selector || !hud || !horse || selector->path.size() < 2) return;
    // An empty entry counts as a route that is not showing.
    auto shown = [&](std::size_t route) { return selector->path[route] && selector->path[route]->activeSelf(); };
    const char* first = shown(0) ? "walking" : shown(1) ? "riding" : "no";
    walkTo(*horse, kMountingDistance);
    seat_.pressControl("MountButton");
    // Allows one second more than the selector's own check time, so a change made at its next
    // check is still caught. A result of -1 is written as "never showed".
    const double toRiding = until([&] { return shown(1) && !shown(0); }, PathSelector::kCheckSeconds + 1);
    // The same button gets the player off again, and the wait then looks for the opposite pair of
    // routes.
    seat_.pressControl("MountButton");
    const double toWalking = until([&] { return shown(0) && !shown(1); }, PathSelector::kCheckSeconds + 1);
    out_ << "routes: the " << first << " route showed; mounted, the riding route "
         << (toRiding >= 0 ? "showed " + fixed(toRiding, 1) + " s later" : std::string("never showed"))
         << "; on foot again, the walking route "
         << (toWalking >= 0 ? "showed " + fixed(toWalking, 1) + " s later" : std::string("never showed"))
         << (hud->isHorseMounted ? " (still mounted)" : "") << "\n";
}

void FreePlayTour::ambience() {
    const auto* wagon = world_.findObjectOfType<PercentPathMover>();
    GameObject* voice = find("Horse Voice", "ambience");
    const auto* sound = voice ? voice->getComponent<AudioSource>() : nullptr;
    if (!wagon || !sound) return;
    // The share is capped at 1, so a wagon at 1.02 reads 100% and one at 0.42 reads 42%.
    out_ << "ambience: the wagon is " << fixed(std::min(wagon->currentPathPercent, 1.0f) * 100, 0)
         << "% along its road; the horse has snorted " << sound->playCount
         << (sound->playCount == 1 ? " time" : " times") << "\n";
}

}  // namespace frost::app
