/*
 * Small scene components that react to where things are. DistanceIdentifier works every frame,
 * measuring the distance to the player for a label or a shrinking marker; the trigger components
 * act when a collider enters, stays or leaves, and all but Respawn first check for the player's
 * tag. BreakBottle waits to be called. They share no state with each other, but SlowMotion changes
 * the time scale of the whole world.
 */
#include "world/area_triggers.h"

#include <cmath>

#include "flow/player_references.h"
#include "platform/scene/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/data/type_builder.h"
#include "platform/ui/animator.h"
#include "platform/core/world.h"

using frost::GameObject;
using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
bool isPlayer(const frost::Collider& c) { return c.gameObject().tag() == "Player"; }
constexpr float kMarkerFullSizeMetres = 40;

// Whole metres between two points, rounded down, shown as "N m".
float showMetres(frost::TextLabel* label, frost::Vec3 a, frost::Vec3 b) {
    const float metres = std::floor(frost::distance(a, b));
    frost::setText(label, std::to_string(static_cast<long long>(metres)) + " m");
    return metres;
}
constexpr float kNormalFixedStep = 0.02f;

// The marker scales its own object down to nothing as the player comes in: a
// trigger on that object would shrink faster than the player closes on it
// and never be reached.
void MarkerKeepsClearOfTriggers(const DistanceIdentifier& marker, frost::ReadContext& context) {
    // Only a marker with DestinationPoint set scales its object; the plain label may sit beside a
    // trigger.
    if (!marker.DestinationPoint) return;
    for (const auto& component : marker.gameObject().components())
        if (const auto* collider = frost::componentAs<frost::Collider>(*component); collider && collider->isTrigger)
            context.failWith("the destination marker shares \"" + marker.gameObject().path() + "\" with a trigger " +
                             collider->type().name() + ", which its shrinking over the last " +
                             std::to_string(static_cast<int>(kMarkerFullSizeMetres)) +
                             " m would make unreachable; put the marker (with its text label) on a child object");
}
}  // namespace

const TypeInfo& DistanceIdentifier::typeInfo() {
    static const TypeInfo type = TypeBuilder<DistanceIdentifier>("DistanceIdentifier")
                                     .field("targetTransform", &DistanceIdentifier::targetTransform)
                                     .field("destinationPointTransform", &DistanceIdentifier::destinationPointTransform)
                                     .field("DestinationPoint", &DistanceIdentifier::DestinationPoint)
                                     .check(MarkerKeepsClearOfTriggers)
                                     .build();
    return type;
}

void DistanceIdentifier::FindTarget() {
    // With no registry in the scene the old target stays; with one, its player is taken even when
    // empty, and Update asks again on the next frame.
    if (auto* registry = world().findObjectOfType<PlayerReferences>()) targetTransform = registry->player;
}

void DistanceIdentifier::Start() { FindTarget(); }

void DistanceIdentifier::Update() {
    if (!targetTransform) FindTarget();
    auto* label = getComponent<frost::TextLabel>();
    // Two modes: with DestinationPoint set, the distance runs from this object, which is also
    // scaled; otherwise it runs from a separate destination and only the text changes.
    if (DestinationPoint) {
        GameObject* target = targetTransform.get();
        if (target == nullptr) {
            // Without a player there is no distance to show, so the marker is scaled away until
            // one is found.
            gameObject().setLocalScale({0, 0, 0});
            return;
        }
        const float metres = showMetres(label, gameObject().position(), target->position());
        // metres is already rounded down, so the size moves in whole-metre steps: 40.7 m counts as
        // 40 and gives full size, 10 m gives 0.25, and below 1 m the marker vanishes.
        const float size = metres <= kMarkerFullSizeMetres ? metres / kMarkerFullSizeMetres : 1.0f;
        gameObject().setLocalScale({size, size, size});
        return;
    }
    // The search by tag repeats each frame until it finds an object, so a destination that appears
    // later is picked up.
    if (!destinationPointTransform) destinationPointTransform = world().findWithTag("DestinationPoint");
    GameObject* target = targetTransform.get();
    GameObject* destination = destinationPointTransform.get();
    // If either end is missing, the label keeps its last text.
    if (target && destination) showMetres(label, destination->position(), target->position());
}

const TypeInfo& EnableByTrigger::typeInfo() {
    static const TypeInfo type = TypeBuilder<EnableByTrigger>("EnableByTrigger")
                                     .field("objectToActive", &EnableByTrigger::objectToActive)
                                     .operation("offSphareCollider", &EnableByTrigger::offSphareCollider)
                                     .build();
    return type;
}

void EnableByTrigger::OnTriggerEnter(frost::Collider& other) {
    if (!isPlayer(other)) return;
    frost::setActive(objectToActive.get(), true);
    startSequence(offSphareCollider());
}

frost::Sequence EnableByTrigger::offSphareCollider() {
    co_await frost::WaitForSeconds(0.6f);
    // The 0.6 second wait leaves the sphere working for a moment after the player enters.
    // Afterwards it no longer reports entries, while objectToActive stays on; a collider of
    // another shape is not switched off.
    if (auto* sphere = getComponent<frost::SphereCollider>()) sphere->setEnabled(false);
}

const TypeInfo& SlowMotion::typeInfo() {
    static const TypeInfo type = TypeBuilder<SlowMotion>("SlowMotion")
                                     .field("slowMo", &SlowMotion::slowMo, frost::Range{0, 100})
                                     .field("normTime", &SlowMotion::normTime, frost::Range{0, 100})
                                     .field("doSlowMo", &SlowMotion::doSlowMo)
                                     .field("textUI", &SlowMotion::textUI)
                                     .build();
    return type;
}

void SlowMotion::Apply(float scale, bool slow) {
    frost::Time& time = world().time();
    time.setTimeScale(scale);
    // The physics step shrinks with the scale, so the number of steps per real second stays the
    // same: a scale of 0.2 gives 0.2 * 0.02 = 0.004.
    time.setFixedDeltaTime(time.timeScale() * kNormalFixedStep);
    // The label shows the scale without decimals, rounded half away from zero.
    frost::setText(textUI.get(), std::to_string(static_cast<long long>(std::round(time.timeScale()))));
    doSlowMo = slow;
}

void SlowMotion::OnTriggerStay(frost::Collider& other) {
    // Applied again on each stay callback, so a time scale set elsewhere is overwritten while the
    // player is inside.
    if (isPlayer(other)) Apply(slowMo, true);
}

void SlowMotion::OnTriggerExit(frost::Collider& other) {
    // Leaving sets normTime, not the scale that was in force before the player entered.
    if (isPlayer(other)) Apply(normTime, false);
}

const TypeInfo& OpenCloseBOx::typeInfo() {
    static const TypeInfo type = TypeBuilder<OpenCloseBOx>("OpenCloseBOx").build();
    return type;
}

void OpenCloseBOx::Toggle(const frost::Collider& other) {
    if (!isPlayer(other)) return;
    // Entering and leaving fire the same trigger, so the animator's current state decides which
    // way the box goes. An object without an animator is left alone.
    if (auto* animator = getComponent<frost::Animator>()) animator->SetTrigger("ToggleBox");
}

void OpenCloseBOx::OnTriggerEnter(frost::Collider& other) { Toggle(other); }
void OpenCloseBOx::OnTriggerExit(frost::Collider& other) { Toggle(other); }

const TypeInfo& BreakBottle::typeInfo() {
    static const TypeInfo type = TypeBuilder<BreakBottle>("BreakBottle")
                                     .privateField("audioSource", &BreakBottle::audioSource)
                                     .field("bottleToInstantiate", &BreakBottle::bottleToInstantiate)
                                     .privateField("flag", &BreakBottle::flag)
                                     .operation("CallBreakBottle", &BreakBottle::CallBreakBottle)
                                     .build();
    return type;
}

void BreakBottle::Start() { audioSource = getComponent<frost::AudioSource>(); }

// The broken bottle takes the bottle's place in the scene rather than
// becoming its child, so that it stays when the bottle's object goes.
void BreakBottle::CallBreakBottle() {
    // Only the first call gets through, so repeated calls cannot place a second broken bottle.
    if (flag) return;
    flag = true;
    GameObject& bottle = gameObject();
    // Must come before the destroy, since the place, rotation and parent are read from the bottle.
    // With no template set, the bottle simply disappears.
    if (bottleToInstantiate) world().instantiate(bottleToInstantiate, bottle.position(), bottle.rotation(), bottle.parent());
    world().destroy(bottle);
}

const TypeInfo& Respawn::typeInfo() {
    static const TypeInfo type = TypeBuilder<Respawn>("Respawn").field("RespawnNode", &Respawn::RespawnNode).build();
    return type;
}

void Respawn::OnTriggerEnter2D(frost::Collider& other) {
    // There is no tag check: whatever object enters is moved to the node. Only its position is
    // set, and without a node nothing happens.
    if (GameObject* node = RespawnNode.get()) other.gameObject().setPosition(node->position());
}
