#pragma once
// An event bound in scene data: the operations it calls on other objects'
// components, each with its fixed argument. Buttons, sliders, drop-downs,
// kit events and animation events all carry one.
//
// An event may carry a value (a slider's number, a drop-down's entry): a
// binding written without an argument whose operation takes nothing is
// called with nothing; one whose operation takes only a value of that kind
// is called with the event's value.

#include <string>
#include <vector>

#include "platform/core/argument.h"
#include "platform/core/instance.h"

namespace frost {

class GameObject;
class TypeInfo;
struct OperationInfo;

struct Binding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    Argument argument;
    // Called with the value the event carries instead of a fixed argument.
    bool passesValue = false;
};

class Event {
public:
    Event() = default;
    // An event that carries a value of `kind` to the bindings that take it.
    explicit Event(ArgKind carries) : carries_(carries) {}

    // Calls every binding in order. A binding whose target is gone is skipped
    // with a warning, as the engine skips a missing listener.
    void invoke() const { invoke(Argument{}); }
    // The same, handing `value` to the bindings that take the event's value.
    void invoke(const Argument& value) const;
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::vector<Binding>& bindings() { return bindings_; }
    ArgKind carries() const { return carries_; }

private:
    std::vector<Binding> bindings_;
    ArgKind carries_ = ArgKind::None;
};

}  // namespace frost
