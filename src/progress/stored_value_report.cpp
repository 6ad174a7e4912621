#include "progress/stored_value_report.h"

#include "platform/world.h"

void reportStoredValue(frost::World& world, const std::string& message) {
    if (world.storage().firstReport(message)) world.log().warning(message);
}
