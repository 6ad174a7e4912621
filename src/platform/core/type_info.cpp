/*
 * Makes components from their types' declarations and finds types, fields and operations by name.
 * create() notes the type under its index and stamps that index on the component, so that
 * ofIndex() can lead from the component's 16 bits back to the declaration. An operation table
 * chooses among overloads by the kinds of the arguments. The registry holds plain pointers to
 * types and static classes that live elsewhere, and the first to register a name keeps it.
 */
#include "platform/core/type_info.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/component.h"

namespace frost {

namespace {
// Each type by its index, noted as its first component is made. Worlds on
// several threads note the same type at once: each entry is one atomic
// word, written with the same value by all, and read back by the thread
// that made the component (or was handed it) after its own write or one
// that came before the component did. Pages never noted are never touched.
std::array<std::atomic<const TypeInfo*>, TypeInfo::kMostTypes> g_byIndex;
}  // namespace

std::unique_ptr<Component> TypeInfo::create() const {
    std::atomic<const TypeInfo*>& noted = g_byIndex[index_];
    // Read before writing: once the type is noted the entry is only read, so threads making the
    // same type do not contend for its cache line.
    if (noted.load(std::memory_order_relaxed) != this) noted.store(this, std::memory_order_relaxed);
    std::unique_ptr<Component> made = factory_();
    made->type_ = static_cast<std::uint16_t>(index_);
    return made;
}

// Valid for an index that create() has stamped; one handed out to a type that has made no
// component yet still has a null entry.
const TypeInfo& TypeInfo::ofIndex(std::uint32_t index) {
    const TypeInfo* type = g_byIndex[index].load(std::memory_order_relaxed);
    assert(type != nullptr && "a component's type is noted as it is made");
    return *type;
}

std::uint32_t TypeInfo::takeIndex() {
    // Types are declared as their first use asks, from any world's thread.
    static std::atomic<std::uint32_t> next{0};
    const std::uint32_t index = next.fetch_add(1, std::memory_order_relaxed);
    // The last index is 65535. An index of 65536 would wrap to 0 in a component's 16 bits and pass
    // for the first type, so the program ends here, with or without assertions.
    if (index >= kMostTypes) {
        std::fputs("frostline: more component types than a component can name\n", stderr);
        std::abort();
    }
    return index;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

bool OperationInfo::takes(ArgKind kind) const {
    return kind == ArgKind::None ? parameters.empty() : parameters.size() == 1 && parameters[0].kind == kind;
}

void OperationInfo::call(Component& component, const Argument& argument) const {
    std::vector<Argument> arguments;
    // An empty argument means no argument at all, so the list holds one entry or none, never an
    // empty entry.
    if (kindOf(argument) != ArgKind::None) arguments.push_back(argument);
    assert(arguments.size() == parameters.size() && "a binding calls an operation of one parameter or none");
    invoke(&component, arguments);
}

const OperationInfo* OperationTable::operation(std::string_view name, const std::vector<Argument>& arguments) const {
    const auto matches = [&](const OperationInfo& op, bool exactly) {
        if (op.name != name || op.parameters.size() != arguments.size()) return false;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const ArgKind wanted = op.parameters[i].kind;
            if (exactly ? kindOf(arguments[i]) != wanted : !argumentFits(wanted, arguments[i])) return false;
        }
        return true;
    };
    // An exact match ends the search wherever it stands; the first that merely fits is kept in
    // case no exact one follows. If the first overload fits and the third is exact, the third
    // wins.
    const OperationInfo* widened = nullptr;
    for (const auto& op : operations_) {
        if (matches(op, true)) return &op;
        if (widened == nullptr && matches(op, false)) widened = &op;
    }
    return widened;
}

const OperationInfo* OperationTable::operation(std::string_view name, const Argument& argument) const {
    // Passed on as a list of one, an empty argument would never match an overload without
    // parameters.
    if (kindOf(argument) == ArgKind::None) return operation(name, std::vector<Argument>{});
    return operation(name, std::vector<Argument>{argument});
}

bool OperationTable::hasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& op) { return op.name == name; });
}

std::vector<std::string> OperationTable::operationNames() const {
    std::vector<std::string> names;
    for (const OperationInfo& op : operations_)
        if (std::find(names.begin(), names.end(), op.name) == names.end()) names.push_back(op.name);
    return names;
}

TypeRegistry& TypeRegistry::global() {
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    // emplace() leaves a taken name alone, so registering again neither replaces the type nor
    // lists it twice. The key is a view of the type's own name, so the type must stay alive and
    // keep that name.
    if (typesByName_.emplace(type.name(), &type).second) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = typesByName_.find(name);
    return it == typesByName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> names;
    for (const TypeInfo* t : types_) names.push_back(t->name());
    return names;
}

void TypeRegistry::add(const StaticClassInfo& staticClass) {
    if (staticClassesByName_.emplace(staticClass.name(), &staticClass).second) staticClasses_.push_back(&staticClass);
}

const StaticClassInfo* TypeRegistry::findStatic(std::string_view name) const {
    const auto it = staticClassesByName_.find(name);
    return it == staticClassesByName_.end() ? nullptr : it->second;
}

}  // namespace frost
