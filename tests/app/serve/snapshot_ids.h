#pragma once
// The id a page's snapshot gives a named object: the HUD's entries first,
// then the scene's items; 0 when neither holds it.

#include <optional>
#include <string>

#include "serve/serve_host.h"

namespace frost::app::serve::snapshots {

inline std::optional<ObjectId> idIn(const Json& list, const std::string& name) {
    for (const Json& e : list) {
        if (e.value("name", "") == name) return e["id"].get<ObjectId>();
        if (e.contains("children"))
            if (auto id = idIn(e["children"], name)) return id;
    }
    return std::nullopt;
}

inline ObjectId snapshotIdOf(GameHost& host, const std::string& name) {
    const Json s = Json::parse(host.snapshot({}));
    return idIn(s["ui"], name).value_or(idIn(s["world"]["items"], name).value_or(0));
}

}  // namespace frost::app::serve::snapshots
