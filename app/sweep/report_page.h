#pragma once
// The frame of the sweep's pages (the report and the comparison): one file
// of HTML with its style inline, that opens without a network and prints
// readably (black on white, no chart cut across pages).

#include <iosfwd>
#include <string>

namespace frost::app {

// Everything up to the body's first element.
void writePageStart(std::ostream& out, const std::string& title);
void writePageEnd(std::ostream& out);

}  // namespace frost::app
