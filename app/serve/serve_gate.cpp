/*
 * Decides from a request's head alone whether the server will answer it. admit goes through the
 * checks from general to specific: control characters, the Host, the page's origin for API paths,
 * and the content type for POST. The first check that fails throws a Refusal with a status and a
 * readable reason; a plain return means the request is admitted. The accepted Host also becomes
 * the origin that the later check compares with. The fixed answer headers are the counterpart for
 * what is sent back.
 */
#include "serve/serve_gate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

namespace frost::app::serve {
namespace {

std::string lowered(std::string_view text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7f can have.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns a view into the caller's text, so that text must outlive the result. Only spaces and
// tabs are removed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Bytes from 0x80 up are not counted as control characters, so UTF-8 text passes.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A header's text as a reason quotes it: short, and with no byte that
// would cut or garble the reason.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    // Cuts at 80 bytes: a value of 100 bytes is quoted as its first 80 followed by dots. A line
    // break in it becomes a question mark, so the reason stays on one line.
    for (const unsigned char c : text.substr(0, kShown)) out += isControl(c) ? '?' : static_cast<char>(c);
    return out + (text.size() > kShown ? "...\"" : "\"");
}

void noControl(std::string_view text, const char* what) {
    const auto at = std::find_if(text.begin(), text.end(), [](unsigned char c) { return isControl(c); });
    if (at == text.end()) return;
    char byte[8];
    // The position counts from 0: a tab as the second byte is reported as 0x09 at byte 1.
    std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(*at));
    throw Refusal(400, std::string("the ") + what + " holds a NUL or control character (" + byte + " at byte " +
                           std::to_string(at - text.begin()) + ")");
}

// The one value of a header field, or nothing when it is absent; twice is refused.
std::optional<std::string> field(const HttpAsk& head, const std::string& name) {
    const auto [first, last] = head.headers.equal_range(name);
    if (first == last) return std::nullopt;
    // A repeated field is refused rather than resolved, because picking one of two values could
    // differ from what another reader of the same request picks.
    if (std::next(first) != last) throw Refusal(400, "the header field " + name + " is sent twice");
    return first->second;
}

// "http://host:port" of an address, without its path.
std::string originOf(std::string_view address) {
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos) return std::string(address);
    const auto path = address.find('/', scheme + 3);
    return lowered(address.substr(0, path));
}

void checkHost(const std::string& host, int port) {
    const std::string p = ":" + std::to_string(port);
    // The whole text must match, port included: with port 8080, localhost:8080 passes but
    // localhost alone does not. The names are in lower case, so the caller lowers the host first.
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
        if (host == name + p) return;
    throw Refusal(403, "the request is for " + shown(host) + ", not this server (127.0.0.1" + p + ", localhost" + p +
                           " or [::1]" + p + "): a page of another name may not use it");
}

// The browser says where the request comes from; a program that says
// nothing is no page of another origin.
void checkOrigin(const HttpAsk& head, const std::string& own) {
    // Browsers send "none" when the user opened the address directly, for example from a bookmark.
    // An absent field is not a refusal; the checks below still apply.
    if (const auto site = field(head, "sec-fetch-site"); site && *site != "same-origin" && *site != "none")
        throw Refusal(403, "a page of another origin (Sec-Fetch-Site: " + shown(*site) +
                               ") may not use this server; only its own page (" + own + ") may");
    const auto origin = field(head, "origin");
    // The Referer counts only when there is no Origin, so a matching Referer cannot make up for a
    // foreign Origin.
    const auto referer = origin ? std::nullopt : field(head, "referer");
    if (!origin && !referer) return;
    const std::string from = origin ? lowered(*origin) : originOf(*referer);
    if (from != own)
        throw Refusal(403,
                      "a page from " + shown(from) + " may not use this server; only its own page (" + own + ") may");
}

void checkJson(const HttpAsk& head) {
    const std::string type = field(head, "content-type").value_or("");
    const auto semicolon = type.find(';');
    // Without a semicolon the position is npos and substr takes the whole field. A missing field
    // gives an empty media type, which is refused with its own wording.
    const std::string media = lowered(trimmed(std::string_view(type).substr(0, semicolon)));
    std::string charset = "utf-8";
    if (semicolon != std::string::npos) {
        const std::string parameters = lowered(trimmed(std::string_view(type).substr(semicolon + 1)));
        // charset is accepted only as the first parameter: "application/json; charset=UTF-8" is
        // lowered and passes. Any other parameter empties charset, which then matches neither
        // accepted spelling.
        if (parameters.starts_with("charset="))
            charset = parameters.substr(8);
        else
            charset.clear();
    }
    if (media != "application/json" || (charset != "utf-8" && charset != "\"utf-8\""))
        throw Refusal(415, "a command is sent as application/json (in UTF-8), not " +
                               (type.empty() ? std::string("without a Content-Type") : shown(type)));
}

}  // namespace

void admit(const HttpAsk& head, int port) {
    noControl(head.path, "path");
    for (const auto& [name, value] : head.params) {
        noControl(name, "query");
        noControl(value, "query");
    }
    const auto host = field(head, "host");
    if (!host)
        throw Refusal(403, "the request names no Host: this server answers requests for 127.0.0.1:" +
                               std::to_string(port) + " only");
    const std::string own = lowered(*host);
    checkHost(own, port);
    // Other paths skip this check, so a link on another site can still open the page itself. The
    // scheme is always http in the comparison, so an https origin does not match.
    if (head.path.starts_with("/api/")) checkOrigin(head, "http://" + own);
    // Requests with other methods need no Content-Type.
    if (head.method == "POST") checkJson(head);
}

const std::vector<std::pair<std::string, std::string>>& answerHeaders() {
    // Built once and returned by reference, so callers may keep the reference for the life of the
    // program. Framing is forbidden twice, as older browsers know X-Frame-Options but not
    // frame-ancestors.
    static const std::vector<std::pair<std::string, std::string>> headers{
        {"Content-Security-Policy",
         "default-src 'self'; img-src 'self' data:; object-src 'none'; base-uri 'none'; form-action 'none'; "
         "frame-ancestors 'none'"},
        {"X-Frame-Options", "DENY"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        // Nor may another page load the API's answers as an image or script of its own.
        {"Cross-Origin-Resource-Policy", "same-origin"},
    };
    return headers;
}

}  // namespace frost::app::serve
