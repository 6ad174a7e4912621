#pragma once
// The chip-drop board: a touch on the board drops a chip where the ray from
// the main camera through the touch meets it. The ray goes as far as it
// must and sees only the board's own layer, so nothing in front of the
// board takes the chip.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/template.h"

class ChipPlacer : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Template chipTemplate;

    void Start() override;
    void Update() override;

private:
    std::uint32_t layer = 0;  // a mask of the board's own layer, set at start
};
