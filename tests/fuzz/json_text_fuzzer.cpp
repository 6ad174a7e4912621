// Fuzz target of reading JSON text, which every content file, scenario
// target and browser request goes through: whatever the text, it gives a
// value or a named refusal; and whatever the quick reader takes gives the
// very value the JSON library's own parser gives, within the nesting limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/json.h"
#include "platform/data/content_error.h"
#include "platform/data/json_quick_reader.h"
#include "platform/data/json_text.h"
#include "support/same_json.h"

namespace {

int depthOf(const frost::Json& value) {
    int deepest = 0;
    if (value.is_structured())
        for (const auto& item : value) deepest = std::max(deepest, depthOf(item));
    return value.is_structured() ? deepest + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    frost::Json quick;
    if (frost::quickReadJson(text, quick)) {
        const auto library = frost::Json::parse(text, nullptr, false);
        if (library.is_discarded() || !testing_support::sameJson(quick, library)) std::abort();
        if (depthOf(quick) > frost::kMaxJsonDepth) std::abort();
    }
    try {
        frost::parseJsonText(text, "the text");
    } catch (const frost::ContentError&) {
    }
    return 0;
}
