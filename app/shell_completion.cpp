/*
 * Completes the last word of a shell line by fixed rules on the command and the number of words
 * already finished. completions() separates the finished words from the one being typed,
 * candidates() chooses a list by position, and targets() with afterDot() reads names from the type
 * registry and the live world. The lists come back whole, and completions() then keeps what begins
 * with the typed word, sorted and without doubles.
 */
#include "shell_completion.h"

#include <algorithm>
#include <filesystem>

#include "platform/data/content_library.h"
#include "platform/core/world.h"
#include "scenario_values.h"
#include "target_path.h"

namespace frost::app {
namespace {

// The loop goes one step beyond the text so that the last word is closed like the others; empty
// stretches between spaces are dropped. Quotes have no meaning here.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ' ') {
            if (i > start) out.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

std::vector<std::string> templatePaths(const ContentLibrary& content) {
    std::vector<std::string> paths;
    const std::filesystem::path root = content.root() / "templates";
    std::error_code ec;
    // Errors go to `ec` and end the walk, so an unreadable or absent folder gives an empty list.
    // Paths are relative to the templates folder, with forward slashes and without `.json`.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
    return paths;
}

// What may follow `head.` in a target.
std::vector<std::string> afterDot(World& world, const std::string& head) {
    std::vector<std::string> names;
    if (const StaticClassInfo* statics = TypeRegistry::global().findStatic(head)) return statics->operationNames();
    if (head == "Time") return {"frameCount", "time", "unscaledTime", "deltaTime", "timeScale"};
    Target t;
    try {
        // A head that names nothing yet is normal in the middle of typing and simply gives no
        // names.
        t = resolveTarget(world, head);
    } catch (const TargetError&) {
        return names;
    }
    if (t.isValue()) {
        // The value is held in a local because items() only refers to it and it must outlive the
        // loop. Only a JSON object has names to offer; an array, number or text gives none.
        const nlohmann::json value = t.value();
        if (value.is_object())
            for (const auto& [key, v] : value.items()) names.push_back(key);
        return names;
    }
    // A component's own names come first, and then the object properties and the sibling
    // components below are added too.
    if (t.component) {
        for (const auto& field : t.component->type().fields()) names.push_back(field->name());
        const std::vector<std::string> operations = t.component->type().operationNames();
        names.insert(names.end(), operations.begin(), operations.end());
        names.emplace_back("enabled");
    }
    for (const char* property : {"position", "localScale", "active", "tag", "layer", "name"})
        names.emplace_back(property);
    if (GameObject* owner = t.ownerObject())
        for (const auto& c : owner->components()) names.push_back(c->type().name());
    return names;
}

// Whatever follows the last dot is looked up and put back behind its head, so that the results can
// be compared with the whole typed word: `Time.de` is answered with `Time.deltaTime` among others.
std::vector<std::string> targets(World& world, const std::string& word) {
    std::vector<std::string> names;
    if (const auto dot = word.rfind('.'); dot != std::string::npos) {
        const std::string head = word.substr(0, dot);
        for (const std::string& name : afterDot(world, head)) names.push_back(head + "." + name);
        return names;
    }
    if (word.starts_with("@")) {
        // Names containing a space are left out, as words() would split them.
        for (const std::string& name : liveObjectNames(world))
            if (name.find(' ') == std::string::npos) names.push_back("@" + name);
        return names;
    }
    names = TypeRegistry::global().names();
    for (const StaticClassInfo* statics : TypeRegistry::global().allStatic()) names.push_back(statics->name());
    names.emplace_back("Time");
    return names;
}

std::vector<std::string> candidates(World& world, const std::vector<std::string>& before, const std::string& word,
                                    bool& target) {
    std::vector<std::string> shellWords = scenario::commandNames();
    shellWords.insert(shellWords.end(), {"help", "quit"});
    if (before.empty()) return shellWords;
    const std::string& command = before[0];
    // Rules for the word right after the command. A command not named here, such as `call` or
    // `press`, falls through to the targets at the end.
    if (before.size() == 1) {
        if (command == "help") return shellWords;
        if (command == "expect") return scenario::expectationNames();
        if (command == "set") return {"pref", "save", "field"};
        if (command == "load" || command == "stage") return content(world).sceneNames();
        if (command == "spawn") return templatePaths(content(world));
        if (command == "fire") return {"along", "at"};
    }
    // Has to come before the general answer below, which would offer targets in place of scenes.
    if (before.size() == 2 && command == "expect" && before[1] == "scene") return content(world).sceneNames();
    // `help` gets here only with its command already given, and `mark` takes no words, so neither
    // has anything more to offer.
    if (command == "help" || command == "mark") return {};
    // Everything else is completed as a target, and the flag tells the caller that a dot may go on
    // from it.
    target = true;
    return targets(world, word);
}

}  // namespace

Completion completions(World& world, std::string_view lineBefore) {
    std::vector<std::string> before = words(lineBefore);
    std::string word;
    // A line ending in a space has no word in progress: `load ` leaves the word empty and offers
    // every scene, while `load Ga` keeps only scenes beginning with `Ga`.
    if (!lineBefore.empty() && lineBefore.back() != ' ') {
        word = before.back();
        before.pop_back();
    }
    Completion out;
    // Inside a quoted text or a bracketed value nothing is completed.
    if (std::count(lineBefore.begin(), lineBefore.end(), '"') % 2 != 0 || word.starts_with("[") ||
        word.starts_with("{"))
        return out;
    for (std::string& c : candidates(world, before, word, out.targets))
        if (c.starts_with(word)) out.words.push_back(std::move(c));
    // Sorting brings equal names together, which unique() needs to remove them.
    std::sort(out.words.begin(), out.words.end());
    out.words.erase(std::unique(out.words.begin(), out.words.end()), out.words.end());
    return out;
}

}  // namespace frost::app
