// Fuzz target of the reader of a sweep's lines, which `sweep --merge` reads
// from files made on other machines: whatever a line holds, it is a run or
// a named refusal, and a run read back writes the same line again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "sweep/sweep_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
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
