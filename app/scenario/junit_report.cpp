/*
 * Turns finished scenario runs into a JUnit XML report and puts it on disk. saveJUnit opens a file
 * beside the target, writeJUnit streams the whole document into it, and a rename then gives it its
 * final name. Paths, messages and log lines go through xmlEscape on the way, because they can hold
 * arbitrary bytes and an XML parser rejects a whole document for one illegal character.
 */
#include "scenario/junit_report.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "platform/base/utf8.h"

namespace frost::app {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed character at `i` if XML can hold it, or 0.
std::size_t xmlCharacterBytes(std::string_view s, std::size_t i) {
    const Utf8Character c = firstUtf8Character(s.substr(i));
    // U+FFFE and U+FFFF are well-formed UTF-8, but XML 1.0 excludes them, so they get the same 0
    // as a malformed byte.
    return c.character == 0xFFFE || c.character == 0xFFFF ? 0 : c.bytes;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

}  // namespace

std::string xmlEscape(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Plain char may be signed, so without the cast a byte such as 0xC3 would compare as
        // negative and miss this branch.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = xmlCharacterBytes(text, i);
            out += length ? text.substr(i, length) : kReplacement;
            // A bad byte is skipped alone, so a good character after it survives: the byte FF
            // followed by "A" becomes U+FFFD and "A".
            i += length ? length : 1;
            continue;
        }
        ++i;
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            case '\r':
                // Escaped in element text too, since XML parsers turn a raw carriage return into a
                // line feed.
                out += "&#13;";
                break;
            default:
                // XML 1.0 forbids these even as numeric references, so replacement is the only way
                // to show them.
                if (static_cast<unsigned char>(c) < 0x20)
                    out += kReplacement;
                else
                    out += c;
        }
    }
    return out;
}

void writeJUnit(std::ostream& out, const std::vector<ScenarioRun>& runs) {
    std::size_t failures = 0, errors = 0;
    double total = 0;
    for (const ScenarioRun& r : runs) {
        failures += r.result.outcome == FileResult::Outcome::Failed;
        errors += r.result.outcome == FileResult::Outcome::Unusable;
        total += r.seconds;
    }
    // There is a single suite, so both elements carry the same totals: three runs, one failed and
    // one unusable, give tests="3" failures="1" errors="1".
    const std::string counts = "tests=\"" + std::to_string(runs.size()) + "\" failures=\"" + std::to_string(failures) +
                               "\" errors=\"" + std::to_string(errors) + "\" time=\"" + seconds(total) + "\"";
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"frostline run\" " << counts << ">\n"
        << "  <testsuite name=\"scenarios\" " << counts << ">\n";
    for (const ScenarioRun& r : runs) {
        out << "    <testcase classname=\"scenarios\" name=\"" << xmlEscape(r.path, true) << "\" time=\""
            << seconds(r.seconds) << "\"";
        const FileResult& f = r.result;
        if (f.outcome == FileResult::Outcome::Passed) {
            out << "/>\n";
            continue;
        }
        const char* element = f.outcome == FileResult::Outcome::Failed ? "failure" : "error";
        std::string body = f.message;
        for (const std::string& line : f.logged) body += "\n  " + line;
        out << ">\n      <" << element << " message=\"" << xmlEscape(f.message, true) << "\">" << xmlEscape(body, false)
            << "</" << element << ">\n    </testcase>\n";
    }
    out << "  </testsuite>\n</testsuites>\n";
}

void saveJUnit(const std::filesystem::path& path, const std::vector<ScenarioRun>& runs) {
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        writeJUnit(file, runs);
        // Closing flushes the buffer, so a full disk shows up in the check below; the destructor
        // would swallow that error. A file that could not be opened is caught by the same check.
        file.close();
        if (!file) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            throw std::runtime_error("cannot write the JUnit report " + path.string());
        }
    }
    std::error_code ec;
    // Both names share a directory, so this stays within one filesystem, and it replaces a report
    // left by an earlier run.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("cannot write the JUnit report " + path.string() + ": " + ec.message());
    }
}

}  // namespace frost::app
