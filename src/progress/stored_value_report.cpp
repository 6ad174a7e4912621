/*
 * Warns about a message only when the world's storage reports it as new.
 */
#include "progress/stored_value_report.h"

#include "platform/core/world.h"
#include "platform/store/storage.h"

void reportStoredValue(frost::World& world, const std::string& message) {
    if (frost::Storage::of(world).firstReport(message)) world.log().warning(message);
}
