/*
 * Looks up the TextLabel beside the given component and, when there is none, fails the read with
 * the component's type and object path.
 */
#include "dialogue/text_label_required.h"

#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"

void requireTextLabel(const frost::Component& engine, frost::ReadContext& context) {
    if (engine.gameObject().getComponent<frost::TextLabel>() == nullptr)
        context.failWith(engine.type().name() + " on " + engine.gameObject().path() +
                         " writes the text label of its object, and the object has no TextLabel");
}
