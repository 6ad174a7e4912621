#pragma once
// A slot of the chip-drop board: a chip that falls in adds the slot's points
// (its object's name, a whole number) to the score its 3D text shows, and is
// taken away. Slots that share one text add to one score; a chip that falls
// into two slots in one step scores in the first only, as it is gone from
// the second.

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace frost {
class TextMesh;
}

class ScoreSlot : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::TextMesh> scoreText;

    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    int value = 0;        // the slot's points, from its name
    bool valued = false;  // its name is a whole number
    int score = 0;        // the score it last wrote
};
