/*
 * Condenses the world into a short digest and compares it with one written in a scenario. The
 * expectation takes the digest as its third token and throws on a mismatch, while stateDivergence
 * takes it from a line's trailing comment and returns the difference as text. Both hash the world
 * afresh when called, so the moment of the call matters.
 */
#include "scenario/state_hash.h"

#include <algorithm>
#include <cctype>

#include "platform/base/digest.h"
#include "platform/data/dump.h"

namespace frost::app::scenario {
namespace {

constexpr std::size_t kHashDigits = 16;

// Digests are compared as text, so capital A to F is refused here instead of showing up as a
// different state.
bool isHash(std::string_view word) {
    return word.size() == kHashDigits && std::all_of(word.begin(), word.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string stateHash(const World& world) {
    Digest digest;
    digest.add("frame " + std::to_string(world.time().frameCount()) + "\n");
    // Invalid UTF-8 in the dump is replaced, where the default handler would throw.
    digest.add(dumpScene(world).dump(-1, ' ', false, Json::error_handler_t::replace));
    return digest.hex();
}

void stateExpectation(const Line& l) {
    if (l.tokens.size() != 3)
        throw ScenarioFailure("usage: expect state HASH (the state now: " + stateHash(l.world) + ")");
    const std::string& expected = l.tokens[2].text;
    if (!isHash(expected))
        throw ScenarioFailure("expect state takes " + std::to_string(kHashDigits) + " hex digits (0-9, a-f), not " +
                              show(expected));
    if (const std::string actual = stateHash(l.world); actual != expected)
        fail("state " + expected,
             actual + " (the world's dump differs at frame " + std::to_string(l.world.time().frameCount()) + ")");
}

std::optional<std::string> notedState(std::string_view comment) {
    while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.back()))) comment.remove_suffix(1);
    // The 6 characters of `state ` and 16 digits make 22; with fewer, the unsigned subtractions
    // below would wrap around.
    if (comment.size() < kHashDigits + 6) return std::nullopt;
    const std::string_view hash = comment.substr(comment.size() - kHashDigits);
    const std::string_view word = comment.substr(comment.size() - kHashDigits - 6, 6);
    // `restate ` ahead of the digits is no note. At exactly 22 characters there is no earlier
    // character to look at.
    const bool startsAWord = comment.size() == kHashDigits + 6 ||
                             std::isspace(static_cast<unsigned char>(comment[comment.size() - kHashDigits - 7]));
    if (word != "state " || !startsAWord || !isHash(hash)) return std::nullopt;
    return std::string(hash);
}

std::optional<std::string> stateDivergence(const World& world, std::string_view line) {
    std::string_view comment;
    try {
        tokenize(line, comment);
    } catch (const ScenarioFailure&) {
        return std::nullopt;  // a line that ran was read; one that was not never gets here
    }
    const std::optional<std::string> noted = notedState(comment);
    if (!noted) return std::nullopt;
    const std::string actual = stateHash(world);
    if (actual == *noted) return std::nullopt;
    return "the state after this line is " + actual + ", and the recording noted " + *noted +
           ": the replay went another way here, or in the frames before it";
}

}  // namespace frost::app::scenario
