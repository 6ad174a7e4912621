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
#include <string>
#include <type_traits>

#include "platform/data/codecs.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace frost {

template <class Owner, class F>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, F Owner::*member) : FieldInfo(std::move(name), Codec<F>::kind()), member_(member) {}

    void read(Component& c, const Json& value, ReadContext& context) const override {
        Codec<F>::read(of(c), value, context);
    }
    Json write(const Component& c) const override { return Codec<F>::write(of(c)); }
    void copy(Component& to, const Component& from, const CloneMap& map) const override {
        Codec<F>::copy(of(to), of(from), map);
    }
    Object* target(const Component& c) const override { return Codec<F>::target(of(c)); }

private:
    F& of(Component& c) const { return static_cast<Owner&>(c).*member_; }
    const F& of(const Component& c) const { return static_cast<const Owner&>(c).*member_; }
    F Owner::*member_;
};

namespace detail {

template <class P>
struct Parameter;
template <>
struct Parameter<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Argument& a) { return std::get<int>(a); }
};
template <>
struct Parameter<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Argument& a) {
        return a.index() == 1 ? static_cast<float>(std::get<int>(a)) : std::get<float>(a);
    }
};
template <>
struct Parameter<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Argument& a) { return std::get<std::string>(a); }
};
template <>
struct Parameter<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Argument& a) { return std::get<Ref<GameObject>>(a).get(); }
};
template <class U>
struct Parameter<U*> {
    static_assert(std::is_base_of_v<Component, U>, "an operation can take a scene object or a component");
    static constexpr ArgKind kind = ArgKind::Object;
    static U* get(const Argument& a) {
        GameObject* o = std::get<Ref<GameObject>>(a).get();
        return o ? o->getComponent<U>() : nullptr;
    }
};

template <class R>
void finish(Component& c, R&& result) {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Sequence>) c.startSequence(std::move(result));
}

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
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields_.push_back(std::make_unique<MemberField<Owner, F>>(std::move(name), member));
        return *this;
    }

    template <class Owner, class R>
    TypeBuilder& operation(std::string name, R (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        OperationInfo op;
        op.name = std::move(name);
        op.call = [method](Component& c, const Argument&) {
            if constexpr (std::is_void_v<R>)
                (static_cast<Owner&>(c).*method)();
            else
                detail::finish(c, (static_cast<Owner&>(c).*method)());
        };
        info_.operations_.push_back(std::move(op));
        return *this;
    }

    template <class Owner, class R, class A>
    TypeBuilder& operation(std::string name, R (Owner::*method)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cvref_t<A>;
        using P = detail::Parameter<Plain>;
        OperationInfo op;
        op.name = std::move(name);
        op.argKind = P::kind;
        if constexpr (std::is_pointer_v<Plain> && !std::is_same_v<Plain, GameObject*>)
            op.componentArgument = &typeOf<std::remove_pointer_t<Plain>>;
        op.call = [method](Component& c, const Argument& a) {
            if constexpr (std::is_void_v<R>)
                (static_cast<Owner&>(c).*method)(P::get(a));
            else
                detail::finish(c, (static_cast<Owner&>(c).*method)(P::get(a)));
        };
        info_.operations_.push_back(std::move(op));
        return *this;
    }

    // A check of data that no single field can make (see TypeInfo::check).
    TypeBuilder& check(void (*rule)(const T&, ReadContext&)) {
        info_.check_ = [rule](const Component& c, ReadContext& context) { rule(static_cast<const T&>(c), context); };
        return *this;
    }

    TypeInfo build() { return std::move(info_); }

private:
    TypeInfo info_;
};

}  // namespace frost
