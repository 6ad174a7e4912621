/*
 * Loads content and scenario files without playing them and gathers what is wrong as lines of
 * text. checkContent turns the given paths into a list of files, passes scenarios to one
 * ScenarioChecker over the content root, and sorts the rest into kinds by where they lie. Each
 * content file goes to the Folder of its own root, which is made at first need and shared by the
 * files under that root. A Folder loads the file through its World's library, then compares the
 * tags with those in its settings. ContentErrors are turned into lines in one shared vector, so a
 * faulty file does not hide the faults of the next.
 */
#include "content/content_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "game/game_settings.h"
#include "game/game_types.h"
#include "platform/base/json.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "platform/data/json_text.h"
#include "platform/base/suggest.h"
#include "platform/core/world.h"
#include "scenario/scenario_check.h"

namespace frost::app {
namespace {

namespace fs = std::filesystem;

enum class Kind { Scene, Template, Settings };

// A content file and the content folder that holds it.
struct ContentFile {
    fs::path path;
    fs::path root;
    Kind kind;
    std::string name;  // a scene's name, a template's path under templates/
};

std::optional<ContentFile> contentFileAt(const fs::path& path) {
    // The file name decides first, so a settings.json is taken as settings wherever it lies, even
    // under scenes/ or templates/.
    if (path.filename() == "settings.json") return ContentFile{path, path.parent_path(), Kind::Settings, ""};
    if (path.extension() != ".json") return std::nullopt;
    // Only files directly in scenes/ are scenes; one in a folder below it is not matched here.
    if (path.parent_path().filename() == "scenes")
        return ContentFile{path, path.parent_path().parent_path(), Kind::Scene, path.stem().string()};
    // Templates may lie at any depth, so this climbs to the nearest folder named templates and
    // stops at the root or at the end of a relative path. For c/templates/ui/button.json the root
    // is c and the name is ui/button.
    for (fs::path folder = path.parent_path(); folder.has_relative_path() && folder != folder.parent_path();
         folder = folder.parent_path())
        if (folder.filename() == "templates")
            return ContentFile{path, folder.parent_path(), Kind::Template,
                               path.lexically_relative(folder).replace_extension().generic_string()};
    return std::nullopt;
}

void addFaults(const ContentError& e, std::vector<std::string>& out) {
    // An error without separate faults still has its message, so a failed load leaves at least one
    // line.
    if (e.faults().empty()) {
        out.emplace_back(e.what());
        return;
    }
    for (const ContentFault& f : e.faults())
        out.push_back(f.source + ": " + (f.pointer.empty() ? "" : f.pointer + ": ") + f.message);
}

// What one content folder knows: its settings' tags, and a world over it
// whose library reads its files.
class Folder {
public:
    explicit Folder(const fs::path& root) {
        WorldSettings settings;
        // The library must be among the services before the World is built, since the settings are
        // moved into it.
        settings.services.add(std::make_unique<ContentLibrary>(root));
        world_ = std::make_unique<World>(std::move(settings));
        const fs::path file = root / "settings.json";
        std::error_code ec;
        // A folder without settings leaves tags_ empty, which turns the tag check off for its
        // files.
        if (fs::is_regular_file(file, ec)) {
            try {
                tags_ = readGameSettings(parseJsonFile(file), file.string()).tags;
            } catch (const ContentError&) {
                // told when the settings file itself is checked
            }
        }
    }

    void check(const ContentFile& file, std::vector<std::string>& faults) {
        try {
            switch (file.kind) {
                // The results are dropped: loading is the check, and a ContentError is how it
                // tells a fault.
                case Kind::Scene: content(*world_).scene(file.name); break;
                case Kind::Template: content(*world_).loadTemplate(file.name); break;
                // Read again although the constructor has read it, because there the faults were
                // swallowed and here they are gathered.
                case Kind::Settings: readGameSettings(parseJsonFile(file.path), file.path.string()); break;
            }
        } catch (const ContentError& e) {
            addFaults(e, faults);
        }
        // Runs even after a failed load, so one pass can tell both the loader's faults and unknown
        // tags. With no tags listed, every tag would count as unknown, hence the test for empty.
        if (file.kind != Kind::Settings && !tags_.empty()) checkTags(file.path, faults);
    }

private:
    // Tags are free text to the loader; the settings list the ones the game knows.
    void checkTags(const fs::path& path, std::vector<std::string>& faults) const {
        Json data;
        try {
            // The plain JSON is read again, because the fault has to give the tag's place in the
            // file.
            data = parseJsonFile(path);
        } catch (const ContentError&) {
            return;  // told by the loader
        }
        visitTags(data, "", [&](const std::string& pointer, const std::string& tag) {
            if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end())
                faults.push_back(path.string() + ": " + pointer + ": no tag named " + tag + " in settings.json's tags" +
                                 didYouMean(tag, tags_));
        });
    }

    // Walks down only through "objects" and "children", so a "tag" key inside other data, such as
    // a component's, is not taken for an object's tag. In {"objects": [{"tag": "Foe"}]} it visits
    // Foe at /objects/0/tag.
    template <class Visit>
    static void visitTags(const Json& j, const std::string& pointer, const Visit& visit) {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                // "Untagged" is accepted without being listed in the settings.
                if (key == "tag" && value.is_string() && (value.template get<std::string>() != "Untagged"))
                    visit(pointer + "/tag", value.template get<std::string>());
                else if (key == "objects" || key == "children")
                    visitTags(value, pointer + "/" + key, visit);
            }
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) visitTags(j[i], pointer + "/" + std::to_string(i), visit);
        }
    }

    std::unique_ptr<World> world_;
    std::vector<std::string> tags_;
};

// The files named: files as they are, folders searched for *.json and *.scn.
std::vector<fs::path> filesOf(const std::vector<std::string>& paths, std::vector<std::string>& faults) {
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        // A missing path is one fault, and the other paths are still searched.
        if (!fs::exists(p, ec)) {
            faults.push_back(p + ": no such file or folder");
            continue;
        }
        if (!fs::is_directory(p, ec)) {
            // Kept whatever its extension, so that a file named by mistake is told as not being
            // content. Folders are filtered instead, and other files in them are passed over.
            files.emplace_back(p);
            continue;
        }
        std::vector<fs::path> found;
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && (it->path().extension() == ".json" || it->path().extension() == ".scn") &&
                it->path().parent_path().filename() != "schemas")
                found.push_back(it->path());
        // Directory iteration has no fixed order; sorting makes the faults come out alike on each
        // run. Only the files of one folder are sorted, so the order of the named paths stays.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

}  // namespace

CheckResult checkContent(const fs::path& contentRoot, const std::vector<std::string>& paths) {
    // Must come before any file is loaded, as the loaders need the game's types to be known.
    registerGameTypes();
    CheckResult result;
    // Paths that do not exist are told here, ahead of the faults found inside files.
    const std::vector<fs::path> files =
        filesOf(paths.empty() ? std::vector<std::string>{contentRoot.string()} : paths, result.faults);
    std::map<fs::path, std::unique_ptr<Folder>> folders;
    std::unique_ptr<ScenarioChecker> scenarios;
    for (const fs::path& path : files) {
        // Counts each file looked at, including those refused below as neither content nor
        // scenario.
        ++result.files;
        if (path.extension() == ".scn") {
            // Made at the first scenario file and then reused, so a check of content alone does
            // not build it.
            if (!scenarios) scenarios = std::make_unique<ScenarioChecker>(contentRoot);
            scenarios->check(path, result.faults);
            continue;
        }
        const std::optional<ContentFile> file = contentFileAt(path);
        if (!file) {
            result.faults.push_back(path.string() +
                                    ": not a content file (a scene under scenes/, a template under templates/, "
                                    "settings.json) nor a scenario file (*.scn)");
            continue;
        }
        // A root met for the first time gets a null entry, which the next line fills; later files
        // of that root reuse its World and tags.
        auto& folder = folders[file->root];
        if (!folder) folder = std::make_unique<Folder>(file->root);
        folder->check(*file, result.faults);
    }
    return result;
}

}  // namespace frost::app
