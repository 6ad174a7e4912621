#pragma once
// A volume along the railway that does one thing when an object with its tag
// enters: starts or stops the train, or fails or wins the level. Every action
// but the start also freezes the train's animations. It acts on every entry.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/data/enum_names.h"

class LevelController;
class TrainController;

class TrainActionTrigger : public frost::Component {
public:
    enum class TrainAction : std::int32_t { StartTrain = 0, StopTrain = 1, LevelFailed = 2, LevelWin = 3 };

    static const frost::TypeInfo& typeInfo();

    TrainAction trainAction = TrainAction::StartTrain;
    std::string tagtoDetect = "Player";
    frost::Ref<TrainController> trainController;

    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    void Act();
    void FreezeAnimations();
    void Skip(const char* missing);

    frost::Ref<LevelController> levelController;
};

template <>
struct frost::EnumNames<TrainActionTrigger::TrainAction> {
    using A = TrainActionTrigger::TrainAction;
    static constexpr std::array<std::pair<std::string_view, A>, 4> values{{
        {"StartTrain", A::StartTrain},
        {"StopTrain", A::StopTrain},
        {"LevelFailed", A::LevelFailed},
        {"LevelWin", A::LevelWin},
    }};
};
