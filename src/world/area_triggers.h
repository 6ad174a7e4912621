#pragma once
// Scripts that make the world react to the player: distance markers, volumes
// that switch an object on, slow-motion zones, boxes that open, bottles that
// break when shot, and 2D respawn volumes.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/core/template.h"
#include "platform/ui/text_label.h"

namespace frost {
class AudioSource;
}

// With DestinationPoint set this object is the destination marker: it shows
// the player's distance and shrinks over the last 40 metres. Otherwise it is
// a distance label that shows how far the tagged destination is.
class DistanceIdentifier : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> targetTransform;
    frost::Ref<frost::GameObject> destinationPointTransform;
    bool DestinationPoint = false;

    void Start() override;
    void Update() override;

private:
    void FindTarget();
};

class EnableByTrigger : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::Ref<frost::GameObject> objectToActive;
    void OnTriggerEnter(frost::Collider& other) override;
    frost::Sequence offSphareCollider();
};

class SlowMotion : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    float slowMo = 0.5f;
    float normTime = 1;
    bool doSlowMo = false;
    frost::Ref<frost::TextLabel> textUI;

    void OnTriggerStay(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;

private:
    void Apply(float scale, bool slow);
};

class OpenCloseBOx : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    void OnTriggerEnter(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;

private:
    void Toggle(const frost::Collider& other);
};

class BreakBottle : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::Template bottleToInstantiate;

    void Start() override;
    // Called by a projectile that hits the bottle.
    void CallBreakBottle();

private:
    frost::Ref<frost::AudioSource> audioSource;
    bool flag = false;
};

class Respawn : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    frost::Ref<frost::GameObject> RespawnNode;
    void OnTriggerEnter2D(frost::Collider& other) override;
};
