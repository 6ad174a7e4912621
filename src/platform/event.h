#pragma once
// An event bound in scene data: the operations it calls on other objects'
// components, each with its fixed argument. Buttons, sliders, kit events and
// animation events all carry one.

#include <string>
#include <vector>

#include "platform/argument.h"
#include "platform/instance.h"

namespace frost {

class GameObject;
class TypeInfo;
struct OperationInfo;

struct Binding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    Argument argument;
};

class Event {
public:
    // Calls every binding in order. A binding whose target is gone is skipped
    // with a warning, as the engine skips a missing listener.
    void invoke() const;
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::vector<Binding>& bindings() { return bindings_; }

private:
    std::vector<Binding> bindings_;
};

}  // namespace frost
