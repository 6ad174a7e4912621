/*
 * Passes the touch on an on-screen control to the world's Input as a press or release of the
 * button named in the scene data.
 */
#include "platform/input/on_screen_button.h"

#include "platform/data/type_builder.h"
#include "platform/input/input.h"

namespace frost {

const TypeInfo& OnScreenButton::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<OnScreenButton>("OnScreenButton")
            .field("buttonName", &OnScreenButton::buttonName)
            .operation("SetDownState", &OnScreenButton::SetDownState)
            .operation("SetUpState", &OnScreenButton::SetUpState)
            .check([](const OnScreenButton& b, ReadContext& c) {
                // Input would take an empty name as a button like any other, so the missing name
                // is reported here, as the data is read.
                if (b.buttonName.empty())
                    c.failWith("buttonName: expected the name of the virtual button it holds, got none");
            })
            .build();
    return type;
}

void OnScreenButton::SetDownState() { Input::of(world()).press(buttonName); }

// Releasing a button that is not held changes nothing, so a script may call this without checking
// first.
void OnScreenButton::SetUpState() { Input::of(world()).release(buttonName); }

}  // namespace frost
