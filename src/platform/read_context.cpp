/*
 * Builds the messages for errors in data: the place being read, what was expected there and a
 * short form of what was found. The place comes from the stack of path segments that the Step
 * guards push and pop, so it is right only while those guards are alive. Both fail functions leave
 * by throwing a ContentError.
 */
#include "platform/read_context.h"

#include <nlohmann/json.hpp>

#include "platform/content_error.h"

namespace frost {

std::string ReadContext::path() const {
    std::string path;
    for (const auto& p : path_) path += p;
    // Key segments carry a leading dot, so .objects, [2] and .name join to objects[2].name once
    // the first dot is gone.
    if (!path.empty() && path[0] == '.') path.erase(0, 1);
    return path;
}

std::string ReadContext::where() const {
    const std::string at = path();
    return source() + (at.empty() ? "" : ": " + at);
}

void ReadContext::fail(std::string_view expected, const nlohmann::json& got) const {
    throw ContentError(where() + ": expected " + std::string(expected) + ", got " + describeJson(got));
}

void ReadContext::failWith(std::string_view message) const { throw ContentError(where() + ": " + std::string(message)); }

std::string describeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: {
            // A short list of plain values (a point, a few numbers) is shown as it is.
            for (const auto& item : value)
                if (item.is_structured()) return "a list";
            const std::string text = value.dump();
            return text.size() <= 60 ? text : "a list";
        }
        case nlohmann::json::value_t::null: return "null";
        default: {
            std::string text = value.dump();
            // 57 characters and three dots keep the text at 60.
            if (text.size() > 60) text = text.substr(0, 57) + "...";
            return text;
        }
    }
}

}  // namespace frost
