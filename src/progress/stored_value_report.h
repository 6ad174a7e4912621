#pragma once
// What the game reads back from the stores, a damaged or hand-edited store
// may hold out of the range the game writes. Each such value is logged once
// per run, naming the key and the value, and the reader goes on with its
// fallback (docs/architecture.md, "The game's own decisions").

#include <string>

namespace frost {
class World;
}

void reportStoredValue(frost::World& world, const std::string& message);
