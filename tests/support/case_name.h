#pragma once
// A table case's name as GoogleTest takes it, from the case's own `what`:
// its letters and digits, every other character an underscore.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct CaseNamedByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace testing_support
