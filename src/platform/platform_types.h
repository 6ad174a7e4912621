#pragma once

namespace frost {
// Makes the runtime's own component types known by name to data and scenarios.
void registerPlatformTypes();
}  // namespace frost
