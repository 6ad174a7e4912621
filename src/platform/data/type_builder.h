#pragma once
// Builds a component type's declaration:
//
//   const TypeInfo& LevelController::typeInfo() {
//       static const TypeInfo type = TypeBuilder<LevelController>("LevelController")
//           .field("cutSceneTime", &LevelController::cutSceneTime)
//           .operation("OneTaskCompleted", &LevelController::OneTaskCompleted)
//           .build();
//       return type;
//   }

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/codecs.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace frost {

namespace detail {

// Fields that hold references: to objects, components or templates, or lists of them.
template <class F>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<Ref<T>> : std::true_type {};
template <>
struct IsReference<Template> : std::true_type {};
template <class T>
struct IsReference<std::vector<T>> : IsReference<T> {};

// Lists are reached entry by entry from scenarios; an entry read alone keeps
// the list's range.
template <class F>
struct ListTraits {
    // The answers for a field type without a specialization of its own: no length, no entry
    // target, and reading an entry changes nothing.
    static std::optional<std::size_t> length(const F&) { return std::nullopt; }
    static Object* entryTarget(const F&, std::size_t) { return nullptr; }
    static void readEntry(F&, std::size_t, const Json&, ReadContext&, const std::optional<Range>&) {}
};
template <class T>
struct ListTraits<std::vector<T>> {
    static std::optional<std::size_t> length(const std::vector<T>& v) { return v.size(); }
    // The index is not checked here or in readEntry, so callers must keep it below length().
    static Object* entryTarget(const std::vector<T>& v, std::size_t i) { return Codec<T>::target(v[i]); }
    static void readEntry(std::vector<T>& v, std::size_t i, const Json& value, ReadContext& context,
                          const std::optional<Range>& range) {
        T entry = v[i];  // through a copy, so that a value its range refuses leaves the entry as it was
        Codec<T>::read(entry, value, context);
        if constexpr (Rangeable<T>)
            if (range) RangeCheck<T>::check(entry, value, context, *range);
        v[i] = std::move(entry);
    }
};

}  // namespace detail

// What every declared field has beyond FieldInfo: its range, if any.
class DeclaredField : public FieldInfo {
public:
    DeclaredField(std::string name, std::optional<Range> range, bool isPrivate)
        : FieldInfo(std::move(name), isPrivate), range_(range) {}
    const std::optional<Range>& range() const { return range_; }

private:
    std::optional<Range> range_;
};

template <class Owner, class F>
class MemberField final : public DeclaredField {
public:
    MemberField(std::string name, F Owner::*member, std::optional<Range> range, bool isPrivate)
        : DeclaredField(std::move(name), range, isPrivate), member_(member) {}

    std::string kind() const override { return kindOf(range()); }
    bool isReference() const override { return detail::IsReference<F>::value; }

    // Through a copy, so that a value refused (by its range or half-way
    // through a list) leaves the field as it was.
    void read(Component& c, const Json& value, ReadContext& context) const override {
        F v = of(c);
        // The codec starts from the field's present value, not from a fresh F. The range is
        // checked afterwards, on the converted value, and either step may throw before the field
        // is assigned.
        Codec<F>::read(v, value, context);
        if constexpr (Rangeable<F>)
            if (range()) RangeCheck<F>::check(v, value, context, *range());
        of(c) = std::move(v);
    }
    Json schema() const override {
        // The test is made at compile time, so RangeCheck is never instantiated for a type that
        // cannot have a range. A Rangeable field declared without one falls through to the plain
        // schema.
        if constexpr (Rangeable<F>)
            if (range()) return RangeCheck<F>::schema(*range());
        return schemaOf<F>();
    }
    Json write(const Component& c) const override { return Codec<F>::write(of(c)); }
    void copy(Component& to, const Component& from, const CloneMap& map) const override {
        // Unlike read(), this writes straight into the target's field, and the map goes to the
        // codec untouched.
        Codec<F>::copy(of(to), of(from), map);
    }
    Object* target(const Component& c) const override { return Codec<F>::target(of(c)); }
    std::optional<std::size_t> length(const Component& c) const override {
        return detail::ListTraits<F>::length(of(c));
    }
    Object* entryTarget(const Component& c, std::size_t index) const override {
        return detail::ListTraits<F>::entryTarget(of(c), index);
    }
    void readEntry(Component& c, std::size_t index, const Json& value, ReadContext& context) const override {
        detail::ListTraits<F>::readEntry(of(c), index, value, context, range());
    }

private:
    static std::string kindOf(const std::optional<Range>& range) {
        if constexpr (Rangeable<F>)
            if (range) return RangeCheck<F>::kind(*range);
        return Codec<F>::kind();
    }
    // The cast is not checked at run time: the component must really be an Owner, or the behaviour
    // is undefined. Owner may be a base of the declared type, which is how inherited members can
    // be fields.
    F& of(Component& c) const { return static_cast<Owner&>(c).*member_; }
    const F& of(const Component& c) const { return static_cast<const Owner&>(c).*member_; }
    F Owner::*member_;
};

namespace detail {

// Left without a definition, so an operation with a parameter type that has no specialization
// fails to compile.
template <class P>
struct Parameter;
template <>
struct Parameter<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    // No conversion is made: std::get throws std::bad_variant_access when the argument holds
    // another alternative.
    static int get(const Argument& a) { return std::get<int>(a); }
};
template <>
struct Parameter<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Argument& a) {
        // Alternative 1 is the int, so a whole number will do for a float parameter: 3 arrives as
        // 3.0f. Without this branch std::get<float> would throw on it.
        return a.index() == 1 ? static_cast<float>(std::get<int>(a)) : std::get<float>(a);
    }
};
template <>
struct Parameter<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Argument& a) { return std::get<bool>(a); }
};
template <>
struct Parameter<Vec3> {
    static constexpr ArgKind kind = ArgKind::Point;
    static Vec3 get(const Argument& a) { return std::get<Vec3>(a); }
};
template <>
struct Parameter<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    // A reference into the argument itself, valid only while the caller's argument list lives.
    static const std::string& get(const Argument& a) { return std::get<std::string>(a); }
};
template <>
struct Parameter<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Argument& a) { return std::get<Ref<GameObject>>(a).get(); }
};
// Component parameters arrive as a reference to their scene object, and the component is looked up
// at each call. A reference that yields no object passes null to the operation. GameObject* never
// lands here, because its full specialization above is preferred.
template <class U>
struct Parameter<U*> {
    static_assert(std::is_base_of_v<Component, U>, "an operation can take a scene object or a component");
    static constexpr ArgKind kind = ArgKind::Object;
    static U* get(const Argument& a) {
        GameObject* o = std::get<Ref<GameObject>>(a).get();
        return o ? o->getComponent<U>() : nullptr;
    }
};

// Drops const and references, so that a `const std::string&` parameter finds
// Parameter<std::string>.
template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
ParameterInfo parameterOf() {
    ParameterInfo p;
    p.kind = Parameter<Plain<A>>::kind;
    // Records which component a U* parameter wants. Object kind alone does not tell it from
    // GameObject*, which leaves `component` at its default, as plain values do.
    if constexpr (std::is_pointer_v<Plain<A>> && !std::is_same_v<Plain<A>, GameObject*>)
        p.component = &typeOf<std::remove_pointer_t<Plain<A>>>;
    return p;
}

// What an operation returned, as the dump writes it; a sequence is started
// on the component it was called on.
template <class R>
Json resultOf(Component* c, R&& result) {
    using V = Plain<R>;
    if constexpr (std::is_same_v<V, Sequence>) {
        // The component is dereferenced here, so an operation that returns a Sequence needs a real
        // one. The caller gets a null Json, as for a void operation.
        c->startSequence(std::move(result));
        return nullptr;
    } else if constexpr (std::is_pointer_v<V>) {
        return writeReference(result);
    } else {
        return Codec<V>::write(result);
    }
}

// An operation that `run(component, arguments...)` carries out, with the
// arguments converted to the parameters' types.
template <class R, class... A, class Run>
OperationInfo makeOperation(std::string name, Run run) {
    OperationInfo op;
    op.name = std::move(name);
    op.parameters = {parameterOf<A>()...};
    // False for exactly the two cases in which invoke gives null for want of a result: void and a
    // started sequence.
    op.returnsValue = !std::is_void_v<R> && !std::is_same_v<Plain<R>, Sequence>;
    // `run` is captured by value, since the stored function outlives this call.
    op.invoke = [run](Component* c, const std::vector<Argument>& arguments) -> Json {
        // The index pack pairs each argument with the parameter in the same place: for (int,
        // float), arguments[0] is read as int and arguments[1] as float. The count is not checked,
        // so the list must hold at least as many entries as op.parameters.
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> Json {
            if constexpr (std::is_void_v<R>) {
                run(c, Parameter<Plain<A>>::get(arguments[I])...);
                return nullptr;
            } else {
                return resultOf(c, run(c, Parameter<Plain<A>>::get(arguments[I])...));
            }
        }(std::index_sequence_for<A...>{});
    };
    return op;
}

// Finds which hooks T overrides, without an instance. A pointer to an inherited member has the
// type of the class that declares it, so `&T::Update` differs from `&Component::Update` only if T
// or a base in between declares its own. A type with its own Update and OnGui gets just those two
// bits. Each hook must be accessible here and not overloaded in T, or taking its address fails to
// compile.
template <class T>
std::uint32_t hooksOf() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= 1u << kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        hooks |= 1u << kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        hooks |= 1u << kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGui), decltype(&Component::OnGui)>) hooks |= 1u << kOnGui;
    return hooks;
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        info_.name_ = std::move(name);
        info_.factory_ = [] { return std::unique_ptr<Component>(new T()); };
        info_.hooks_ = detail::hooksOf<T>();
    }

    template <class Owner, class F>
    TypeBuilder& field(std::string name, F Owner::*member) {
        return addField<Owner, F>(std::move(name), member, std::nullopt, false);
    }
    // A number (or points or a list of them) that data must keep within `range`.
    template <class Owner, Rangeable F>
    TypeBuilder& field(std::string name, F Owner::*member, Range range) {
        return addField<Owner, F>(std::move(name), member, range, false);
    }
    // The script's own state (see FieldInfo::isPrivate), in its place in the
    // declaration order; a range holds for what scenarios set.
    template <class Owner, class F>
    TypeBuilder& privateField(std::string name, F Owner::*member) {
        return addField<Owner, F>(std::move(name), member, std::nullopt, true);
    }
    template <class Owner, Rangeable F>
    TypeBuilder& privateField(std::string name, F Owner::*member, Range range) {
        return addField<Owner, F>(std::move(name), member, range, true);
    }

    // Operations of no, one and several parameters; the first two apart, so
    // that `&T::Method` of an overloaded method picks its overload by arity.
    template <class Owner, class R>
    TypeBuilder& operation(std::string name, R (Owner::*method)()) {
        return add<Owner, R>(std::move(name), method);
    }
    template <class Owner, class R, class A>
    TypeBuilder& operation(std::string name, R (Owner::*method)(A)) {
        return add<Owner, R, A>(std::move(name), method);
    }
    // Naming A and B apart from the pack demands at least two parameters, so this overload never
    // competes with the two above.
    template <class Owner, class R, class A, class B, class... More>
    TypeBuilder& operation(std::string name, R (Owner::*method)(A, B, More...)) {
        return add<Owner, R, A, B, More...>(std::move(name), method);
    }

    // A check of data that no single field can make (see TypeInfo::check).
    TypeBuilder& check(void (*rule)(const T&, ReadContext&)) {
        // There is one slot for a rule: a second call replaces the first.
        info_.check_ = [rule](const Component& c, ReadContext& context) { rule(static_cast<const T&>(c), context); };
        return *this;
    }

    TypeInfo build() { return std::move(info_); }

private:
    template <class Owner, class F>
    TypeBuilder& addField(std::string name, F Owner::*member, std::optional<Range> range, bool isPrivate) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields_.push_back(std::make_unique<MemberField<Owner, F>>(std::move(name), member, range, isPrivate));
        return *this;
    }
    template <class Owner, class R, class... A, class Method>
    TypeBuilder& add(std::string name, Method method) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.operations_.push_back(detail::makeOperation<R, A...>(
            std::move(name), [method](Component* c, auto&&... a) -> decltype(auto) {
                return (static_cast<Owner&>(*c).*method)(std::forward<decltype(a)>(a)...);
            }));
        return *this;
    }

    TypeInfo info_;
};

// Declares a static game class's operations:
//
//   const StaticClassInfo& PlayerPrefLevelControllers::typeInfo() {
//       static const StaticClassInfo type = StaticClassBuilder("PlayerPrefLevelControllers")
//           .operation("GetCoinsCount", &PlayerPrefLevelControllers::GetCoinsCount)
//           .build();
//       return type;
//   }
class StaticClassBuilder {
public:
    explicit StaticClassBuilder(std::string name) { info_.name_ = std::move(name); }

    template <class R, class... A>
    StaticClassBuilder& operation(std::string name, R (*function)(A...)) {
        // Static functions have no component to start a sequence on, and resultOf() would need
        // one.
        static_assert(!std::is_same_v<R, Sequence>, "a sequence belongs to a component");
        info_.operations_.push_back(detail::makeOperation<R, A...>(
            std::move(name), [function](Component*, auto&&... a) -> decltype(auto) {
                return function(std::forward<decltype(a)>(a)...);
            }));
        return *this;
    }

    StaticClassInfo build() { return std::move(info_); }

private:
    StaticClassInfo info_;
};

}  // namespace frost
