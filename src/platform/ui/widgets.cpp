#include <algorithm>

#include "platform/type_builder.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"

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
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value) return;
    value = clamped;
    onValueChanged.invoke();
}

const TypeInfo& Animator::typeInfo() {
    static const TypeInfo type = TypeBuilder<Animator>("Animator")
                                     .field("lastTrigger", &Animator::lastTrigger)
                                     .operation("SetTrigger", &Animator::SetTrigger)
                                     .build();
    return type;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.push_back(name);
    lastTrigger = name;
}

}  // namespace frost
