#pragma once
// A folder of the running test's own under the test temporary directory,
// named by its kind, the test and the process (ctest runs tests side by
// side, and two builds may run theirs on one machine): made empty, removed
// with the folder object.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TestFolder {
public:
    explicit TestFolder(const std::string& kind) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? info->name() : "outside-a-test";
        std::replace(test.begin(), test.end(), '/', '_');  // a parameterised test's name
        path_ = std::filesystem::path(::testing::TempDir()) /
                (kind + "-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to `relative` inside, making its folders; the file's path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
