/*
 * Gives tests a folder that lasts for one scope, components that expose what the runtime did to
 * them, and World settings with a single service added. A test writes its content into a
 * TempFolder, hands the path to withContent or opens a store there for withStorage, builds a World
 * from the settings, and then checks the components or the journal. The folder has to outlive that
 * World, so it is declared first.
 */
#pragma once
// Small components and fixtures shared by the runtime's tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/data/type_builder.h"

namespace frost::testing {

// Writes content files into a fresh temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // Two copies would own the same folder, and the first to end would remove it under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Appends "<name>.<hook>" to a shared journal for every hook it receives.
class Recorder : public Component {
public:
    static const TypeInfo& typeInfo();
    static std::vector<std::string>& journal();

    std::string label;  // the object's name when empty
    std::string scheduleCall;  // operation to call later, from Start
    float scheduleSeconds = 0;

    void OnCreate() override { note("create"); }
    void OnEnable() override { note("enable"); }
    void Start() override;
    void Update() override { note("update"); }
    void FixedUpdate() override { note("fixed"); }
    void LateUpdate() override { note("late"); }
    void OnGui() override { note("gui"); }
    void OnDisable() override { note("disable"); }
    void OnDestroy() override { note("destroy"); }
    void Ping() { note("ping"); }
    void Pong(int n) { note("pong" + std::to_string(n)); }
    // A null object is valid here and is recorded as "watch:nothing".
    void Watch(GameObject* o) { note("watch:" + (o ? o->name() : std::string("nothing"))); }

    void OnTriggerEnter(Collider& other) override { note("enter:" + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override { note("stay:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { note("exit:" + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override { note("hit:" + c.gameObject->name()); }
    void OnTriggerEnter2D(Collider& other) override { note("enter2d:" + other.gameObject().name()); }

    // With the label "t", Pong(3) adds "t.pong3". Without a label the object's name is used, so
    // the component must then be attached to an object.
    void note(const std::string& what) { journal().push_back((label.empty() ? gameObject().name() : label) + "." + what); }
};

// Every kind of field, for the loader and the cloner.
class Holder : public Component {
public:
    static const TypeInfo& typeInfo();

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string words;
    Vec3 point;
    Ref<GameObject> other;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> list;
    std::vector<Template> templates;
    Event onUse;
    std::vector<int> numbers;
};

void registerTestTypes();

inline WorldSettings withContent(const std::filesystem::path& root) {
    WorldSettings s;
    s.services.add(std::make_unique<ContentLibrary>(root));
    return s;
}
// Takes over the backend: the caller's pointer is empty afterwards, and the store lives on inside
// the settings.
inline WorldSettings withStorage(std::unique_ptr<StorageBackend> backend) {
    WorldSettings s;
    s.services.add(std::make_unique<Storage>(std::move(backend)));
    return s;
}

}  // namespace frost::testing
