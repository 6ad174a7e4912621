// Fuzz target of the request decoder of `frostline serve`: any bytes a page
// (or anything else on the machine) sends are decoded into a command or
// refused with a Refusal; nothing else may come out, crash or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "serve/serve_request.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        frost::app::serve::decodeRequest(text);
    } catch (const frost::app::serve::Refusal&) {
    }
    try {
        frost::app::serve::decodeObjectId(text);
    } catch (const frost::app::serve::Refusal&) {
    }
    return 0;
}
