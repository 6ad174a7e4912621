# Precompiled headers: the large headers that nearly every file includes
# are parsed once per build instead of once per file. The runtime's
# library precompiles them and every other target of the same kind reuses
# that (same flags in one build folder); the test programs share one with
# GoogleTest added.
#
#   frostline_precompile(TARGET)        the headers of the game's code
#   frostline_precompile_tests(TARGET)  the same and GoogleTest

set(FROSTLINE_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <nlohmann/json.hpp>)

# GCC 12 finds a copy out of bounds or an overflow in libstdc++'s own
# string concatenation at -O2 (false positives). In a file built plainly
# they stay hidden as a system header's; through a precompiled header they
# are reported, in files that do nothing wrong. Clang and the sanitizers
# still check bounds.
set(gcc12 "$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>")
set(FROSTLINE_PCH_OPTIONS $<${gcc12}:-Wno-array-bounds> $<${gcc12}:-Wno-stringop-overflow>)

# The first target of a kind (named by the global property that records
# it) makes the precompiled header of the headers given; the others reuse it.
function(frostline_precompile_shared target owner_property)
  target_compile_options(${target} PRIVATE ${FROSTLINE_PCH_OPTIONS})
  get_property(owner GLOBAL PROPERTY ${owner_property})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${owner_property} ${target})
  endif()
endfunction()

function(frostline_precompile target)
  frostline_precompile_shared(${target} FROSTLINE_PCH_OWNER ${FROSTLINE_PCH_HEADERS})
endfunction()

function(frostline_precompile_tests target)
  frostline_precompile_shared(${target} FROSTLINE_TEST_PCH_OWNER ${FROSTLINE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()
