/*
 * Sets the world's time scale to 1 when the component is enabled or disabled, each behind its own
 * flag. It writes 1 and does not restore an earlier value: a world slowed to 0.5 or stopped at 0
 * goes to 1 either way. Both flags start false, so an unconfigured component changes nothing.
 */
#include "flow/time_scale_resetter.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& TimeScaleResetter::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<TimeScaleResetter>("TimeScaleResetter")
                                            .field("resetWhenEnabled", &TimeScaleResetter::resetWhenEnabled)
                                            .field("resetWhenDisabled", &TimeScaleResetter::resetWhenDisabled)
                                            .build();
    return type;
}

void TimeScaleResetter::OnEnable() {
    if (resetWhenEnabled) world().time().setTimeScale(1);
}

void TimeScaleResetter::OnDisable() {
    if (resetWhenDisabled) world().time().setTimeScale(1);
}
