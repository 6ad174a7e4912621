/*
 * Joins a network answer to readRemoteLines; the reader's reason goes only into the warning, so
 * callers get the same empty result for an empty body and a refused one.
 */
#include "services/remote_fetch.h"

#include "platform/core/world.h"
#include "platform/services/network.h"
#include "services/remote_files.h"

std::optional<std::vector<std::string>> remoteLinesOf(frost::World& world, const frost::WebRequest& request,
                                                      std::string_view what) {
    if (request.text().empty()) return std::nullopt;
    std::string whyNot;
    auto lines = readRemoteLines(request.text(), whyNot);
    if (!lines) world.log().warning(std::string(what) + " " + request.url() + " is not read: " + whyNot);
    return lines;
}
