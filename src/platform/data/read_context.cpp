#include "platform/data/read_context.h"

#include <nlohmann/json.hpp>

#include "platform/data/content_error.h"

namespace frost {

// The dot goes only before a key that is not first: the steps objects, 2, name give
// "objects[2].name", and a leading index gives "[2]".
std::string ReadContext::spell(std::span<const Segment> steps) {
    std::string path;
    for (const Segment& s : steps) {
        if (s.index)
            path.append("[").append(std::to_string(s.position)).append("]");
        else
            path.append(path.empty() ? "" : ".").append(s.key);
    }
    return path;
}

std::string ReadContext::path() const { return spell({path_.data(), depth_}); }

std::string ReadContext::pointer() const {
    std::string pointer;
    for (std::size_t i = 0; i < depth_; ++i) {
        const Segment& s = path_[i];
        pointer += '/';
        if (s.index) {
            pointer += std::to_string(s.position);
            continue;
        }
        // JSON pointers reserve both characters, so the key "a/b~c" becomes "a~1b~0c". Going
        // character by character keeps an escape just written from being escaped again.
        for (const char ch : s.key) pointer += ch == '~' ? "~0" : ch == '/' ? "~1" : std::string(1, ch);
    }
    return pointer;
}

std::string ReadContext::where() const {
    const std::string at = path();
    return source() + (at.empty() ? "" : ": " + at);
}

void ReadContext::fail(std::string_view expected, const Json& got) const {
    std::string message = "expected ";
    message.append(expected).append(", got ").append(describeJson(got));
    failWith(message);
}

void ReadContext::failWith(std::string_view message) const {
    std::string what = where();
    what.append(": ").append(message);
    throw ContentError(what, {{source(), pointer(), std::string(message)}});
}

namespace {
// A value told in a message may hold a text the game took from outside (a
// download, a scenario's `= TARGET`): bytes that are not UTF-8 are shown as
// U+FFFD rather than failing the message itself.
std::string shown(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: {
            // A short list of plain values (a point, a few numbers) is shown as it is.
            for (const auto& item : value)
                if (item.is_structured()) return "a list";
            const std::string text = shown(value);
            return text.size() <= 60 ? text : "a list";
        }
        case Json::value_t::null: return "null";
        default: {
            std::string text = shown(value);
            if (text.size() > 60) text.replace(57, std::string::npos, "...");
            return text;
        }
    }
}

}  // namespace frost
