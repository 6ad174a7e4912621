// Fuzz target of the readers of a sweep's lines, which `sweep --merge` and
// `--compare` read from files made on other machines: whatever a line
// holds, it is a run, the sweep's description or a named refusal, and
// either read back writes the same line again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "sweep/sweep_description.h"
#include "sweep/sweep_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        if (const auto description = frost::app::descriptionFromJsonLine(line)) {
            const std::string written = frost::app::toJsonLine(*description);
            if (frost::app::toJsonLine(*frost::app::descriptionFromJsonLine(written)) != written) std::abort();
            return 0;
        }
    } catch (const std::runtime_error&) {
        return 0;
    }
    frost::app::SweepRun run;
    try {
        run = frost::app::fromJsonLine(line);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = frost::app::toJsonLine(run);
    if (frost::app::toJsonLine(frost::app::fromJsonLine(written)) != written) std::abort();
    return 0;
}
