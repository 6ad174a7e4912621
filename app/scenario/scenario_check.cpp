/*
 * Looks up the names used in scenario files without running a world. The constructor gathers scene
 * and template names from file paths and object names from inside the JSON. check then goes over a
 * file twice: first to tokenize it and collect the names it spawns, then to put each line to a
 * FileCheck, which answers with a message or with nothing. Types, fields and operations come from
 * the global TypeRegistry, so they must be registered before check is called.
 */
#include "scenario/scenario_check.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/data/content_error.h"
#include "platform/data/json_text.h"
#include "platform/base/suggest.h"
#include "platform/data/object_properties.h"
#include "platform/core/type_info.h"
#include "scenario/scenario.h"
#include "scenario/scenario_input.h"
#include "scenario/scenario_values.h"
#include "scenario/target_path.h"

namespace frost::app {
namespace {

namespace fs = std::filesystem;
using scenario::Token;
using scenario::Tokens;

// What may follow an object or a component: its properties, and a component's `enabled`.
std::vector<std::string> properties() {
    std::vector<std::string> names = targetPropertyNames();
    names.emplace_back("enabled");
    return names;
}

// Descends only through arrays and the keys "objects" and "children", so a "name" inside other
// data, such as a component's, is not taken for an object. {"name": "A", "children": [{"name":
// "B"}]} yields A and B.
void collectNames(const Json& j, std::vector<std::string>& names) {
    if (j.is_object()) {
        if (const auto it = j.find("name"); it != j.end() && it->is_string()) names.push_back(it->get<std::string>());
        for (const char* key : {"objects", "children"})
            if (const auto it = j.find(key); it != j.end()) collectNames(*it, names);
    } else if (j.is_array()) {
        for (const Json& item : j) collectNames(item, names);
    }
}

// Gives each file's path relative to the folder, with forward slashes and no extension:
// enemies/rat.json becomes "enemies/rat". A folder that cannot be opened sets ec and yields an
// empty list instead of throwing.
std::vector<std::string> jsonFilesUnder(const fs::path& folder, bool recursive) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Subfolders are still visited as entries, but not entered.
        if (!recursive) it.disable_recursion_pending();
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.push_back(it->path().lexically_relative(folder).replace_extension().generic_string());
    }
    // Directory order is unspecified; sorting keeps the result the same from one machine to the
    // next.
    std::sort(names.begin(), names.end());
    return names;
}

// The checks of one file's lines.
class FileCheck {
public:
    // Scenes and templates are held by reference and must outlive this object; the object names
    // are owned, since they differ from file to file.
    FileCheck(const std::vector<std::string>& scenes, const std::vector<std::string>& templates,
              std::vector<std::string> objects)
        : scenes_(scenes), templates_(templates), objects_(std::move(objects)) {}

    // Needs at least one token. A command with too few arguments gets no fault here, because the
    // size checks let it fall through to the end.
    std::optional<std::string> line(const Tokens& t) const {
        const std::string& command = t[0].text;
        if (t[0].quoted || !scenario::command(command))
            return "unknown command " + command + " (" + scenario::kCommands + ")" +
                   didYouMean(command, scenario::commandNames());
        if ((command == "load" || command == "stage") && t.size() > 1) return named("scene", t[1].text, scenes_);
        if (command == "spawn" && t.size() > 1) return named("template", t[1].text, templates_);
        if (command == "call" && t.size() > 1) return call(t[1].text);
        if (command == "dump" && t.size() > 1) return target(t[1], true);
        // A bare name that is not a target presses a virtual button or key.
        if (command == "press" && t.size() > 1 && scenario::namesATarget(t[1])) return target(t[1], true);
        if (command == "set" && t.size() > 2 && scenario::isWord(t[1], "field")) return target(t[2], true);
        // The point after "at" may be a literal or a target; only a target has a name to look up.
        if (command == "fire" && t.size() > 2 && scenario::isWord(t[1], "at") && !isNumber(t[2]))
            return target(t[2], true);
        if (command == "expect" && t.size() > 1) return expectation(t);
        return std::nullopt;
    }
    // "= TARGET" anywhere on the line names a value of the game.
    std::optional<std::string> references(const Tokens& t) const {
        // The bound leaves room for the token after "=", so an "=" at the end of the line is
        // passed over. Only the first fault is returned.
        for (std::size_t i = 1; i + 1 < t.size(); ++i)
            if (scenario::isWord(t[i], "="))
                if (auto fault = target(t[i + 1], true)) return fault;
        return std::nullopt;
    }

private:
    // Judges by the first character alone: -3 and [1, 2, 3] count as numbers, a quoted "3" does
    // not.
    static bool isNumber(const Token& t) {
        return !t.quoted && !t.text.empty() &&
               (std::isdigit(static_cast<unsigned char>(t.text[0])) || t.text[0] == '-' || t.text[0] == '[');
    }

    static std::optional<std::string> named(const char* what, const std::string& name,
                                            const std::vector<std::string>& known) {
        if (std::find(known.begin(), known.end(), name) != known.end()) return std::nullopt;
        return "no " + std::string(what) + " named " + name + didYouMean(name, known);
    }

    std::optional<std::string> expectation(const Tokens& t) const {
        const std::string& word = t[1].text;
        if (!scenario::expectation(word))
            return "unknown expectation " + word + " (" + scenario::kExpectations + ")" +
                   didYouMean(word, scenario::expectationNames());
        if (word == "scene" && t.size() > 2) return named("scene", t[2].text, scenes_);
        static const char* const targeted[] = {"active", "text", "field", "length"};
        if (t.size() > 2 && std::find(std::begin(targeted), std::end(targeted), word) != std::end(targeted))
            return target(t[2], true);
        // What is expected gone, or counted, may well never have been there.
        if ((word == "gone" || word == "count") && t.size() > 2) return target(t[2], false);
        return std::nullopt;
    }

    std::optional<std::string> call(const std::string& path) const {
        // The last dot separates the operation: @Door.Lock.open has the owner @Door.Lock and the
        // operation open.
        const auto dot = path.rfind('.');
        if (dot == std::string::npos) return std::nullopt;  // the runner tells the usage
        const std::string owner = path.substr(0, dot);
        const std::string operation = path.substr(dot + 1);
        // Static classes are tried first, because target() looks a bare head up among the
        // component types.
        if (const StaticClassInfo* statics = TypeRegistry::global().findStatic(owner))
            return operationOf(*statics, operation);
        if (auto fault = target({owner, false}, true)) return fault;
        // The component's type, where the target names it (Type, @Object.Type).
        if (const TypeInfo* type = TypeRegistry::global().find(owner.substr(owner.rfind('.') + 1)))
            return operationOf(*type, operation);
        return std::nullopt;
    }

    static std::optional<std::string> operationOf(const OperationTable& table, const std::string& name) {
        if (table.hasOperation(name)) return std::nullopt;
        return table.name() + " has no operation " + name + didYouMean(name, table.operationNames());
    }

    // The head of a target and, after a type, its next segment.
    std::optional<std::string> target(const Token& token, bool mustExist) const {
        const std::string& path = token.text;
        // Unquoted words like true, missing or 3 end here. Quoted text goes on, since it may be an
        // object name that starts with @.
        if (path.empty() || (!token.quoted && path[0] != '@' && !std::isupper(static_cast<unsigned char>(path[0]))))
            return std::nullopt;  // a literal, not a target
        const std::vector<std::string> segments = splitSegments(path);
        const std::string& head = segments[0];
        if (head.starts_with("@")) {
            // Only the last name of an object path is looked up: @Level/Door checks Door and says
            // nothing about Level. Without a slash, just the @ is dropped.
            const std::string name = head.substr(head.rfind('/') == std::string::npos ? 1 : head.rfind('/') + 1);
            if (mustExist && std::find(objects_.begin(), objects_.end(), name) == objects_.end())
                return "no object named " + name + " in the content or spawned by this file" +
                       didYouMean(name, objects_);
            return segments.size() > 1 ? componentOrProperty(segments[1]) : std::nullopt;
        }
        // Quoted text without an @ is a plain string, even when it starts with a capital as type
        // names do.
        if (token.quoted) return std::nullopt;
        // Time is no registered type, so it is accepted by name and whatever follows it is not
        // checked.
        if (head == "Time") return std::nullopt;
        const TypeInfo* type = TypeRegistry::global().find(head);
        if (type == nullptr) {
            std::vector<std::string> heads = TypeRegistry::global().names();
            heads.emplace_back("Time");
            return "no component type named " + head + didYouMean(head, heads);
        }
        if (segments.size() < 2) return std::nullopt;
        // Drops an index, so items[2] is looked up as items; with no bracket, npos keeps the whole
        // segment.
        const std::string segment = segments[1].substr(0, segments[1].find('['));
        if (type->field(segment) || type->hasOperation(segment)) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& f : type->fields()) names.push_back(f->name());
        // After a type may also come a property or another component type. Only the verdict is
        // used here, because the message below can also suggest the type's own fields.
        if (componentOrProperty(segment) == std::nullopt) return std::nullopt;
        const std::vector<std::string> more = properties();
        names.insert(names.end(), more.begin(), more.end());
        return type->name() + " has no field " + segment + ", and it is no property or component type" +
               didYouMean(segment, names);
    }

    static std::optional<std::string> componentOrProperty(const std::string& segment) {
        const std::string name = segment.substr(0, segment.find('['));
        const std::vector<std::string> more = properties();
        if (TypeRegistry::global().find(name) || std::find(more.begin(), more.end(), name) != more.end())
            return std::nullopt;
        std::vector<std::string> names = TypeRegistry::global().names();
        names.insert(names.end(), more.begin(), more.end());
        return "no component type or property named " + name + didYouMean(name, names);
    }

    const std::vector<std::string>& scenes_;
    const std::vector<std::string>& templates_;
    std::vector<std::string> objects_;
};

}  // namespace

// Scenes are taken from the top folder only, templates from subfolders as well.
ScenarioChecker::ScenarioChecker(const fs::path& contentRoot)
    : scenes_(jsonFilesUnder(contentRoot / "scenes", false)),
      templates_(jsonFilesUnder(contentRoot / "templates", true)) {
    for (const fs::path& folder : {contentRoot / "scenes", contentRoot / "templates"}) {
        const bool scenes = folder.filename() == "scenes";
        for (const std::string& name : scenes ? scenes_ : templates_) {
            const fs::path file = folder / (name + ".json");
            // Caught per file, so one that does not parse costs only its own names and the rest
            // are still collected.
            try {
                collectNames(parseJsonFile(file), objects_);
            } catch (const ContentError&) {
                // a broken content file is told when content is checked
            }
        }
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(objects_.begin(), objects_.end());
    objects_.erase(std::unique(objects_.begin(), objects_.end()), objects_.end());
}

void ScenarioChecker::check(const fs::path& file, std::vector<std::string>& faults) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        faults.push_back(file.string() + ": cannot be read");
        return;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    // Objects the file spawns under a name of its own exist once it has run that far.
    std::vector<std::string> objects = objects_;
    // Both vectors run parallel to lines. An unreadable line keeps empty tokens and has its
    // message in the other vector, which the second pass therefore tests first.
    std::vector<Tokens> tokens(lines.size());
    std::vector<std::optional<std::string>> unreadable(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            tokens[i] = scenario::tokenize(lines[i]);
        } catch (const std::exception& e) {
            unreadable[i] = e.what();
            continue;
        }
        const Tokens& t = tokens[i];
        // Searches for "as" because a position may come before it: spawn enemies/rat at 1 2 3 as
        // Boss adds Boss. The bound ensures that a name follows.
        for (std::size_t k = 1; k + 1 < t.size(); ++k)
            if (scenario::isWord(t[0], "spawn") && scenario::isWord(t[k], "as")) objects.push_back(t[k + 1].text);
    }
    // Built after the first pass, when the list of spawned names is complete; objects is moved
    // from and must not be used below.
    const FileCheck checks(scenes_, templates_, std::move(objects));
    bool anyCommand = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string at = file.string() + ":" + std::to_string(i + 1) + ": ";
        if (unreadable[i]) {
            faults.push_back(at + *unreadable[i]);
            continue;
        }
        if (tokens[i].empty()) continue;
        anyCommand = true;
        if (auto fault = checks.line(tokens[i])) faults.push_back(at + *fault);
        // Asked separately from the command's own check, so one line can report two faults.
        if (auto fault = checks.references(tokens[i])) faults.push_back(at + *fault);
    }
    // An unreadable line was an attempt at a command, so a file with nothing else reports just
    // that fault and not an empty file as well.
    if (!anyCommand && std::none_of(unreadable.begin(), unreadable.end(), [](const auto& u) { return u.has_value(); }))
        faults.push_back(file.string() + ": holds no command, only blank lines and comments");
}

}  // namespace frost::app
