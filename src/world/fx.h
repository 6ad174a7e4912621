#pragma once
// Shows six effect objects one at a time: the first at start, then the next
// at each press of the on-screen "Next" button, going round from the sixth
// to the first and hiding the one shown before.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/gui.h"

class FX : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Ref<frost::GameObject>> fx;

    void Start() override;
    void OnGui() override;

    static constexpr int kEffects = 6;
    // The "Next" button's place on the screen.
    static constexpr frost::GuiRect kNextButton{10, 10, 150, 75};

private:
    void ShowNext();
    frost::GameObject* Effect(int index) const;

    int num = 0;  // the entry to show next
};
