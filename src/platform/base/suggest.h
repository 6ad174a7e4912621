#pragma once
// "Did you mean ...": the closest of the names that exist to a mistyped one.
// The content loader, `frostline check` and the scenario language all offer
// their suggestions through here, so a typo is answered alike everywhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

// The name among `names` that `word` is most likely a mistyping of, by edit
// distance (a swap of two neighbours counts as one edit, a change of case as
// none): within one edit for short words, two for longer ones, and never the
// word itself. The first of equally close names wins.
std::optional<std::string> closestName(std::string_view word, const std::vector<std::string>& names);

// "; did you mean NAME?" to end a message with, or "" when nothing is close.
std::string didYouMean(std::string_view word, const std::vector<std::string>& names);

}  // namespace frost
