/*
 * Reads numbers, object names and event bindings from JSON, and writes, describes and clones the
 * bindings. The small readers check one value each, and the event reader builds on them: it finds
 * the target, then the component type, then the overload that fits the argument, each step relying
 * on the one before. Failures go through the ReadContext, and the code after a failing check
 * counts on that call not returning. The step objects returned by key and index are held in a
 * scope while the value beneath them is read.
 */
#include "platform/data/codecs.h"

#include <cfloat>
#include <climits>
#include <cstdio>

#include "platform/base/suggest.h"
#include "platform/core/world.h"

namespace frost {

std::string Range::describe() const {
    // Ten significant digits take at most 17 characters, as in -1.234567891e+308, so the whole
    // text needs at most 44 and its terminator.
    char text[64];
    std::snprintf(text, sizeof text, " from %.10g to %.10g", min, max);
    return text;
}

Json numbersSchema(std::size_t count) {
    return {{"type", "array"}, {"items", Codec<float>::schema()}, {"minItems", count}, {"maxItems", count}};
}

Json referenceSchema(const std::string& description) {
    return {{"type", {"string", "null"}}, {"description", description}};
}

int readWholeNumber(const Json& j, ReadContext& c, Expected expected) {
    if (!j.is_number_integer()) c.fail(expected.str(), j);
    // An unsigned value is compared as unsigned, since 18446744073709551615 would turn into -1 as
    // a signed one and pass. Both signed comparisons belong to the other branch of the
    // conditional.
    if (j.is_number_unsigned() ? j.get<unsigned long long>() > INT_MAX
                               : j.get<long long>() < INT_MIN || j.get<long long>() > INT_MAX)
        c.fail(expected.str() + " that fits 32 bits", j);
    return static_cast<int>(j.get<long long>());
}

float readFloatNumber(const Json& j, ReadContext& c, Expected expected) {
    if (!j.is_number()) c.fail(expected.str(), j);
    const double d = j.get<double>();
    // Checked as a double before the cast, because converting a value outside the float's range,
    // such as 1e39, is undefined.
    if (d < -FLT_MAX || d > FLT_MAX) c.fail(expected.str() + " within the range of a 32-bit float", j);
    return static_cast<float>(d);
}

float readElement(const Json& list, std::size_t i, ReadContext& c) {
    // Held until the return, so that a failure is reported at this element and not at the whole
    // list.
    auto step = c.index(i);
    return readFloatNumber(list[i], c, "a number");
}

// A null result means that the data said null. A name that cannot be resolved fails instead, with
// the reason and a suggestion.
GameObject* readObjectName(const Json& j, ReadContext& c, Expected expected) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) c.fail(expected.str(), j);
    const std::string& name = j.get_ref<const std::string&>();
    std::string whyNot;
    GameObject* o = c.resolveObject(name, whyNot);
    if (o == nullptr)
        c.failWith("expected " + expected.str() + ", got \"" + name + "\" (" + whyNot + ")" +
                   didYouMean(name, c.objectNames()));
    return o;
}

Json writeReference(const Object* target) {
    if (target == nullptr) return nullptr;
    if (const auto* o = dynamic_cast<const GameObject*>(target)) return o->path();
    // Whatever is not a GameObject is taken to be a Component and written as its owner's path. The
    // component's type is not part of the text.
    return static_cast<const Component*>(target)->gameObject().path();
}

namespace {

// Chooses by the kind of the JSON value and puts the converted argument in out. Null means that no
// overload takes that kind, which the caller reports or, for a missing argument, tries to meet
// with the event's value.
const OperationInfo* pickOverload(const TypeInfo& type, const std::string& name, const Json* argument, ReadContext& c,
                                  Argument& out) {
    auto find = [&](ArgKind kind) -> const OperationInfo* {
        for (const auto& op : type.operations())
            if (op.name == name && op.takes(kind)) return &op;
        return nullptr;
    };
    if (argument == nullptr) {
        out = std::monostate{};
        return find(ArgKind::None);
    }
    auto step = c.key("argument");
    const Json& a = *argument;
    // A whole number prefers an Int overload and falls through to Float without one, so 5 becomes
    // 5.0. Where an Int overload exists, 3000000000 fails rather than falling through.
    if (a.is_number_integer()) {
        if (const auto* op = find(ArgKind::Int)) {
            out = readWholeNumber(a, c, "a whole number");
            return op;
        }
    }
    if (a.is_number()) {
        out = readFloatNumber(a, c, "a number");
        return find(ArgKind::Float);
    }
    // Text goes to a String overload before it is tried as an object's name. Null skips this step
    // and can only be an empty object reference.
    if (a.is_string()) {
        if (const auto* op = find(ArgKind::String)) {
            out = a.get<std::string>();
            return op;
        }
    }
    if (a.is_string() || a.is_null()) {
        const OperationInfo* op = find(ArgKind::Object);
        if (op == nullptr) return nullptr;
        GameObject* o = readObjectName(a, c, "the name of an object");
        const auto component = op->parameters[0].component;
        // A null object is let through unchecked; the component is asked for only when there is an
        // object to carry it.
        if (o && component && o->getComponent(component()) == nullptr)
            c.failWith("expected an object carrying " + component().name() + ", got \"" +
                       a.get<std::string>() + "\"");
        out = Ref<GameObject>(o);
        return op;
    }
    // Booleans, arrays and objects end up here, as no overload kind stands for them.
    c.fail("an integer, a number, a string or an object name", a);
}

// The overload of `name` that can take the value an event carries: of its
// kind, or a number for a whole number.
const OperationInfo* takesValue(const TypeInfo& type, const std::string& name, ArgKind carried) {
    // An Int event looks for an exact Int overload first and then for Float. For other kinds both
    // rounds look for the same thing.
    for (const ArgKind kind : {carried, carried == ArgKind::Int ? ArgKind::Float : carried})
        for (const auto& op : type.operations())
            if (op.name == name && op.takes(kind)) return &op;
    return nullptr;
}

}  // namespace

void Codec<Event>::read(Event& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) c.fail(kind(), j);
    // Reading replaces the bindings the event had instead of adding to them.
    v.bindings().clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto step = c.index(i);
        const Json& b = j[i];
        if (!b.is_object()) c.fail("a binding {\"target\", \"call\", \"argument\"}", b);
        // Unknown keys are refused before anything is resolved; otherwise a misspelt "argument"
        // would pass for a missing one and could select another overload.
        for (const auto& [key, value] : b.items())
            if (key != "target" && key != "call" && key != "argument") {
                auto k = c.key(key);
                c.failWith("unknown key (a binding has \"target\", \"call\" and \"argument\")" +
                           didYouMean(key, {"target", "call", "argument"}));
            }
        Binding binding;
        {
            auto k = c.key("target");
            // Null is refused here because readObjectName accepts it, and the target is
            // dereferenced below.
            if (!b.contains("target") || b["target"].is_null()) c.failWith("a binding needs a target object");
            binding.target = readObjectName(b["target"], c, "the name of an object");
        }
        std::string typeName, opName;
        {
            auto k = c.key("call");
            if (!b.contains("call") || !b["call"].is_string()) c.fail("\"Type.Operation\"", b.value("call", Json()));
            const std::string call = b["call"].get<std::string>();
            // The last dot divides the text, so a type name may hold dots itself: "A.B.Open" gives
            // "A.B" and "Open".
            const auto dot = call.rfind('.');
            if (dot == std::string::npos) c.fail("\"Type.Operation\"", b["call"]);
            typeName = call.substr(0, dot);
            opName = call.substr(dot + 1);
            binding.type = TypeRegistry::global().find(typeName);
            if (binding.type == nullptr)
                c.failWith("no component type named " + typeName +
                           didYouMean(typeName, TypeRegistry::global().names()));
            if (binding.target->getComponent(*binding.type) == nullptr)
                c.failWith(binding.target->path() + " carries no " + typeName);
            // Checked apart from the overload, so that a misspelt name gets a suggestion and a
            // null from pickOverload can only concern the argument.
            if (!binding.type->hasOperation(opName))
                c.failWith(typeName + " has no operation " + opName +
                           didYouMean(opName, binding.type->operationNames()));
        }
        binding.operation = pickOverload(*binding.type, opName, b.contains("argument") ? &b["argument"] : nullptr, c,
                                         binding.argument);
        // The event's value is used only when the binding gives no argument and no overload
        // without parameters exists. An explicit null counts as an argument and rules this out.
        if (binding.operation == nullptr && !b.contains("argument") && v.carries() != ArgKind::None) {
            binding.operation = takesValue(*binding.type, opName, v.carries());
            binding.passesValue = binding.operation != nullptr;
        }
        if (binding.operation == nullptr) {
            auto k = c.key("call");
            c.failWith(typeName + "." + opName + " takes no argument of that kind" +
                       (b.contains("argument") ? ""
                        : v.carries() == ArgKind::None
                            ? " (it needs an argument)"
                            : " (it needs an argument, or to take the event's value, " +
                                  std::string(argKindName(v.carries())) + ")"));
        }
        v.add(std::move(binding));
    }
}

Json Codec<Event>::schema() {
    // Every operation a binding can reach (one parameter or none), by its
    // type, so that an editor offers them.
    Json calls = Json::array();
    for (const TypeInfo* type : TypeRegistry::global().all())
        for (const std::string& name : type->operationNames())
            for (const OperationInfo& op : type->operations())
                if (op.name == name && op.parameters.size() <= 1) {
                    calls.push_back(type->name() + "." + name);
                    // One entry per name is enough, however many of its overloads fit.
                    break;
                }
    Json call = {{"type", "string"}};
    // An empty enum would allow no value at all, so the list is left out when there are no
    // operations to offer.
    if (!calls.empty()) call["enum"] = calls;
    const Json binding = {{"type", "object"},
                          {"properties",
                           {{"target", {{"type", "string"}}},
                            {"call", call},
                            {"argument", {{"type", {"integer", "number", "string", "null"}}}}}},
                          {"required", {"target", "call"}},
                          {"additionalProperties", false}};
    return {{"type", "array"}, {"items", binding}};
}

Json Codec<Event>::write(const Event& v) {
    Json out = Json::array();
    for (const Binding& b : v.bindings()) {
        Json entry{{"target", writeReference(b.target.get())},
                   {"call", b.type->name() + "." + b.operation->name}};
        // A binding without an argument gets no "argument" key, while an empty object reference is
        // written as null. The reader treats the two differently, so they must stay apart.
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Ref<GameObject>>)
                    entry["argument"] = writeReference(a.get());
                else if constexpr (!std::is_same_v<A, std::monostate>)
                    entry["argument"] = Codec<A>::write(a);
            },
            b.argument);
        out.push_back(std::move(entry));
    }
    return out;
}

void Codec<Event>::copy(Event& to, const Event& from, const CloneMap& m) {
    // Type, operation, plain arguments and passesValue are copied as they are. Only the object
    // references still need to go through the map.
    to.bindings() = from.bindings();
    for (Binding& b : to.bindings()) {
        b.target = static_cast<GameObject*>(m.map(b.target.get()));
        if (auto* ref = std::get_if<Ref<GameObject>>(&b.argument)) *ref = static_cast<GameObject*>(m.map(ref->get()));
    }
}

}  // namespace frost
