// The readers of the promotion file and the more-games link file: lines on
// line feeds only, the limits, and the choice of the advertised game.

#include <gtest/gtest.h>

#include "services/remote_files.h"

namespace {

TEST(RemoteFilesTest, LinesSplitOnLineFeedsAndKeepTheirCarriageReturns) {
    std::string why;
    // Each line feed separates two pieces, so n of them give n + 1 lines: two feeds here make
    // three lines, the last one empty. By the same rule an empty text is one empty line, not an
    // empty list.
    EXPECT_EQ(*readRemoteLines("a\nb\n", why), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(*readRemoteLines("a\r\nb", why), (std::vector<std::string>{"a\r", "b"}));
    EXPECT_EQ(*readRemoteLines("", why), (std::vector<std::string>{""}));
}

TEST(RemoteFilesTest, AFileBeyondItsLimitsIsNotRead) {
    std::string why;
    // Both limits are inclusive: a file of exactly the greatest size is read, and one byte more is
    // refused with the reason in `why`.
    EXPECT_TRUE(readRemoteLines(std::string(kMaxRemoteFileBytes, 'x'), why));
    EXPECT_FALSE(readRemoteLines(std::string(kMaxRemoteFileBytes + 1, 'x'), why));
    EXPECT_NE(why.find("at most 4096"), std::string::npos) << why;
    EXPECT_TRUE(readRemoteLines(std::string(kMaxRemoteFileLines - 1, '\n'), why));
    // 64 line feeds and an "x" are only 65 bytes, far below the byte limit, so it is the
    // sixty-fifth line that refuses the file.
    EXPECT_FALSE(readRemoteLines(std::string(kMaxRemoteFileLines, '\n') + "x", why));
    EXPECT_NE(why.find("more than 64 lines"), std::string::npos) << why;
}

// The line feed that ends a file's last line begins no line of its own: it
// leaves the empty piece after it, as every file that ends in one does.
TEST(RemoteFilesTest, SixtyFourLinesEndedByALineFeedAreRead) {
    std::string text;
    for (std::size_t i = 0; i < kMaxRemoteFileLines; ++i) text += "line " + std::to_string(i) + "\n";
    std::string why;
    const auto lines = readRemoteLines(text, why);
    ASSERT_TRUE(lines) << why;
    // 64 lines and the empty piece after the last feed make 65 entries, so a caller must not take
    // kMaxRemoteFileLines as the greatest size of the list.
    ASSERT_EQ(lines->size(), kMaxRemoteFileLines + 1);
    EXPECT_EQ(lines->at(kMaxRemoteFileLines - 1), "line 63");
    EXPECT_EQ(lines->back(), "");
    EXPECT_TRUE(readRemoteLines(text.substr(0, text.size() - 1), why)) << "and without it";
    // The extra piece is allowed only while it is empty and ends the file. Text in it makes it a
    // line, and so does a further line feed.
    for (const std::string& past : {text + "line 64", text + "\n", text + "line 64\n"}) {
        EXPECT_FALSE(readRemoteLines(past, why)) << "a sixty-fifth line, empty or not";
        EXPECT_NE(why.find("more than 64 lines"), std::string::npos) << why;
    }
}

TEST(RemoteFilesTest, TheAdvertisedGameIsNeverTheRunningOne) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool chosen;
        bool firstGame;
        const char* link;
    };
    const std::string us = "com.frostline.frontier";
    // A first line other than our id needs two lines and takes the second; our own id needs three
    // and takes the third. That is why two lines are enough in one case and choose nothing in the
    // other.
    for (const Case& c : {Case{"another game first", {"com.other", "market://one", "market://two"}, true, true, "market://one"},
                          Case{"our own id first", {us, "market://one", "market://two"}, true, false, "market://two"},
                          Case{"a carriage return never matches", {us + "\r", "market://one\r", "market://two\r"}, true, true,
                               "market://one\r"},
                          Case{"two lines, another game", {"com.other", "market://one"}, true, true, "market://one"},
                          Case{"two lines, our own id", {us, "market://one"}, false, false, ""},
                          Case{"one line", {"com.other"}, false, false, ""},
                          Case{"nothing", {}, false, false, ""}}) {
        const auto game = choosePromotedGame(c.lines, us);
        // Checked before the skip, so a case that wrongly chooses nothing fails here. Where no
        // game is expected, firstGame and link are fillers and are not compared.
        ASSERT_EQ(game.has_value(), c.chosen) << c.name;
        if (!game) continue;
        EXPECT_EQ(game->firstGame, c.firstGame) << c.name;
        EXPECT_EQ(game->storeLink, c.link) << c.name;
    }
}

}  // namespace
