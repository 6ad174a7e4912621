// Fuzz target of the gate of `frostline serve`: any head a client sends is
// let through or refused with a Refusal; nothing else may come out, crash
// or leak. The bytes are read as the head: the first line the method and
// path, a line "?NAME=VALUE" a query parameter, any other "NAME: VALUE" a
// header field.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serve/serve_gate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    frost::HttpAsk head;
    for (bool first = true; !text.empty(); first = false) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const auto split = [&](char at) {
            const auto p = std::min(line.find(at), line.size());
            return std::pair{std::string(line.substr(0, p)), std::string(line.substr(std::min(p + 1, line.size())))};
        };
        if (first) {
            std::tie(head.method, head.path) = split(' ');
        } else if (line.starts_with('?')) {
            auto [name, value] = split('=');
            head.params.emplace(name.substr(1), value);
        } else {
            auto [name, value] = split(':');
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            head.headers.emplace(name, value.starts_with(' ') ? value.substr(1) : value);
        }
    }
    try {
        frost::app::serve::admit(head, 8080);
    } catch (const frost::app::serve::Refusal&) {
    }
    return 0;
}
