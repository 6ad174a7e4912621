/*
 * Picks the candidate with the smallest edit distance to a word, comparing lowercased copies.
 * closestName skips names whose length rules them out, fills a distance table for each of the
 * others and keeps the best. didYouMean only wraps that result in message text. Nothing is kept
 * between calls.
 */
#include "platform/base/suggest.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace frost {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // "ab" against "ba" costs 2 by substitutions, but d[0][0] + 1 = 1 as a swap.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> closestName(std::string_view word, const std::vector<std::string>& names) {
    if (word.empty()) return std::nullopt;
    const std::string w = lowered(word);
    // Names far longer than any plausible typo are not worth the table.
    const std::size_t allowed = w.size() < 5 ? 1 : 2;
    std::optional<std::string> best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (const std::string& name : names) {
        // Compared before lowering, so a name differing only in case is still offered, at distance
        // 0.
        if (name == word) continue;
        const std::string n = lowered(name);
        // The distance is at least the difference in length. Adding avoids the wrap of an unsigned
        // subtraction.
        if (n.size() > w.size() + allowed || w.size() > n.size() + allowed) continue;
        const std::size_t d = editDistance(w, n);
        if (d <= allowed && d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& names) {
    const auto name = closestName(word, names);
    return name ? "; did you mean " + *name + "?" : "";
}

}  // namespace frost
