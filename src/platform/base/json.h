#pragma once
// The game's JSON value: the JSON library's, with each object's members in
// one sorted block (json_members.h). Declared here; the library's
// <nlohmann/json.hpp> gives the whole of it where values are made or read.

#include <nlohmann/json_fwd.hpp>

#include "platform/base/json_members.h"

namespace frost {

using Json = nlohmann::basic_json<JsonMembers>;

}  // namespace frost
