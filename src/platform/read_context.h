#pragma once
// What a field reader needs while reading data: where it is (for messages),
// and how to resolve names of objects and templates in its scope.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class GameObject;
struct Template;

class ReadContext {
public:
    virtual ~ReadContext() = default;

    // The file or source being read, e.g. "content/scenes/GamePlay.json".
    virtual std::string source() const = 0;
    // The object of this scope with that name or "Parent/Child" path; null when none.
    virtual GameObject* resolveObject(std::string_view name, std::string& whyNot) = 0;
    // The template stored under `path`, loaded on first use.
    virtual Template loadTemplate(const std::string& path) = 0;

    [[noreturn]] void fail(std::string_view expected, const nlohmann::json& got) const;
    [[noreturn]] void failWith(std::string_view message) const;
    std::string where() const;
    // The JSON path alone, e.g. "objects[2].components[0].fadeIn".
    std::string path() const;

    class Step {
    public:
        Step(ReadContext& c, std::string segment) : c_(c) { c_.path_.push_back(std::move(segment)); }
        ~Step() { c_.path_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadContext& c_;
    };
    Step key(std::string_view name) { return Step(*this, "." + std::string(name)); }
    Step index(std::size_t i) { return Step(*this, "[" + std::to_string(i) + "]"); }

private:
    std::vector<std::string> path_;
};

// Short text of a JSON value for messages: `"abc"`, `12`, `an object`.
std::string describeJson(const nlohmann::json& value);

}  // namespace frost
