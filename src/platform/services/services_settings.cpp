/*
 * Reads the services settings and then checks what the field types cannot express: a usable ping
 * address, a web scheme and enough pictures. Each check enters its key in the context before
 * failing, so the error names the place.
 */
#include "platform/services/services_settings.h"

#include <arpa/inet.h>

#include <nlohmann/json.hpp>

#include "platform/data/content_error.h"
#include "platform/data/read_context.h"

namespace frost {
namespace {

void checkPaths(ReadContext& c, const char* key, const std::vector<std::string>& paths, std::size_t atLeast) {
    auto k = c.key(key);
    if (paths.size() < atLeast) c.failWith("expected at least " + std::to_string(atLeast) + " picture paths");
}

}  // namespace

ServicesSettings readServicesSettings(const Json& block, ReadContext& c) {
    ServicesSettings s;
    Codec<ServicesSettings>::read(s, block, c);
    in_addr address{};
    // Accepts dotted IPv4 only; a host name or an IPv6 address fails.
    if (::inet_pton(AF_INET, s.pingAddress.c_str(), &address) != 1) {
        auto k = c.key("pingAddress");
        c.fail("an IPv4 address such as \"1.1.1.1\"", s.pingAddress);
    }
    if (!s.webServer.starts_with("http://") && !s.webServer.starts_with("https://")) {
        auto k = c.key("webServer");
        c.fail("an http or https address", s.webServer);
    }
    // address() adds its own slash, so "host/" and "list.txt" would otherwise join as
    // "host//list.txt".
    if (s.webServer.ends_with("/")) s.webServer.pop_back();
    {
        auto k = c.key("promotion");
        checkPaths(c, "landscapePictures", s.promotion.landscapePictures, 2);
        checkPaths(c, "portraitPictures", s.promotion.portraitPictures, 2);
    }
    {
        auto k = c.key("moreGames");
        checkPaths(c, "pictures", s.moreGames.pictures, 3);
    }
    return s;
}

}  // namespace frost
