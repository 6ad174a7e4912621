/*
 * Describes the interface components to the type system and holds the rules for changing them.
 * Each typeInfo builds one description on first use and names the fields and operations that can
 * be reached through it. The slider and the dropdown share a pattern: bring the request into
 * range, stop if nothing changed, store it, then call the listeners. Button, by contrast, passes
 * every accepted press on.
 */
#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/core/world.h"

namespace frost {

const TypeInfo& TextLabel::typeInfo() {
    static const TypeInfo type = TypeBuilder<TextLabel>("TextLabel").field("text", &TextLabel::text).build();
    return type;
}

const TypeInfo& Button::typeInfo() {
    static const TypeInfo type = TypeBuilder<Button>("Button")
                                     .field("interactable", &Button::interactable)
                                     .field("onClick", &Button::onClick)
                                     .operation("Press", &Button::Press)
                                     .build();
    return type;
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) {
        // When both conditions fail, the log names only the interactable flag.
        world().log().info("button " + gameObject().path() + " ignored the press: " +
                           (interactable ? "it is not shown" : "it is not interactable"));
        return false;
    }
    onClick.invoke();
    return true;
}

const TypeInfo& Panel::typeInfo() {
    static const TypeInfo type = TypeBuilder<Panel>("Panel")
                                     .operation("Show", &Panel::Show)
                                     .operation("Hide", &Panel::Hide)
                                     .operation("Toggle", &Panel::Toggle)
                                     .build();
    return type;
}

void Panel::Show() { gameObject().setActive(true); }
void Panel::Hide() { gameObject().setActive(false); }
// Flips the object's own flag, so under an inactive parent a panel can be switched on and still
// not be shown.
void Panel::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

const TypeInfo& Slider::typeInfo() {
    static const TypeInfo type = TypeBuilder<Slider>("Slider")
                                     .field("minValue", &Slider::minValue)
                                     .field("maxValue", &Slider::maxValue)
                                     .field("value", &Slider::value)
                                     .field("onValueChanged", &Slider::onValueChanged)
                                     .operation("SetValue", &Slider::SetValue)
                                     .build();
    return type;
}

void Slider::SetValue(float v) {
    // The bounds are sorted first because std::clamp is undefined when the lower one is greater:
    // minValue 10 and maxValue 2 still give the range 2 to 10.
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // Compares after clamping: at value 1 in the range 0 to 1, asking for 3 gives 1 again and no
    // event.
    if (clamped == value) return;
    // Stored before the event, so listeners read the new value, and one that sets the same value
    // again ends at the check above instead of recursing.
    value = clamped;
    onValueChanged.invoke(value);
}

const TypeInfo& Animator::typeInfo() {
    static const TypeInfo type = TypeBuilder<Animator>("Animator")
                                     .field("lastTrigger", &Animator::lastTrigger)
                                     .operation("SetTrigger", &Animator::SetTrigger)
                                     .build();
    return type;
}

void Animator::SetTrigger(const std::string& name) {
    // At 16 entries the oldest makes room first, so the vector stays within the capacity reserved
    // in OnCreate.
    if (triggers_.size() == kKeptTriggers) triggers_.erase(triggers_.begin());
    triggers_.push_back(name);
    lastTrigger = name;
}

const TypeInfo& Dropdown::typeInfo() {
    static const TypeInfo type = TypeBuilder<Dropdown>("Dropdown")
                                     .field("options", &Dropdown::options)
                                     .field("value", &Dropdown::value, Range{0, 1000})
                                     .field("onValueChanged", &Dropdown::onValueChanged)
                                     .operation("SetValue", &Dropdown::SetValue)
                                     .build();
    return type;
}

void Dropdown::SetValue(int index) {
    // The size becomes an int before 1 is taken off, so an empty list gives -1, raised to 0, and
    // not a huge unsigned number. With three entries last is 2, and a request for 7 selects entry
    // 2.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int held = std::clamp(index, 0, last);
    if (held == value) return;
    value = held;
    onValueChanged.invoke(value);
}

std::string Dropdown::selectedText() const {
    // Checked here as well because value and options are public fields that can change without
    // SetValue, leaving an index beyond the entries.
    return value >= 0 && static_cast<std::size_t>(value) < options.size() ? options[static_cast<std::size_t>(value)]
                                                                          : std::string();
}

}  // namespace frost
