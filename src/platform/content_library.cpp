/*
 * Turns JSON files of scenes and templates into dormant objects of the world, and keeps what it
 * has loaded for later calls. ContentLibrary finds and checks a file, then hands its parsed JSON
 * to a FileReader made for that file alone. The reader builds the objects first and fills in
 * component fields afterwards, so a reference may name an object further down the file. A field
 * that names a template leads back into the library and to another reader, with loading_ tracking
 * the chain.
 */
#include "platform/content_library.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/codecs.h"
#include "platform/content_error.h"
#include "platform/json_text.h"
#include "platform/world.h"

namespace frost {
namespace {

// Objects nest at most this deep in a file (a root and its children, theirs, ...);
// the shipped content needs 4. Cloning, destruction and the dump follow the
// tree recursively.
constexpr int kMaxObjectDepth = 24;
// A template may name templates that name templates, at most this deep.
constexpr std::size_t kMaxTemplateChain = 16;

Json parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseJsonText(buffer.str(), path.string());
}

// Reads one file into dormant objects. Names in references resolve among the
// objects of this same file.
class FileReader final : public ReadContext {
public:
    FileReader(World& world, ContentLibrary& library, std::filesystem::path path)
        : world_(world), library_(library), path_(std::move(path)) {}

    std::string source() const override { return path_.string(); }

    // A name with a slash is compared with each object's whole path(), any other with name()
    // alone. Only a single match is returned, so an ambiguous reference is refused rather than
    // settled by file order. made_ must be complete by then, which is why fields wait for the
    // second pass.
    GameObject* resolveObject(std::string_view name, std::string& whyNot) override {
        std::vector<const Made*> candidates;
        const bool byPath = name.find('/') != std::string_view::npos;
        for (const Made& m : made_)
            if (byPath ? m.object->path() == name : m.object->name() == name) candidates.push_back(&m);
        if (candidates.size() == 1) return candidates[0]->object;
        if (candidates.empty()) {
            whyNot = "no object of this file has that name";
            return nullptr;
        }
        // A copied object that kept its name: say where each one is, since
        // their scene paths may be the same too.
        std::string which;
        for (const Made* m : candidates)
            which += (which.empty() ? "" : ", ") + m->object->path() + " at " + (m->at.empty() ? "the root" : m->at);
        whyNot = std::to_string(candidates.size()) + " objects have that name: " + which +
                 "; rename one, or use a path such as Parent/Child";
        return nullptr;
    }

    // Wraps the inner error in a failure of this file: when A names a broken B, the message for A
    // quotes B's own.
    Template loadTemplate(const std::string& path) override {
        try {
            return library_.loadTemplate(path);
        } catch (const ContentError& e) {
            failWith(std::string("the template \"") + path + "\" cannot be used: " + e.what());
        }
    }

    // Pass 1 builds the objects and their components; pass 2 reads fields,
    // once every name of the file is known. On a fault nothing is kept.
    std::vector<GameObject*> readScene(const Json& objects) {
        return guarded([&] {
            std::vector<GameObject*> roots;
            auto k = key("objects");
            for (std::size_t i = 0; i < objects.size(); ++i) {
                auto s = index(i);
                roots.push_back(&buildObject(objects[i], nullptr, 1));
            }
            return roots;
        });
    }
    GameObject& readTemplate(const Json& object) {
        return *guarded([&] { return std::vector<GameObject*>{&buildObject(object, nullptr, 1)}; }).front();
    }

private:
    // A component whose fields wait for the second pass. The data pointer refers into the parsed
    // JSON, so the caller's Json has to outlive the read.
    struct Pending {
        Component* component;
        const Json* data;
        std::string path;
    };

    // Runs build, then reads the queued fields in the order the components were added. An
    // exception from either pass discards the roots this reader made and is thrown on unchanged.
    // Templates that finished loading meanwhile are not in made_ and stay cached in the library.
    template <class Build>
    std::vector<GameObject*> guarded(Build build) {
        try {
            std::vector<GameObject*> roots = build();
            for (const Pending& p : pending_) {
                // The path steps of the first pass have ended by now, so the stored path is put
                // back for errors to name the right component.
                Step at(*this, "." + p.path);
                readFields(*p.component, *p.data);
            }
            return roots;
        } catch (...) {
            // Every root first: discarding a root frees its children, which made_ holds too.
            std::vector<GameObject*> roots;
            for (const Made& m : made_)
                if (m.object->parent() == nullptr) roots.push_back(m.object);
            made_.clear();
            for (GameObject* root : roots) world_.discardDormant(*root);
            throw;
        }
    }

    // Makes one object and, by recursion, all below it. Its components are queued before its
    // children's, so a parent's fields are read first. The root counts as depth 1: level 24 is
    // accepted, while level 25 fails before its object is created.
    GameObject& buildObject(const Json& j, GameObject* parent, int depth) {
        if (!j.is_object()) fail("an object {\"name\", \"components\", \"children\", ...}", j);
        if (depth > kMaxObjectDepth)
            failWith("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (a root and its children)");
        static const std::set<std::string> keys{"name",  "tag",   "layer",      "active",  "position",
                                                "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : j.items())
            if (!keys.contains(key)) {
                auto k = this->key(key);
                failWith("unknown key (an object has name, tag, layer, active, position, rotation, scale, "
                         "components and children)");
            }
        std::string name = "Object";
        if (j.contains("name")) {
            auto k = key("name");
            Codec<std::string>::read(name, j["name"], *this);
        }
        GameObject& o = world_.createDormant(name, parent);
        // Noted at once, so that a fault in the keys below still finds this object in made_ and
        // discards it.
        made_.push_back({&o, path()});
        if (j.contains("tag")) {
            auto k = key("tag");
            std::string tag;
            Codec<std::string>::read(tag, j["tag"], *this);
            o.setTag(tag);
        }
        if (j.contains("layer")) {
            auto k = key("layer");
            int layer = 0;
            Codec<int>::read(layer, j["layer"], *this);
            if (layer < 0 || layer > 31) fail("a layer from 0 to 31", j["layer"]);
            o.setLayer(layer);
        }
        if (j.contains("active")) {
            auto k = key("active");
            bool active = true;
            Codec<bool>::read(active, j["active"], *this);
            o.setActive(active);
        }
        Vec3 v;
        if (j.contains("position")) {
            auto k = key("position");
            Codec<Vec3>::read(v, j["position"], *this);
            o.setLocalPosition(v);
        }
        if (j.contains("rotation")) {
            auto k = key("rotation");
            Codec<Vec3>::read(v, j["rotation"], *this);
            o.setLocalRotation(Quaternion::euler(v));
        }
        if (j.contains("scale")) {
            auto k = key("scale");
            Codec<Vec3>::read(v, j["scale"], *this);
            o.setLocalScale(v);
        }
        if (j.contains("components")) {
            auto k = key("components");
            const Json& list = j["components"];
            if (!list.is_array()) fail("a list of components", list);
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto s = index(i);
                addComponent(o, list[i]);
            }
        }
        if (j.contains("children")) {
            auto k = key("children");
            const Json& list = j["children"];
            if (!list.is_array()) fail("a list of objects", list);
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto s = index(i);
                buildObject(list[i], &o, depth + 1);
            }
        }
        return o;
    }

    // Settles the type and the enabled flag now and queues the rest for readFields. The type is
    // looked up first, so an unknown one fails before a component is made.
    void addComponent(GameObject& o, const Json& j) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            fail("a component {\"type\": \"Type\", fields...}", j);
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (type == nullptr) {
            auto k = key("type");
            failWith("no component type named " + typeName);
        }
        Component& c = world_.addDormantComponent(o, *type);
        if (j.contains("enabled")) {
            auto k = key("enabled");
            bool enabled = true;
            Codec<bool>::read(enabled, j["enabled"], *this);
            c.setEnabled(enabled);
        }
        pending_.push_back({&c, &j, path()});
    }

    // Fields the JSON leaves out keep the values the component was created with; a name the type
    // does not declare is a failure.
    void readFields(Component& c, const Json& j) {
        for (const auto& [name, value] : j.items()) {
            if (name == "type" || name == "enabled") continue;
            auto k = key(name);
            const FieldInfo* field = c.type().field(name);
            if (field == nullptr) {
                std::string known;
                for (const auto& f : c.type().fields()) known += (known.empty() ? "" : ", ") + f->name();
                failWith("unknown field of " + c.type().name() + (known.empty() ? " (it has none)" : " (it has " + known + ")"));
            }
            field->read(c, value, *this);
        }
        // Runs once this component's own fields are set; components later in the queue are still
        // unread.
        c.type().check(c, *this);
    }

    World& world_;
    ContentLibrary& library_;
    std::filesystem::path path_;
    struct Made {
        GameObject* object;
        std::string at;  // its JSON path in the file
    };
    std::vector<Made> made_;
    std::vector<Pending> pending_;
};

}  // namespace

// Accepts ASCII letters, digits, underscore, hyphen, space and dot, up to 200 bytes in all. A dot
// may neither start a part nor follow another dot, so v1.2 passes while a..b fails, and no part
// can be the parent folder's two dots.
bool isPlainContentName(const std::string& name, bool allowFolders) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // The step past the end acts as a closing slash, so the last part is also checked for
        // being empty. For "a/" the real slash at 1 moves partStart to 2, and the added one at 2
        // finds nothing between.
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

// Reads a scene on its first request and serves it from scenes_ afterwards. The entry is made only
// after the whole file has been read, so a failed load is tried again on the next call.
const std::vector<Ref<GameObject>>& ContentLibrary::scene(const std::string& name) {
    if (const auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    if (!hasScene(name)) throw ContentError("no scene named \"" + name + "\" (" + scenePath(name).string() + ")");
    const std::filesystem::path path = scenePath(name);
    const Json data = parseFile(path);
    FileReader reader(world_, *this, path);
    // The size test makes "objects" the only key allowed. No object has been built yet, so failing
    // outside guarded leaves nothing to discard.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array() || data.size() != 1)
        reader.fail("a scene {\"objects\": [...]}", data);
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : reader.readScene(data["objects"])) roots.emplace_back(o);
    return scenes_.emplace(name, std::move(roots)).first->second;
}

// Entries reach templates_ only when finished, so a template requested during its own load misses
// the cache and is found in loading_. With A naming B and B naming A, the second request for A
// throws.
Template ContentLibrary::loadTemplate(const std::string& path) {
    if (const auto it = templates_.find(path); it != templates_.end()) return it->second;
    const std::filesystem::path file = root_ / "templates" / (path + ".json");
    if (!isPlainContentName(path, true)) throw ContentError("\"" + path + "\" is not a template path");
    if (!std::filesystem::is_regular_file(file)) throw ContentError("no template \"" + path + "\" (" + file.string() + ")");
    if (loading_.contains(path)) throw ContentError(file.string() + ": the template contains itself");
    // Counts the templates still being read around this one: with 16 open, a 17th is refused.
    // Cached ones have returned above and do not count.
    if (loading_.size() >= kMaxTemplateChain)
        throw ContentError(file.string() + ": templates name templates deeper than " + std::to_string(kMaxTemplateChain) +
                           " levels");
    loading_.insert(path);
    try {
        const Json data = parseFile(file);
        FileReader reader(world_, *this, file);
        GameObject& root = reader.readTemplate(data);
        loading_.erase(path);
        return templates_.emplace(path, Template{Ref<GameObject>(&root), path}).first->second;
    } catch (...) {
        // Removed on failure too, or the next request for this path would be reported as a
        // template containing itself.
        loading_.erase(path);
        throw;
    }
}

const nlohmann::json& ContentLibrary::settings() {
    if (!settings_) {
        const std::filesystem::path file = root_ / "settings.json";
        // A missing file counts as empty settings, so callers get an object to look keys up in.
        settings_ = std::make_shared<Json>(std::filesystem::is_regular_file(file) ? parseFile(file) : Json::object());
        if (!settings_->is_object()) throw ContentError(file.string() + ": expected an object of settings");
    }
    return *settings_;
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a scenes folder that cannot be opened yields an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace frost
