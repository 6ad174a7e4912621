#pragma once

namespace kits {
// Makes the kit stand-ins known by name to data and scenarios.
void registerKitTypes();
}  // namespace kits
