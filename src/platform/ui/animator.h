#pragma once
// An animation component: headless, it records the named triggers it was
// given so that scripts and tests can see which animations were asked for.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace frost {

class Animator : public Component {
public:
    static const TypeInfo& typeInfo();

    void SetTrigger(const std::string& name);
    const std::vector<std::string>& triggers() const { return triggers_; }
    std::string lastTrigger;

private:
    std::vector<std::string> triggers_;
};

}  // namespace frost
