#pragma once
// One story level: places the player, camera, horse and carriage, shows the
// level's cargo, and waits for its completion condition (a cut scene's end,
// the final point, a kill count or a pickup count). A completed level raises
// the stored level and reloads the story scene; a failed one reloads it with
// the same level; the last level ends the game.
//
// A level ends once: the first completion or failure wins and later calls
// are logged and ignored, so that a level can never raise the stored level
// twice.

#include "flow/carraige_items_selector.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

class GamePlayHud;
class SaveSceneManager;
class PlayerReferences;
class AdsCallingManager;

class LevelController : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool dependOnCutScene = false;
    float cutSceneTime = 0;
    bool dependOnFinalPointArrival = false;
    bool dependOnZombiesKill = false;
    int enemiesToKillCount = 0;
    bool dependOnPickups = false;
    int itemsToPickCount = 0;
    frost::Ref<frost::GameObject> playerPosition;
    frost::Ref<frost::GameObject> cameraPosition;
    frost::Ref<frost::GameObject> horsePosition;
    frost::Ref<frost::GameObject> horseCarraigePosition;
    frost::Ref<GamePlayHud> gamePlayHud;
    frost::Ref<SaveSceneManager> saveSceneManager;
    frost::Ref<frost::GameObject> gameEndTheme;
    bool isItemToEnables = false;
    ItemsToEnable itemsToEnable = ItemsToEnable::Barrels;

    void Start() override;

    void LoadInventory();
    void OneTaskCompleted();
    void FinalPositionArrived();
    void FinalPositionArrived(float wait);
    void ChatLevelComplete();
    void LevelFailed();

    frost::Sequence LoadNextLevel(float waitTime);
    frost::Sequence LoadNextLevelWithFadeEffectCutScene(float waitTime);
    frost::Sequence LoadCurrentLevel(float waitTime);
    frost::Sequence EndGame();

    // Whether the level has been completed or failed (it ends only once).
    bool ended() const { return levelFlag; }
    // Whether it ended completed by the player (its final point, its tasks or
    // its dialogue), not failed nor by its cut scene.
    bool won() const { return won_; }

private:
    bool BeginEnd(const char* operation);
    void IgnoreAfterEnd(const char* operation);
    void CompleteWithFade(float waitTime);
    void OfferRateUs();
    void PlaceAt(const frost::Ref<frost::GameObject>& point, frost::GameObject* object);

    bool levelFlag = false;
    bool won_ = false;
    bool adsFlag = false;
    frost::Ref<PlayerReferences> playerReferences;
    frost::Ref<CarraigeItemsSelector> carraigeItemsSelector;
    frost::Ref<AdsCallingManager> adsCallingManager;
};
