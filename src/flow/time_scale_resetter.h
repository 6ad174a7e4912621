#pragma once
// A script on a panel that lets the game run at normal speed again when the
// panel is shown, hidden, or both, as the scene sets it.

#include "platform/core/component.h"

class TimeScaleResetter : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    bool resetWhenEnabled = false;
    bool resetWhenDisabled = false;

    void OnEnable() override;
    void OnDisable() override;
};
