/*
 * Turns text or a file into a JSON value in up to two readings. The quick reader goes first; if it
 * declines, the library parses the text again and sends its events through a handler that tracks
 * the path, enforces the limits and forwards to the value builder. Faults leave that handler as
 * ContentError exceptions, not as return values.
 */
#include "platform/data/json_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/file_bytes.h"
#include "platform/data/content_error.h"
#include "platform/data/json_quick_reader.h"

namespace frost {
namespace {

// Follows the JSON path of every event, so that a fault can say where it is,
// and refuses nesting past the limit before the value under it is built;
// what passes goes on to the library's own builder of values.
class TextCheck final : public nlohmann::json_sax<Json> {
public:
    // Keeps references to all three arguments, so they must outlive the parse.
    TextCheck(const std::string& text, const std::string& source, Json& result)
        : text_(text), source_(source), build_(result) {}

    // In each event the check stands left of &&, so a limit throws before the builder receives the
    // value.
    bool null() override { return value() && build_.null(); }
    bool boolean(bool b) override { return value() && build_.boolean(b); }
    bool number_integer(number_integer_t n) override { return value() && build_.number_integer(n); }
    bool number_unsigned(number_unsigned_t n) override { return value() && build_.number_unsigned(n); }
    bool number_float(number_float_t n, const string_t& s) override { return value() && build_.number_float(n, s); }
    bool string(string_t& s) override { return value() && build_.string(s); }
    bool binary(binary_t& b) override { return value() && build_.binary(b); }
    // An opened container is counted in its parent only when it closes. While [[1, x is read, the
    // outer index is still 0 and the inner one is 1, so a fault at x is placed at [0][1].
    bool start_object(std::size_t n) override { return open(false) && build_.start_object(n); }
    bool start_array(std::size_t n) override { return open(true) && build_.start_array(n); }
    bool end_object() override { return close() && build_.end_object(); }
    bool end_array() override { return close() && build_.end_array(); }
    bool key(string_t& name) override {
        Frame& object = frames_.back();
        object.key.clear();  // the path names the object, not its last member
        if (++object.members > kMaxJsonEntries) tooMany("members an object");
        object.key = name;
        return build_.key(name);
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        // The library reports a number it cannot hold as out of range, not as
        // a syntax error, once it has read the number: point at its start.
        const bool number = e.id == 406;
        // For a number, `position` is just past its end: in [1e999] it is 6, less 5 characters
        // gives byte 1, shown as column 2. Otherwise it counts bytes read, so the faulty byte is
        // one before it. The min and the test for 0 keep the unsigned subtraction from wrapping.
        const std::size_t byte = number ? position - std::min(position, token.size()) : position == 0 ? 0 : position - 1;
        const std::string place = path();
        const std::string where = source_ + ":" + lineAndColumn(text_, byte) + ": " + (place.empty() ? "" : place + ": ");
        if (number)
            throw ContentError(where + "expected a number within the range of a double, got " +
                               (token.size() > 40 ? token.substr(0, 37) + "..." : token));
        std::string what = e.what();
        if (const auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        throw ContentError(where + "not valid JSON: " + what);
    }

private:
    // One open list or object. Lists use `index`, objects use `key` and `members`.
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
        std::size_t members = 0;
    };

    bool value() {
        makeRoom();
        return stepOn();
    }
    // The list's next entry, at `index` (as the path names it), begins.
    void makeRoom() {
        if (!frames_.empty() && frames_.back().array && frames_.back().index >= kMaxJsonEntries)
            tooMany("entries a list");
    }
    bool stepOn() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool open(bool array) {
        makeRoom();
        // The 65th level is refused here, before a frame or value is made for it.
        if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            const std::string place = path();
            throw ContentError(source_ + ": " + (place.empty() ? "" : place + ": ") + "lists and objects nest deeper than " +
                               std::to_string(kMaxJsonDepth) + " levels");
        }
        frames_.push_back(Frame{array, 0, {}, 0});
        return true;
    }
    // The frame goes first, so that stepOn() advances the parent list; at the root there is no
    // parent and nothing is stepped.
    bool close() {
        frames_.pop_back();
        return stepOn();
    }
    [[noreturn]] void tooMany(const char* what) const {
        const std::string place = path();
        throw ContentError(source_ + ": " + (place.empty() ? "" : place + ": ") + "past the " +
                           std::to_string(kMaxJsonEntries) + " " + what + " may hold");
    }
    // Joins the frames from the outermost in, for example objects[2].components[0].type. An object
    // with no key yet adds nothing, and the root object's leading dot is cut.
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                out += "." + f.key;
        }
        if (!out.empty() && out[0] == '.') out.erase(0, 1);
        return out;
    }

    const std::string& text_;
    const std::string& source_;
    std::vector<Frame> frames_;
    nlohmann::detail::json_sax_dom_parser<Json> build_;
};

}  // namespace

// Columns count bytes, so a two-byte character takes two. Byte 3 of "a\nbc" gives 2:2; a byte past
// the end gives the place after the last one.
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

Json parseJsonFile(const std::filesystem::path& file) {
    return readingFile(file.string(), [&] {
        std::string text;
        bool tooLarge = false;
        // `tooLarge` only chooses the message; either way a failed read throws before parsing.
        if (!readFileBytes(file, text, kMaxContentFileBytes, tooLarge))
            throw ContentError(file.string() + (tooLarge ? ": more than " + std::to_string(kMaxContentFileBytes) +
                                                               " bytes (16 MiB), the most a content file may hold"
                                                         : ": cannot be read"));
        return parseJsonText(text, file.string());
    });
}

Json parseJsonText(const std::string& text, const std::string& source) {
    Json result;
    if (quickReadJson(text, result)) return result;
    // Drops whatever the quick reader left half built.
    result = Json();
    TextCheck check(text, source, result);
    // The result is not tested, because parse_error() and the limit checks throw.
    Json::sax_parse(text, &check);
    return result;
}

}  // namespace frost
