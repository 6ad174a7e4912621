#pragma once
// Bad content: a data file that does not hold what the game expects. The
// message names the file, the JSON path and what was expected.

#include <stdexcept>
#include <string>

namespace frost {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace frost
