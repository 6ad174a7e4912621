#include "platform/data/json_text.h"

#include <algorithm>
#include <vector>

#include "platform/data/content_error.h"

namespace frost {
namespace {

using Json = nlohmann::json;

// Follows the JSON path of every event, so that a fault can say where it is.
class TextCheck final : public nlohmann::json_sax<Json> {
public:
    TextCheck(const std::string& text, const std::string& source) : text_(text), source_(source) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        // The library reports a number it cannot hold as out of range, not as
        // a syntax error, once it has read the number: point at its start.
        const bool number = e.id == 406;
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
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool open(bool array) {
        if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            const std::string place = path();
            throw ContentError(source_ + ": " + (place.empty() ? "" : place + ": ") + "lists and objects nest deeper than " +
                               std::to_string(kMaxJsonDepth) + " levels");
        }
        frames_.push_back(Frame{array, 0, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return value();
    }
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
};

}  // namespace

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

Json parseJsonText(const std::string& text, const std::string& source) {
    TextCheck check(text, source);
    Json::sax_parse(text, &check);
    return Json::parse(text);
}

}  // namespace frost
