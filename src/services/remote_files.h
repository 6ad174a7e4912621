#pragma once
// The readers of the two text files the menu downloads from the web server:
// the promotion file (which game the panel advertises) and the more-games
// link file. Both are outside input: they are bounded in size and lines,
// split on line feeds only (a carriage return stays part of its line, as
// the game reads them), and nothing in them is fetched; a link is only ever
// opened through the application's URL rules.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/data/codecs.h"

// The lines of the promotion files, by name: the landscape file's three
// lines, then the portrait file's.
struct CrossPromoCredentials {
    std::string FirstGameBundleID, Gameurl1, Gameurl2;
    std::string FirstGameBundleIDForPortrait, Gameurl3, Gameurl4;
    static constexpr auto fields() {
        using S = CrossPromoCredentials;
        return std::tuple{frost::StructField{"FirstGameBundleID", &S::FirstGameBundleID},
                          frost::StructField{"Gameurl1", &S::Gameurl1},
                          frost::StructField{"Gameurl2", &S::Gameurl2},
                          frost::StructField{"FirstGameBundleIDForPortrait", &S::FirstGameBundleIDForPortrait},
                          frost::StructField{"Gameurl3", &S::Gameurl3},
                          frost::StructField{"Gameurl4", &S::Gameurl4}};
    }
};

inline constexpr std::size_t kMaxRemoteFileBytes = 4096;
inline constexpr std::size_t kMaxRemoteFileLines = 64;

// The file's lines, or none (with the reason) when it is longer than the
// limits allow.
std::optional<std::vector<std::string>> readRemoteLines(std::string_view text, std::string& whyNot);

// The game the promotion panel advertises: never the running one. Line 0
// names the first promoted game; when that is the running game, the second
// is advertised instead.
struct PromotedGame {
    bool firstGame = true;
    std::size_t line = 1;  // of its store link
    std::string storeLink;
};
// None when the file has too few lines for the choice (two, or three when
// line 0 names the running game): such a file counts as empty.
std::optional<PromotedGame> choosePromotedGame(const std::vector<std::string>& lines, const std::string& runningGame);

// The record's columns of one orientation, from the file's first three lines.
void fillCredentials(CrossPromoCredentials& record, const std::vector<std::string>& lines, bool portrait);
