// Fuzz target of the more-games link file's reader: the lines stay within
// their limits and each link goes through the URL rules without a crash;
// an address the rules let through is a store or secure web page.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/application.h"
#include "services/remote_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto lines = readRemoteLines(text, why);
    if (!lines) return 0;
    for (const std::string& link : *lines) {
        if (!frost::Application::whyNotOpenable(link).empty()) continue;
        const bool store = link.starts_with("market:") || link.starts_with("https:");
        if (!store || link.size() > frost::Application::kMaxUrlLength || link.find(' ') != std::string::npos) std::abort();
    }
    return 0;
}
