/*
 * Steps through a list of effect objects, with num kept one ahead of the effect on show.
 */
#include "world/fx.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& FX::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<FX>("FX")
            .field("fx", &FX::fx)
            .privateField("num", &FX::num)
            .check([](const FX& f, frost::ReadContext& c) {
                if (f.fx.size() < kEffects)
                    c.failWith("fx: expected at least " + std::to_string(kEffects) + " effects to show in turn, got " +
                               std::to_string(f.fx.size()));
            })
            .build();
    return type;
}

void FX::Start() { ShowNext(); }

void FX::OnGui() {
    if (!frost::guiButton(world(), kNextButton)) return;
    // Hiding uses num before it wraps: with the sixth effect on show num is 6, so entry 5 goes
    // off, num becomes 0, entry 0 comes on and num ends at 1.
    if (num > 0) frost::setActive(Effect(num - 1), false);
    if (num == kEffects) num = 0;
    ShowNext();
}

void FX::ShowNext() {
    frost::setActive(Effect(num), true);
    ++num;
}

// Data holds six at least; one made in code may hold fewer.
frost::GameObject* FX::Effect(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return at < fx.size() ? fx[at].get() : nullptr;
}
