#include "platform/core/type_info.h"

#include <algorithm>

#include "platform/core/component.h"

namespace frost {

std::unique_ptr<Component> TypeInfo::create() const { return factory_(); }

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view name, const Argument& argument) const {
    const OperationInfo* widened = nullptr;
    for (const auto& op : operations_) {
        if (op.name != name) continue;
        if (op.argKind == kindOf(argument)) return &op;
        if (argumentFits(op.argKind, argument)) widened = &op;
    }
    return widened;
}

bool TypeInfo::hasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& op) { return op.name == name; });
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    if (find(type.name()) == nullptr) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const TypeInfo* t : types_)
        if (t->name() == name) return t;
    return nullptr;
}

}  // namespace frost
