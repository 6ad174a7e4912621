#pragma once
// The common case of reading JSON, made fast: well-formed text within the
// nesting and length limits, read in one pass straight into values, with no
// event per token, no path kept and no text kept for messages. Anything it does not
// take (a mistake, but also a byte-order mark, a number beyond 64 bits or
// one that rounds to zero) is left to the checking reader of json_text.h,
// which reads the text again and says what is wrong; so whatever this one
// takes gives the very value the checking reader would give.

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/base/json.h"

namespace frost {

// The value of `text` into `out`, or false if the text must go to the
// checking reader; `out` then holds what was read so far.
bool quickReadJson(std::string_view text, Json& out);

}  // namespace frost
