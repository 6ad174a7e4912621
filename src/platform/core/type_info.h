#pragma once
// One declaration per component type of its fields and public operations
// (and, for static game classes, of their operations). That declaration
// drives data loading, cloning, the state dump, event and button bindings,
// delayed calls by name and the scenario language.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/argument.h"
#include "platform/base/json.h"

namespace frost {

class Component;
class Object;
class ReadContext;
class CloneMap;

// Hooks that run every frame or step. A component is scheduled for one only
// when its type overrides it, so idle components cost nothing per frame.
enum FrameHook : std::uint8_t { kUpdate, kFixedUpdate, kLateUpdate, kOnGui, kFrameHookCount };

class FieldInfo {
public:
    explicit FieldInfo(std::string name, bool isPrivate = false) : name_(std::move(name)), private_(isPrivate) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    // A private field is the script's own state: scenarios read it and the
    // dump shows it (apart, under "private"), but no data file gives it, and
    // a private reference, which the script finds for itself, is set by
    // nothing from outside.
    bool isPrivate() const { return private_; }
    // Whether it holds references (to objects, components or templates), or a list of them.
    virtual bool isReference() const = 0;
    // What the data must hold, for messages and schemas ("a number", "a list
    // of objects"): spelled when asked, not for each of the game's fields
    // as the program starts.
    virtual std::string kind() const = 0;

    virtual void read(Component& component, const Json& value, ReadContext& context) const = 0;
    // JSON Schema of what `read` accepts (its codec's, with the field's range).
    virtual Json schema() const = 0;
    virtual Json write(const Component& component) const = 0;
    virtual void copy(Component& to, const Component& from, const CloneMap& map) const = 0;
    // The object or component a reference field points at; null otherwise.
    virtual Object* target(const Component& component) const = 0;

    // A list field's entries, one by one (for scenarios): the number of them
    // (none for a field that is not a list), what a reference entry points at,
    // and the reading of one entry. `index` must be below the length.
    virtual std::optional<std::size_t> length(const Component& component) const = 0;
    virtual Object* entryTarget(const Component& component, std::size_t index) const = 0;
    virtual void readEntry(Component& component, std::size_t index, const Json& value, ReadContext& context) const = 0;

private:
    std::string name_;
    bool private_;
};

class TypeInfo;

struct ParameterInfo {
    ArgKind kind = ArgKind::None;
    // A component parameter: the passed object must carry one of this type.
    const TypeInfo& (*component)() = nullptr;
};

struct OperationInfo {
    std::string name;
    std::vector<ParameterInfo> parameters;
    bool returnsValue = false;  // a started sequence is none
    // Runs the operation on `component` (null for a static class's) with one
    // argument per parameter, of fitting kinds; returns what it returned as
    // the dump writes it, or null when it returns nothing (a sequence it
    // returns is started).
    std::function<Json(Component*, const std::vector<Argument>&)> invoke;

    // Whether it takes exactly one argument of that kind (None: no argument),
    // as bindings and delayed calls pass.
    bool takes(ArgKind kind) const;
    // The call of a binding or a delayed call: one argument, or none.
    void call(Component& component, const Argument& argument) const;
};

// Operations declared by name: a component type's, or a static class's.
class OperationTable {
public:
    const std::string& name() const { return name_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    // The overload of `name` that takes these arguments (exact kinds first,
    // then fitting ones), or null.
    const OperationInfo* operation(std::string_view name, const std::vector<Argument>& arguments) const;
    // The same for one argument, or none when it is empty.
    const OperationInfo* operation(std::string_view name, const Argument& argument) const;
    bool hasOperation(std::string_view name) const;
    // The names of its operations, each once.
    std::vector<std::string> operationNames() const;

protected:
    std::string name_;
    std::vector<OperationInfo> operations_;
};

class TypeInfo : public OperationTable {
public:
    std::unique_ptr<Component> create() const;
    // A number of the type's own, from 0 up in the order types are declared,
    // by which a world indexes its components in a flat table.
    std::uint32_t index() const { return index_; }
    // The type of an index that a component of it was made with.
    static const TypeInfo& ofIndex(std::uint32_t index);
    // A component keeps its type as an index of 16 bits.
    static constexpr std::uint32_t kMostTypes = 1u << 16;
    bool hasHook(FrameHook hook) const { return (hooks_ >> hook) & 1u; }

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;

    // Faults of a whole component, checked once every field of its file is
    // read, so the other components of its object are as the file sets them
    // (a list that must not be empty, ...); reported like a field's fault.
    void check(const Component& component, ReadContext& context) const {
        if (check_) check_(component, context);
    }

private:
    template <class T>
    friend class TypeBuilder;

    static std::uint32_t takeIndex();

    std::function<std::unique_ptr<Component>()> factory_;
    std::uint32_t index_ = takeIndex();
    std::uint32_t hooks_ = 0;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::function<void(const Component&, ReadContext&)> check_;
};

// A static game class (PlayerPrefLevelControllers): operations without a
// component, declared with StaticClassBuilder and called from scenarios.
class StaticClassInfo : public OperationTable {
private:
    friend class StaticClassBuilder;
};

// Every component type T provides `static const TypeInfo& typeInfo()`.
template <class T>
const TypeInfo& typeOf() {
    return T::typeInfo();
}

// Types known by name, for data files and scenarios, and the static classes
// that scenarios call.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T>
    void add() {
        add(typeOf<T>());
    }
    void add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    const std::vector<const TypeInfo*>& all() const { return types_; }
    // The names of the component types, in the order they were registered.
    std::vector<std::string> names() const;

    void add(const StaticClassInfo& staticClass);
    const StaticClassInfo* findStatic(std::string_view name) const;
    const std::vector<const StaticClassInfo*>& allStatic() const { return staticClasses_; }

private:
    // In the order they were registered, and by name: content names a type
    // for each of its components, and a launch registers some two hundred.
    std::vector<const TypeInfo*> types_;
    std::unordered_map<std::string_view, const TypeInfo*> typesByName_;
    std::vector<const StaticClassInfo*> staticClasses_;
    std::unordered_map<std::string_view, const StaticClassInfo*> staticClassesByName_;
};

}  // namespace frost
