#pragma once
// Scenes and object templates, read from JSON under the content folder into
// dormant prototypes that the world clones. A file is read whole before it
// is used: any fault raises a ContentError naming the file, the JSON path and
// what was expected, and nothing of that file is kept.
//
//   content/scenes/NAME.json      {"objects": [OBJECT, ...]}
//   content/templates/PATH.json   OBJECT
//   OBJECT = {"name", "tag", "layer", "active", "position", "rotation",
//             "scale", "components": [{"type": "Type", "enabled", fields...}],
//             "children": [OBJECT, ...]}

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/instance.h"
#include "platform/base/json.h"
#include "platform/core/template.h"
#include "platform/core/world.h"
#include "platform/data/parsed_content.h"

namespace frost {

class World;
class GameObject;

// What one scene or template file may hold: objects (a root and every
// child, theirs, ...) and components of them all. The shipped content's
// largest scene holds 130 objects and 155 components.
inline constexpr std::size_t kMaxObjectsPerFile = 50'000;
inline constexpr std::size_t kMaxComponentsPerFile = 50'000;
// The faults of one file that its error tells, each at its place; past
// them the rest of the file is not read.
inline constexpr std::size_t kMaxFaultsPerFile = 1'000;

class ContentLibrary final : public WorldService, public SceneSource {
public:
    // Content under `root`; without one, under the working folder. Files
    // found in `parsed` are not read again.
    explicit ContentLibrary(std::filesystem::path root = {}, std::shared_ptr<const ParsedContent> parsed = nullptr)
        : root_(std::move(root)), parsed_(std::move(parsed)) {}
    static ContentLibrary& of(World& world) { return world.service<ContentLibrary>(); }
    void attach(World& world) override {
        world_ = &world;
        world.setSceneSource(this);
    }

    const std::filesystem::path& root() const { return root_; }
    bool hasScene(const std::string& name) const override;
    std::filesystem::path scenePath(const std::string& name) const;
    // The dormant root objects of a scene, read on first use.
    const std::vector<Ref<GameObject>>& scene(const std::string& name) override;
    // A template by its path under templates/, without ".json".
    Template loadTemplate(const std::string& path);
    // Every scene file under the content folder, for checks.
    std::vector<std::string> sceneNames() const;
    // content/settings.json: the game's settings (store identifier, ...);
    // an empty object when the file is missing.
    const Json& settings();

private:
    // The file's JSON: as parsed before, or read and parsed now.
    std::shared_ptr<const Json> parsedFile(const std::filesystem::path& file) const;

    World* world_ = nullptr;
    std::filesystem::path root_;
    std::shared_ptr<const ParsedContent> parsed_;
    std::map<std::string, std::vector<Ref<GameObject>>> scenes_;
    std::map<std::string, Template> templates_;
    std::set<std::string> loading_;
    std::shared_ptr<const Json> settings_;  // as parsed, shared with the other worlds of the program
};

inline ContentLibrary& content(World& world) { return ContentLibrary::of(world); }

// Content names are plain: letters, digits, '_', '-', ' ' and, for template
// paths, '/' between parts. Nothing may climb out of the content folder.
bool isPlainContentName(const std::string& name, bool allowFolders);

}  // namespace frost
