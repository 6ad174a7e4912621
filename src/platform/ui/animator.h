#pragma once
// An animation component: headless, it records the named triggers it was
// given so that scripts and tests can see which animations were asked for:
// the latest few, so that a box toggled all night holds no more than a
// freshly made one.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace frost {

class Animator : public Component {
public:
    static const TypeInfo& typeInfo();

    static constexpr std::size_t kKeptTriggers = 16;

    void OnCreate() override { triggers_.reserve(kKeptTriggers); }
    void SetTrigger(const std::string& name);
    // The latest kKeptTriggers triggers, oldest first.
    const std::vector<std::string>& triggers() const { return triggers_; }
    std::string lastTrigger;

private:
    std::vector<std::string> triggers_;
};

}  // namespace frost
