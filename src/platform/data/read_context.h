#pragma once
// What a field reader needs while reading data: where it is (for messages),
// and how to resolve names of objects and templates in its scope.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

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
    // The names that resolveObject knows, for suggestions.
    virtual std::vector<std::string> objectNames() const { return {}; }
    // The template stored under `path`, loaded on first use.
    virtual Template loadTemplate(const std::string& path) = 0;

    [[noreturn]] void fail(std::string_view expected, const Json& got) const;
    [[noreturn]] void failWith(std::string_view message) const;
    std::string where() const;
    // The JSON path alone, e.g. "objects[2].components[0].fadeIn".
    std::string path() const;
    // The same place as a JSON pointer, e.g. "/objects/2/components/0/fadeIn".
    std::string pointer() const;

    // One step of the path: a key of an object or an index into a list.
    // A key is not copied: it is the data's own name or a literal, which
    // outlives the step.
    struct Segment {
        std::string_view key;
        std::size_t position = 0;
        bool index = false;  // an index into a list, at `position`
    };
    using Location = std::vector<Segment>;
    // Steps spelled as path() spells them.
    static std::string spell(std::span<const Segment> steps);
    // Where reading is now, from the root of the source.
    Location location() const { return Location(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(depth_)); }

    // Steps into a key, an index or a whole location for as long as it lives.
    class Step {
    public:
        Step(ReadContext& c, Segment segment) : c_(c), count_(1) { c.enter(segment); }
        Step(ReadContext& c, const Location& steps) : c_(c), count_(steps.size()) {
            for (const Segment& s : steps) c.enter(s);
        }
        ~Step() { c_.depth_ -= count_; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadContext& c_;
        std::size_t count_;
    };
    // `name` must outlive the step (the data's own key, or a literal).
    Step key(std::string_view name) { return Step(*this, Segment{name, 0, false}); }
    Step index(std::size_t i) { return Step(*this, Segment{{}, i, true}); }

private:
    // Inline: every field read steps in, some 20,000 times as GamePlay loads.
    void enter(const Segment& segment) {
        if (depth_ == path_.size()) path_.emplace_back();
        path_[depth_++] = segment;
    }

    // Every field read steps in and out: the segments past the depth are
    // kept, so that stepping in again takes no allocation.
    Location path_;
    std::size_t depth_ = 0;
};

// Short text of a JSON value for messages: `"abc"`, `12`, `an object`.
std::string describeJson(const Json& value);

}  // namespace frost
