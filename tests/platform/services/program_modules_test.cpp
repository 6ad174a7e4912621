// The HTTP backends are modules loaded at their first use: each is found
// with its entry point, the folder is beside the program unless the
// variable names another, and what cannot be loaded is told with the file,
// the reason and the way to look elsewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/program_modules.h"
#include "platform/services/http_transfers.h"
#include "platform/services/local_http_server.h"

namespace frost::testing {
namespace {

TEST(ProgramModulesTest, EachBackendGivesItsEntryPoint) {
    EXPECT_NE(moduleEntry(kHttpClientModule, kHttpClientEntry), nullptr);
    EXPECT_NE(moduleEntry(kHttpServerModule, kHttpServerEntry), nullptr);
}

TEST(ProgramModulesTest, TheFolderIsBesideTheProgramUnlessTheVariableNamesOne) {
    const char* set = std::getenv(kModulesVariable);
    const std::optional<std::string> saved = set ? std::optional<std::string>(set) : std::nullopt;
    ::setenv(kModulesVariable, "/opt/elsewhere", 1);
    EXPECT_EQ(moduleFolder(), "/opt/elsewhere");
    ::unsetenv(kModulesVariable);
    EXPECT_EQ(moduleFolder(), runningProgram().parent_path().parent_path() / "lib" / "frostline");
    if (saved) ::setenv(kModulesVariable, saved->c_str(), 1);
}

TEST(ProgramModulesTest, WhatCannotBeLoadedIsToldWithItsFile) {
    struct Case {
        const char* module;
        const char* entry;
        std::string told;
    };
    const std::string folder = moduleFolder().string();
    for (const Case& c : {Case{"no-such-module", "anything", folder + "/no-such-module.so cannot be loaded: "},
                          Case{"no-such-module", "anything", "set FROSTLINE_MODULES=DIR to load it from elsewhere"},
                          Case{kHttpClientModule, "no_such_entry", "has no entry point no_such_entry"}}) {
        try {
            moduleEntry(c.module, c.entry);
            ADD_FAILURE() << c.module << " " << c.entry << " was loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace frost::testing
