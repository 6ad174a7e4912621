/*
 * Turns the line before the cursor into the words Tab may put there. completions() cuts the line
 * into finished words and the word being typed, candidates() fits the finished words to the forms
 * read from the command's usage text, and standingFor() fills a placeholder from the world or its
 * content. The candidates come back unfiltered; comparing them with the typed word, sorting and
 * dropping doubles is left to completions(). The usage text serves as the grammar, so a change in
 * its notation has to be followed in usageWords(), forms() and placeholder().
 */
#include "shell/shell_completion.h"

#include <algorithm>
#include <filesystem>

#include "platform/data/content_library.h"
#include "platform/data/object_properties.h"
#include "platform/core/world.h"
#include "scenario/scenario_values.h"
#include "shell/shell_help.h"
#include "scenario/target_path.h"

namespace frost::app {
namespace {

// Cuts at spaces only and knows nothing of quotes, so `"@Final Point"` becomes two words. Runs of
// spaces give no empty words.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Runs one step past the last character, so that the final word is closed by the same branch
    // as the others; the size test comes first and keeps line[i] in range.
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ' ') {
            if (i > start) out.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Unlike words(), keeps empty parts, and a text without `by` comes back whole, so the result has
// at least one part. `by` must not be empty, or the search would find the same place for ever.
std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = text.find(by); at != std::string::npos; at = text.find(by, start)) {
        out.push_back(text.substr(start, at - start));
        start = at + by.size();
    }
    out.push_back(text.substr(start));
    return out;
}

std::vector<std::string> templatePaths(const ContentLibrary& content) {
    std::vector<std::string> paths;
    const std::filesystem::path root = content.root() / "templates";
    std::error_code ec;
    // With the error code, a templates folder that cannot be opened gives an end iterator, hence
    // an empty list instead of an exception. A file templates/pickups/jerky.json is listed as
    // `pickups/jerky`.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
    return paths;
}

// What may follow `head.` in a target.
std::vector<std::string> afterDot(World& world, const std::string& head) {
    std::vector<std::string> names;
    // Static classes and Time are answered before resolveTarget() is asked, and a static class
    // offers its operations alone.
    if (const StaticClassInfo* statics = TypeRegistry::global().findStatic(head)) return statics->operationNames();
    if (head == "Time") return clockPropertyNames();
    Target t;
    // A half-typed or unknown head is ordinary while typing, so it gives no names and the error
    // stops here.
    try {
        t = resolveTarget(world, head);
    } catch (const TargetError&) {
        return names;
    }
    if (t.isValue()) return namesInside(t.value());
    // There is no return here: a component goes on to offer the object properties and the
    // components of its owner as well.
    if (t.component) {
        for (const auto& field : t.component->type().fields()) names.push_back(field->name());
        const std::vector<std::string> operations = t.component->type().operationNames();
        names.insert(names.end(), operations.begin(), operations.end());
        names.emplace_back("enabled");
    }
    for (std::string& property : targetPropertyNames()) names.push_back(std::move(property));
    if (GameObject* owner = t.ownerObject())
        for (const auto& c : owner->components()) names.push_back(c->type().name());
    return names;
}

// The names carry everything before the last dot, because completions() compares them with the
// whole word: for `@Player.Inv` the head is `@Player`, and a component is offered as
// `@Player.InventoryManager`.
std::vector<std::string> targets(World& world, const std::string& word) {
    std::vector<std::string> names;
    if (const auto dot = word.rfind('.'); dot != std::string::npos) {
        const std::string head = word.substr(0, dot);
        for (const std::string& name : afterDot(world, head)) names.push_back(head + "." + name);
        return names;
    }
    if (word.starts_with("@")) {
        // A name with a space would have to be quoted, and words() would cut it in two, so such
        // objects are not offered.
        for (const std::string& name : liveObjectNames(world))
            if (name.find(' ') == std::string::npos) names.push_back("@" + name);
        return names;
    }
    names = TypeRegistry::global().names();
    for (const StaticClassInfo* statics : TypeRegistry::global().allStatic()) names.push_back(statics->name());
    names.emplace_back("Time");
    return names;
}

// A usage's words, with ` | ` as the word "|" and an optional part,
// brackets and all, as one word.
std::vector<std::string> usageWords(const std::string& usage) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < usage.size();) {
        if (usage[i] == ' ') {
            ++i;
            continue;
        }
        // An optional part runs to its first `]`, which is kept, so brackets cannot be nested; any
        // other word runs to the next space or the end. `call TARGET.OPERATION [ARG ...]` gives
        // three words, the last being `[ARG ...]`.
        const std::size_t close = usage.find(usage[i] == '[' ? ']' : ' ', i);
        const std::size_t end = close == std::string::npos ? usage.size() : close + (usage[i] == '[' ? 1 : 0);
        out.push_back(usage.substr(i, end - i));
        i = end;
    }
    return out;
}

// The forms of a command as its help writes them, each as its words; each
// choice of an optional part makes a form of its own, and what follows the
// part is left out.
std::vector<std::vector<std::string>> forms(const std::string& command) {
    // `spawn TEMPLATE [at POINT] [as NAME]` gives `spawn TEMPLATE at POINT` and then `spawn
    // TEMPLATE`; `[as NAME]` is skipped because an optional part has already been passed.
    std::vector<std::vector<std::string>> out;
    for (const CommandHelp& help : commandHelp()) {
        if (command != help.name) continue;
        std::vector<std::string> form;
        bool pastOptional = false;
        for (const std::string& w : usageWords(help.usage)) {
            if (w == "|") {
                out.push_back(std::move(form));
                // The form has been moved from, so it is emptied before it collects the next one.
                form.clear();
                pastOptional = false;
            } else if (pastOptional) {
                continue;
            } else if (w.starts_with("[")) {
                for (const std::string& choice : split(w.substr(1, w.size() - 2), " | ")) {
                    std::vector<std::string> longer = form;
                    for (std::string& more : words(choice)) longer.push_back(std::move(more));
                    out.push_back(std::move(longer));
                }
                pastOptional = true;
            } else {
                form.push_back(w);
            }
        }
        // No `|` follows the last form, so it is added here.
        out.push_back(std::move(form));
    }
    return out;
}

// Needs a capital and no small letter; other characters do not count. So `TARGET.OPERATION` is a
// placeholder, while `Horizontal` and `...` are words as written.
bool placeholder(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// What a placeholder stands for in the live world; `target` when it names targets.
std::vector<std::string> standingFor(World& world, const std::string& placeholder, const std::string& word,
                                     const std::vector<std::string>& shellWords, bool& target) {
    // A placeholder with no list here, such as SECONDS or KEY, gives no candidates. `target` is
    // only ever raised, so the caller has to start it at false.
    if (placeholder == "SCENE") return content(world).sceneNames();
    if (placeholder == "TEMPLATE") return templatePaths(content(world));
    if (placeholder == "COMMAND") return shellWords;
    for (const char* named : {"TARGET", "TARGET.OPERATION", "POINT", "ARG"})
        if (placeholder == named) {
            target = true;
            return targets(world, word);
        }
    return {};
}

std::vector<std::string> candidates(World& world, const std::vector<std::string>& before, const std::string& word,
                                    bool& target) {
    std::vector<std::string> shellWords = scenario::commandNames();
    shellWords.insert(shellWords.end(), {"help", "quit"});
    if (before.empty()) return shellWords;
    const std::string& command = before[0];
    // After an expectation's name (whose forms the help does not list): the
    // scenes after `expect scene`, else targets.
    if (command == "expect" && before.size() == 2 && before[1] == "scene") return content(world).sceneNames();
    if (command == "expect" && before.size() >= 2) {
        target = true;
        return targets(world, word);
    }
    std::vector<std::string> out;
    for (const std::vector<std::string>& form : forms(command)) {
        // The form needs a word at the position being typed; one that is already used up has
        // nothing to offer.
        if (form.size() <= before.size()) continue;
        bool fits = true;
        // Word 0 is the command itself, by which forms() chose. A placeholder accepts whatever was
        // typed: after `set pref CurrentLevel ` only the `set pref` form fits, and its
        // `VALUE|missing` offers `missing`.
        for (std::size_t i = 1; i < before.size() && fits; ++i) {
            const std::vector<std::string> choices = split(form[i], "|");
            fits = std::any_of(choices.begin(), choices.end(),
                               [&](const std::string& c) { return placeholder(c) || c == before[i]; });
        }
        if (!fits) continue;
        for (const std::string& choice : split(form[before.size()], "|")) {
            if (!placeholder(choice)) {
                // `...` marks repetition and is not something to type, so a second argument of
                // `call` gets no candidates.
                if (!choice.starts_with("\"") && choice != "...") out.push_back(choice);
                continue;
            }
            bool names = false;
            for (std::string& c : standingFor(world, choice, word, shellWords, names)) out.push_back(std::move(c));
            // Gathered over all fitting forms: for `press`, the TARGET form raises the flag and
            // the BUTTON form after it must not lower it.
            target = target || names;
        }
    }
    return out;
}

}  // namespace

Completion completions(World& world, std::string_view lineBefore) {
    std::vector<std::string> before = words(lineBefore);
    std::string word;
    // Without a space at the end the last word is still being typed, and words() is sure to have
    // found one. `set field @Pl` leaves `set`, `field` before and `@Pl` as the word; after `set `
    // the word is empty and every candidate passes the filter.
    if (!lineBefore.empty() && lineBefore.back() != ' ') {
        word = before.back();
        before.pop_back();
    }
    Completion out;
    // Inside a quoted text or a bracketed value nothing is completed.
    if (std::count(lineBefore.begin(), lineBefore.end(), '"') % 2 != 0 || word.starts_with("[") ||
        word.starts_with("{"))
        return out;
    // out.targets is set before the filter, so it can be true even when no word is left.
    for (std::string& c : candidates(world, before, word, out.targets))
        if (c.starts_with(word)) out.words.push_back(std::move(c));
    // unique() drops only equal neighbours, so the sort has to come first.
    std::sort(out.words.begin(), out.words.end());
    out.words.erase(std::unique(out.words.begin(), out.words.end()), out.words.end());
    return out;
}

}  // namespace frost::app
