#pragma once
// One declaration per component type of its fields and public operations.
// That declaration drives data loading, cloning, the state dump, event and
// button bindings, delayed calls by name and the scenario language.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/argument.h"

namespace frost {

class Component;
class Object;
class ReadContext;
class CloneMap;

using Json = nlohmann::json;

// Hooks that run every frame or step. A component is scheduled for one only
// when its type overrides it, so idle components cost nothing per frame.
enum FrameHook : std::uint8_t { kUpdate, kFixedUpdate, kLateUpdate, kOnGui, kFrameHookCount };

class FieldInfo {
public:
    FieldInfo(std::string name, std::string kind) : name_(std::move(name)), kind_(std::move(kind)) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    // What the data must hold, for error messages ("a number", "a list of objects").
    const std::string& kind() const { return kind_; }

    virtual void read(Component& component, const Json& value, ReadContext& context) const = 0;
    virtual Json write(const Component& component) const = 0;
    virtual void copy(Component& to, const Component& from, const CloneMap& map) const = 0;
    // The object or component a reference field points at; null otherwise.
    virtual Object* target(const Component& component) const = 0;

private:
    std::string name_;
    std::string kind_;
};

class TypeInfo;

struct OperationInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    // When the operation takes a component, the passed object must carry one of this type.
    const TypeInfo& (*componentArgument)() = nullptr;
    std::function<void(Component&, const Argument&)> call;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::unique_ptr<Component> create() const;
    bool hasHook(FrameHook hook) const { return (hooks_ >> hook) & 1u; }

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;

    const std::vector<OperationInfo>& operations() const { return operations_; }
    // Faults of a whole component, checked once its fields are read from data
    // (a list that must not be empty, ...); reported like a field's fault.
    void check(const Component& component, ReadContext& context) const {
        if (check_) check_(component, context);
    }
    // The overload of `name` that takes `argument`, or null.
    const OperationInfo* operation(std::string_view name, const Argument& argument) const;
    bool hasOperation(std::string_view name) const;

private:
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::uint32_t hooks_ = 0;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<OperationInfo> operations_;
    std::function<void(const Component&, ReadContext&)> check_;
};

// Every component type T provides `static const TypeInfo& typeInfo()`.
template <class T>
const TypeInfo& typeOf() {
    return T::typeInfo();
}

// Types known by name, for data files and scenarios.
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

private:
    std::vector<const TypeInfo*> types_;
};

}  // namespace frost
