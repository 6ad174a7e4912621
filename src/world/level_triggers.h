#pragma once
// Trigger volumes that decide a story level: the final point that completes
// it, the catch volume under the landscape that fails it when the player
// falls out of the world, and the bomb spots that count as its tasks.

#include <string>

#include "platform/core/component.h"

class LevelController;
class GamePlayHud;

class FinalPointAndOtherConditions : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string tagToTrigger = "Player";
    bool loadNextScene = false;
    // The level needs the companion to arrive: only its entry completes it.
    bool horseCondition = false;

    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    frost::Ref<LevelController> levelController;
    bool flag = false;
};

class CollidePlayerUnderScene : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool flag = false;  // true: the volume destroys nothing
    bool triggerFlag = false;
    frost::Ref<GamePlayHud> gameplayhub;

    void OnTriggerEnter(frost::Collider& other) override;
    void OnCollisionEnter(const frost::Collision& collision) override;

private:
    void DestroyFallen(frost::GameObject& fallen);
};

class BombCounter : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    static inline int bombCount = 0;  // every counted spot of the run
    std::string targetedTag = "Player";

    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    frost::Ref<LevelController> levelController;
    bool flag = false;
};
