#pragma once
// The results of `frostline run` as JUnit XML, which CI systems show.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/scenario_runner.h"

namespace frost::app {

// One testsuite; a testcase per file, with a <failure> (its FILE:LINE message
// and the log lines of the failing line) or an <error> for a file that
// cannot be run.
void writeJUnit(std::ostream& out, const std::vector<ScenarioRun>& runs);
// Writes through a temporary file beside `path`, so that a failed write
// leaves no half-written report. Throws std::runtime_error naming the file.
void saveJUnit(const std::filesystem::path& path, const std::vector<ScenarioRun>& runs);

// Text for XML: markup characters as entities (and, in an attribute, line
// breaks and tabs too, which attributes would lose); characters that XML
// cannot hold (control characters, bytes that are not UTF-8) as U+FFFD.
std::string xmlEscape(std::string_view text, bool attribute);

}  // namespace frost::app
