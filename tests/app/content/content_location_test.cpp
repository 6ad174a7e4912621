// Where the program finds its content, and the identity --version gives it.

#include "content/content_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "support/test_folder.h"
#include "content/version.h"

namespace {

namespace fs = std::filesystem;
using frost::app::contentIdentity;
using frost::app::findContent;

// The tests share one temporary tree of three folders: named and variable each hold scenes/, while
// empty lacks it and so cannot pass for content.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "named" / "scenes");
        fs::create_directories(root / "variable" / "scenes");
        fs::create_directories(root / "empty");
    }
    // The environment belongs to the process, so a variable left set would redirect a later test's
    // findContent(std::nullopt).
    void TearDown() override { ::unsetenv(frost::app::kContentVariable); }
    // Declared before root, which is initialised from it; members are built in this order.
    testing_support::TestFolder folder{"content"};
    const fs::path root = folder.path();
};

TEST_F(ContentLocationTest, TheOptionThenTheVariableThenBesideTheProgram) {
    ::setenv(frost::app::kContentVariable, (root / "variable").c_str(), 1);
    // The variable still names the other folder here, so this result shows the option winning over
    // it.
    EXPECT_EQ(findContent(root / "named"), root / "named");
    EXPECT_EQ(findContent(std::nullopt), root / "variable");
    EXPECT_EQ(frost::app::contentBeside("/opt/frostline/bin/frostline"), "/opt/frostline/share/frostline/content");
}

TEST_F(ContentLocationTest, AFolderWithoutScenesIsRefusedNamingWhereItLooked) {
    try {
        findContent(root / "empty");
        FAIL() << "a folder without scenes/ was taken";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find((root / "empty").string() + " (named by --content)"), std::string::npos) << what;
        EXPECT_NE(what.find("FROSTLINE_CONTENT=DIR"), std::string::npos) << what;
    }
}

TEST_F(ContentLocationTest, TheIdentityFollowsTheFilesAndTheirNames) {
    const fs::path content = root / "named";
    std::ofstream(content / "scenes" / "Camp.json") << "{\"objects\": []}";
    const std::string first = contentIdentity(content);
    // The size is checked as unsigned, and the same untouched folder must then give the same text
    // twice.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(contentIdentity(content), first);
    std::ofstream(content / "scenes" / "Camp.json") << "{\"objects\": [{}]}";
    const std::string edited = contentIdentity(content);
    EXPECT_NE(edited, first);
    // The rename leaves the bytes alone, so comparing with edited rather than first ties the
    // change to the name.
    fs::rename(content / "scenes" / "Camp.json", content / "scenes" / "Yard.json");
    EXPECT_NE(contentIdentity(content), edited);
}

}  // namespace
