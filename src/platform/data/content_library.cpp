#include "platform/data/content_library.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <tuple>

#include "platform/data/codecs.h"
#include "platform/data/content_error.h"
#include "platform/data/json_text.h"
#include "platform/base/suggest.h"
#include "platform/data/object_properties.h"
#include "platform/core/world.h"

namespace frost {
namespace {

// Objects nest at most this deep in a file (a root and its children, theirs, ...);
// the shipped content needs 4. Cloning, destruction and the dump follow the
// tree recursively.
constexpr int kMaxObjectDepth = 24;
// A template may name templates that name templates, at most this deep.
constexpr std::size_t kMaxTemplateChain = 16;

// The objects of a file's tree and their components, counted before any is
// built: a file past the limits is refused before it takes their memory.
struct Counts {
    std::size_t objects = 0;
    std::size_t components = 0;
};
void count(const Json& object, Counts& counts) {
    if (!object.is_object()) return;
    ++counts.objects;
    if (const auto list = object.find("components"); list != object.end() && list->is_array())
        counts.components += list->size();
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& child : *children) count(child, counts);
}

// Reading stops: the file's faults are past the limit.
struct TooManyFaults {};

// Reads one file into dormant objects. Names in references resolve among the
// objects of this same file.
class FileReader final : public ReadContext {
public:
    FileReader(World& world, ContentLibrary& library, std::filesystem::path path)
        : world_(world), library_(library), path_(std::move(path)) {}

    std::string source() const override { return path_.string(); }

    GameObject* resolveObject(std::string_view name, std::string& whyNot) override {
        const bool byPath = name.find('/') != std::string_view::npos;
        const std::vector<std::size_t>* found = lookUp(byPath ? byPath_ : byName_, byPath, name);
        if (found == nullptr || found->empty()) {
            whyNot = "no object of this file has that name";
            return nullptr;
        }
        if (found->size() == 1) return made_[found->front()].object;
        // A copied object that kept its name: say where each one is, since
        // their scene paths may be the same too.
        std::string which;
        for (const std::size_t i : *found) {
            const Made& m = made_[i];
            Location steps;
            pathTo(*root_, m.data, steps);
            const std::string at = spell(steps);
            which += (which.empty() ? "" : ", ") + m.object->path() + " at " + (at.empty() ? "the root" : at);
        }
        whyNot = std::to_string(found->size()) + " objects have that name: " + which +
                 "; rename one, or use a path such as Parent/Child";
        return nullptr;
    }

    std::vector<std::string> objectNames() const override {
        std::vector<std::string> names;
        for (const Made& m : made_) names.push_back(m.object->name());
        return names;
    }

    Template loadTemplate(const std::string& path) override {
        try {
            return library_.loadTemplate(path);
        } catch (const ContentError& e) {
            failWith(std::string("the template \"") + path + "\" cannot be used: " + e.what());
        }
    }

    // Pass 1 builds the objects and their components; pass 2 reads fields,
    // once every name of the file is known. Reading goes on past a fault, so
    // that the error tells every fault of the file; then nothing is kept.
    std::vector<GameObject*> readScene(const Json& data) {
        root_ = &data;
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
            fail("a scene {\"objects\": [...]}", data);
        Counts counts;
        for (const Json& object : data["objects"]) count(object, counts);
        checkCounts(counts);
        return guarded([&] {
            for (auto it = data.begin(); it != data.end(); ++it)
                if (const std::string& key = it.key(); key != "objects" && key != "$schema")
                    noting([&] {
                        auto k = this->key(key);
                        failWith("unknown key (a scene has \"objects\" and \"$schema\")" +
                                 didYouMean(key, {"objects", "$schema"}));
                    });
            std::vector<GameObject*> roots;
            const Json& objects = data["objects"];
            auto k = key("objects");
            for (std::size_t i = 0; i < objects.size(); ++i) {
                auto s = index(i);
                if (GameObject* o = buildObject(objects[i], nullptr, 1)) roots.push_back(o);
            }
            return roots;
        });
    }
    GameObject* readTemplate(const Json& object) {
        root_ = &object;
        Counts counts;
        count(object, counts);
        checkCounts(counts);
        return guarded([&] {
                   GameObject* root = buildObject(object, nullptr, 1, {"$schema"});
                   return root ? std::vector<GameObject*>{root} : std::vector<GameObject*>{};
               })
            .front();
    }

private:
    void checkCounts(const Counts& counts) const {
        for (const auto& [n, limit, what] : {std::tuple{counts.objects, kMaxObjectsPerFile, "objects"},
                                             std::tuple{counts.components, kMaxComponentsPerFile, "components"}})
            if (n > limit)
                throw ContentError(source() + ": " + std::to_string(n) + " " + what + ", more than the " +
                                   std::to_string(limit) + " a content file may hold");
    }

    // The steps from `at` to `target`, found by a walk of the file, as only
    // a message of two objects of one name asks for them.
    static bool pathTo(const Json& at, const Json* target, Location& steps) {
        if (&at == target) return true;
        if (at.is_object()) {
            for (auto it = at.begin(); it != at.end(); ++it) {
                steps.push_back({it.key(), 0, false});
                if (pathTo(it.value(), target, steps)) return true;
                steps.pop_back();
            }
        } else if (at.is_array()) {
            for (std::size_t i = 0; i < at.size(); ++i) {
                steps.push_back({{}, i, true});
                if (pathTo(at[i], target, steps)) return true;
                steps.pop_back();
            }
        }
        return false;
    }

    struct Pending {
        Component* component;
        const Json* data;
        Location at;
    };

    // The objects made so far by name or by path, each with its places in
    // made_ in the order they were made. An index catches up with made_ when
    // asked, so a reference is found without a walk of the whole file (a
    // level of thousands of groups, each naming its own parts, read in
    // quadratic time), and paths are spelled out only once one is asked for.
    struct Index {
        std::map<std::string, std::vector<std::size_t>, std::less<>> places;
        std::size_t upTo = 0;
    };
    const std::vector<std::size_t>* lookUp(Index& index, bool byPath, std::string_view key) {
        for (; index.upTo < made_.size(); ++index.upTo) {
            const GameObject& o = *made_[index.upTo].object;
            index.places[byPath ? o.path() : o.name()].push_back(index.upTo);
        }
        const auto it = index.places.find(key);
        return it == index.places.end() ? nullptr : &it->second;
    }

    // Runs one part of the reading; a fault of it is noted and reading goes
    // on, up to the most faults a file's error tells.
    template <class Read>
    void noting(Read read) {
        try {
            read();
        } catch (const ContentError& e) {
            if (e.faults().empty())
                faults_.push_back({source(), pointer(), e.what()});
            else
                faults_.insert(faults_.end(), e.faults().begin(), e.faults().end());
            if (first_.empty()) first_ = e.what();
            if (faults_.size() > kMaxFaultsPerFile) {
                faults_.resize(kMaxFaultsPerFile);
                faults_.push_back(
                    {source(), "",
                     "more than " + std::to_string(kMaxFaultsPerFile) + " faults; the rest of the file is not read"});
                throw TooManyFaults{};
            }
        }
    }

    template <class Build>
    std::vector<GameObject*> guarded(Build build) {
        try {
            std::vector<GameObject*> roots = build();
            for (const Pending& p : pending_) {
                Step at(*this, p.at);
                readFields(*p.component, *p.data);
            }
            // Once every field is read, so that a check of a component sees
            // the others on its object as the file sets them, those listed
            // after it too.
            for (const Pending& p : pending_) {
                Step at(*this, p.at);
                noting([&] { p.component->type().check(*p.component, *this); });
            }
            if (!faults_.empty()) throw ContentError(first_, faults_);
            return roots;
        } catch (const TooManyFaults&) {
            discardMade();
            throw ContentError(first_, faults_);
        } catch (...) {
            discardMade();
            throw;
        }
    }

    void discardMade() {
        // Every root first: discarding a root frees its children, which made_ holds too.
        std::vector<GameObject*> roots;
        for (const Made& m : made_)
            if (m.object->parent() == nullptr) roots.push_back(m.object);
        made_.clear();
        byName_ = byPath_ = {};
        for (GameObject* root : roots) world_.discardDormant(*root);
    }

    // Null when `j` is no object at all; any other fault leaves the object
    // made, without the part that was wrong.
    GameObject* buildObject(const Json& j, GameObject* parent, int depth, std::set<std::string> extraKeys = {}) {
        noting([&] {
            if (!j.is_object()) fail("an object {\"name\", \"components\", \"children\", ...}", j);
            if (depth > kMaxObjectDepth)
                failWith("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                         " levels (a root and its children)");
        });
        if (!j.is_object() || depth > kMaxObjectDepth) return nullptr;
        // The known keys' values, found in one pass over the members; they are
        // read below in this order whatever the file's.
        enum Key { kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents, kChildren, kKeys };
        static const std::vector<std::string> keys{"name",     "tag",   "layer",      "active",  "position",
                                                   "rotation", "scale", "components", "children"};
        const Json* at[kKeys] = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (const auto known = std::find(keys.begin(), keys.end(), key); known != keys.end())
                at[known - keys.begin()] = &it.value();
            else if (!extraKeys.contains(key))
                noting([&] {
                    auto k = this->key(key);
                    failWith(
                        "unknown key (an object has name, tag, layer, active, position, rotation, scale, "
                        "components and children)" +
                        didYouMean(key, keys));
                });
        }
        const auto readKey = [&](Key key, auto readValue) {
            if (at[key] != nullptr) read(*at[key], keys[key], readValue);
        };
        std::string name = "Object";
        readKey(kName, [&](const Json& v) { Codec<std::string>::read(name, v, *this); });
        GameObject& o = world_.createDormant(name, parent);
        made_.push_back({&o, &j});
        for (const Key property : {kTag, kLayer, kActive, kPosition, kRotation, kScale})
            readKey(property, [&](const Json& v) { dataProperty(keys[property])->read(o, v, *this); });
        readKey(kComponents, [&](const Json& list) {
            if (!list.is_array()) fail("a list of components", list);
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto s = index(i);
                noting([&] { addComponent(o, list[i]); });
            }
        });
        readKey(kChildren, [&](const Json& list) {
            if (!list.is_array()) fail("a list of objects", list);
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto s = index(i);
                buildObject(list[i], &o, depth + 1);
            }
        });
        return &o;
    }

    // Reads `value`, the member `name` of an object, at its place in the file.
    template <class Read>
    void read(const Json& value, std::string_view name, Read readValue) {
        auto k = key(name);
        noting([&] { readValue(value); });
    }

    void addComponent(GameObject& o, const Json& j) {
        const auto named = j.find("type");
        if (named == j.end() || !named->is_string()) fail("a component {\"type\": \"Type\", fields...}", j);
        const std::string& typeName = named->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (type == nullptr) {
            auto k = key("type");
            failWith("no component type named " + typeName + didYouMean(typeName, TypeRegistry::global().names()));
        }
        Component& c = world_.addDormantComponent(o, *type);
        if (const auto enabled = j.find("enabled"); enabled != j.end())
            read(*enabled, "enabled", [&](const Json& v) {
                bool on = true;
                Codec<bool>::read(on, v, *this);
                c.setEnabled(on);
            });
        pending_.push_back({&c, &j, location()});
    }

    void readFields(Component& c, const Json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            const Json& value = it.value();
            if (name == "type" || name == "enabled") continue;
            auto k = key(name);
            noting([&] {
                const FieldInfo* field = c.type().field(name);
                if (field != nullptr && field->isPrivate())
                    failWith("a private field of " + c.type().name() +
                             ", which the script keeps for itself; data gives its public fields only");
                if (field == nullptr) {
                    std::vector<std::string> known;
                    for (const auto& f : c.type().fields())
                        if (!f->isPrivate()) known.push_back(f->name());
                    std::string list;
                    for (const std::string& f : known) list += (list.empty() ? "" : ", ") + f;
                    failWith("unknown field of " + c.type().name() + didYouMean(name, known) +
                             (known.empty() ? " (it has none)" : " (it has " + list + ")"));
                }
                field->read(c, value, *this);
            });
        }
    }

    World& world_;
    ContentLibrary& library_;
    std::filesystem::path path_;
    const Json* root_ = nullptr;  // the file's value, as it is read
    struct Made {
        GameObject* object;
        const Json* data;  // what the file says of it
    };
    std::vector<Made> made_;
    Index byName_, byPath_;
    std::vector<Pending> pending_;
    std::vector<ContentFault> faults_;
    std::string first_;  // the message of the first fault, as the error tells it
};

}  // namespace

bool isPlainContentName(const std::string& name, bool allowFolders) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const char ch = i < name.size() ? name[i] : '/';
        if (ch == '/') {
            if (!allowFolders && i < name.size()) return false;
            if (i == partStart) return false;  // empty part: leading, trailing or doubled '/'
            partStart = i + 1;
            continue;
        }
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-' || ch == ' ' || (ch == '.' && i > partStart && name[i - 1] != '.');
        if (!plain) return false;
    }
    return true;
}

std::filesystem::path ContentLibrary::scenePath(const std::string& name) const {
    return root_ / "scenes" / (name + ".json");
}

bool ContentLibrary::hasScene(const std::string& name) const {
    return isPlainContentName(name, false) && std::filesystem::is_regular_file(scenePath(name));
}

const std::vector<Ref<GameObject>>& ContentLibrary::scene(const std::string& name) {
    if (const auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    if (!hasScene(name)) throw ContentError("no scene named \"" + name + "\" (" + scenePath(name).string() + ")");
    const std::filesystem::path path = scenePath(name);
    std::vector<Ref<GameObject>> roots = readingFile(path.string(), [&] {
        const std::shared_ptr<const Json> parsed = parsedFile(path);
        FileReader reader(*world_, *this, path);
        std::vector<Ref<GameObject>> read;
        for (GameObject* o : reader.readScene(*parsed)) read.emplace_back(o);
        return read;
    });
    return scenes_.emplace(name, std::move(roots)).first->second;
}

std::shared_ptr<const Json> ContentLibrary::parsedFile(const std::filesystem::path& file) const {
    if (const Json* known = parsed_ ? parsed_->find(file) : nullptr) return {parsed_, known};
    return std::make_shared<const Json>(parseJsonFile(file));
}

Template ContentLibrary::loadTemplate(const std::string& path) {
    if (const auto it = templates_.find(path); it != templates_.end()) return it->second;
    const std::filesystem::path file = root_ / "templates" / (path + ".json");
    if (!isPlainContentName(path, true)) throw ContentError("\"" + path + "\" is not a template path");
    const auto checkChain = [&] {
        if (loading_.contains(path)) throw ContentError(file.string() + ": the template contains itself");
        if (loading_.size() >= kMaxTemplateChain)
            throw ContentError(file.string() + ": templates name templates deeper than " +
                               std::to_string(kMaxTemplateChain) + " levels");
    };
    // The file is read before it is looked for: a scene names scores of
    // templates, and asking the system about each one first cost a launch
    // as much as reading them. Only a file that cannot be read is looked for,
    // so that a missing one is named as such, before any other fault.
    std::shared_ptr<const Json> parsed;
    try {
        parsed = parsedFile(file);
    } catch (const ContentError&) {
        if (!std::filesystem::is_regular_file(file))
            throw ContentError("no template \"" + path + "\" (" + file.string() + ")");
        checkChain();
        throw;
    }
    checkChain();
    loading_.insert(path);
    try {
        GameObject& root = *readingFile(file.string(), [&] {
            FileReader reader(*world_, *this, file);
            return reader.readTemplate(*parsed);
        });
        loading_.erase(path);
        return templates_.emplace(path, Template{Ref<GameObject>(&root), path}).first->second;
    } catch (...) {
        loading_.erase(path);
        throw;
    }
}

const Json& ContentLibrary::settings() {
    if (!settings_) {
        const std::filesystem::path file = root_ / "settings.json";
        std::shared_ptr<const Json> read =
            std::filesystem::is_regular_file(file) ? parsedFile(file) : std::make_shared<const Json>(Json::object());
        if (!read->is_object()) throw ContentError(file.string() + ": expected an object of settings");
        settings_ = std::move(read);
    }
    return *settings_;
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace frost
