#pragma once
// A drop-down list: its entries, the index of the selected one, and the
// change event, which hands the new index to the bindings that take a whole
// number. Selecting keeps the index within the entries, as the slider keeps
// its value within its range.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace frost {

class Dropdown : public Component {
public:
    static const TypeInfo& typeInfo();

    std::vector<std::string> options;
    int value = 0;  // the selected entry, from 0
    Event onValueChanged{ArgKind::Int};

    // Selects entry `index` (held within the entries; 0 when there are none)
    // and tells the listeners when the selection changed.
    void SetValue(int index);
    // The selected entry's text; empty when there are no entries.
    std::string selectedText() const;
};

}  // namespace frost
