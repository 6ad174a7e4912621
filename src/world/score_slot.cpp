/*
 * Scores chips that fall into a slot whose points are read from its object's name. Start reads the
 * name once into value; OnTriggerEnter adds that to the number in scoreText, keeps the new total
 * and destroys the chip.
 */
#include "world/score_slot.h"

#include "condition/counter_text.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene/text_mesh.h"

const frost::TypeInfo& ScoreSlot::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<ScoreSlot>("ScoreSlot")
            .field("scoreText", &ScoreSlot::scoreText)
            .privateField("value", &ScoreSlot::value)
            .privateField("score", &ScoreSlot::score)
            .check([](const ScoreSlot& slot, frost::ReadContext& c) {
                if (!parseWholeNumber(slot.gameObject().name()))
                    c.failWith("a slot's object is named by its points, a whole number, not \"" +
                               slot.gameObject().name() + "\"");
            })
            .build();
    return type;
}

void ScoreSlot::Start() {
    const auto points = parseWholeNumber(gameObject().name());
    // Kept apart from value because a slot named "0" is valid and has the same value as one whose
    // name is no number.
    valued = points.has_value();
    value = points.value_or(0);
    if (!valued)
        world().log().warning("ScoreSlot " + gameObject().path() +
                              ": its name is not a whole number of points; it cannot score");
}

void ScoreSlot::OnTriggerEnter(frost::Collider& other) {
    frost::GameObject& chip = other.gameObject();
    if (chip.tag() != "Chip" || !valued) return;
    if (!scoreText) {
        world().log().warning("ScoreSlot " + gameObject().path() + " has no scoreText; the chip does not score");
        return;
    }
    const auto total = addToCounterText(scoreText->text, value, world().log(), "ScoreSlot " + gameObject().path());
    // Without a total, score stays as it was and the chip is left in place; a chip is destroyed
    // only once it has scored.
    if (!total) return;
    score = *total;
    world().destroy(chip);
}
