/*
 * Converts values between C++ and JSON by a choice made at compile time: a field's type selects a
 * Codec, and codecs of lists and structs call those of their parts. Reading takes a ReadContext,
 * which carries the place in the data and reports failures. Copying takes a CloneMap, which
 * reference codecs use to find the clone's counterpart and plain ones ignore. A declared range is
 * a separate step: the codec first reads the value, and RangeCheck then tests the result against
 * it and reports the JSON it came from.
 */
#pragma once
// How each kind of field is read from data, written to the dump and copied
// into a clone. One codec per field type; the type declarations pick them.

#include <array>
#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/clone_map.h"
#include "platform/base/json.h"
#include "platform/data/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/data/read_context.h"
#include "platform/base/suggest.h"
#include "platform/core/template.h"
#include "platform/core/type_info.h"

namespace frost {

// Declared but not defined, so using a type that has no codec does not compile. The second
// parameter leaves room for conditions such as "any enum" or "any component".
template <class T, class = void>
struct Codec;

// The values a number field accepts, both ends included, declared with the
// field: `.field("m_GroupRadius", &AIGroup::m_GroupRadius, Range{0, 1000})`.
// Numbers the game uses as counts, sizes, radii or times carry one, so that
// a mistyped value is refused at load instead of stalling the game.
struct Range {
    // A double holds every 32-bit whole number exactly, so int fields are compared with the bounds
    // without rounding.
    double min;
    double max;
    // " from 0 to 1000", for messages.
    std::string describe() const;
};

// What a reader expected, spelled out only when it tells a fault: a text,
// or a codec's kind(), which may build its text from a type's name.
class Expected {
public:
    // Neither constructor is explicit, so a reader can be given a literal or a codec's kind
    // function directly. Only the pointer is kept, so the text must outlive this object, as a
    // literal does.
    Expected(const char* text) : text_(text) {}
    Expected(std::string (*spell)()) : spell_(spell) {}
    std::string str() const { return spell_ ? spell_() : std::string(text_); }

private:
    // Each constructor sets one of the two pointers, and str() looks at spell_ first.
    const char* text_ = nullptr;
    std::string (*spell_)() = nullptr;
};

// A whole number that fits 32 bits, and a number that fits a float; any
// other value fails with `expected`.
int readWholeNumber(const Json& j, ReadContext& c, Expected expected);
// Whole numbers are accepted too: 3 is read as 3.0.
float readFloatNumber(const Json& j, ReadContext& c, Expected expected);
// Element i of a point or colour, as a number that fits a float.
float readElement(const Json& list, std::size_t i, ReadContext& c);

// JSON Schema of what the codec reads (`frostline schema`). A codec without
// one is marked undescribed, which a test of every declared field refuses.
inline constexpr const char* kUndescribed = "frostline: undescribed";
// Asks whether the codec has a schema() instead of requiring one, so a type without it still
// compiles and carries the marker in its place.
template <class T>
Json schemaOf() {
    if constexpr (requires { Codec<T>::schema(); })
        return Codec<T>::schema();
    else
        return {{"$comment", kUndescribed}};
}
// A list of `count` numbers (points and colours).
Json numbersSchema(std::size_t count);
Json referenceSchema(const std::string& description);

// Base for codecs whose values need no mapping when cloned: assignment is the whole copy.
template <class T>
struct PlainCodec {
    static void copy(T& to, const T& from, const CloneMap&) { to = from; }
    // The object a field refers to. Only the two Ref codecs below can give one; the others return
    // null, even where the value holds references inside it.
    static Object* target(const T&) { return nullptr; }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
    static std::string kind() { return "true or false"; }
    static void read(bool& v, const Json& j, ReadContext& c) {
        // Strict: 0, 1 and "true" are refused, not converted.
        if (!j.is_boolean()) c.fail(kind(), j);
        v = j.get<bool>();
    }
    static Json write(bool v) { return v; }
    static Json schema() { return {{"type", "boolean"}}; }
};

template <>
struct Codec<int> : PlainCodec<int> {
    static std::string kind() { return "a whole number"; }
    // kind is passed as a function, not called, so its text is built only if the value is refused.
    static void read(int& v, const Json& j, ReadContext& c) { v = readWholeNumber(j, c, kind); }
    static Json write(int v) { return v; }
    static Json schema() { return {{"type", "integer"}, {"minimum", INT_MIN}, {"maximum", INT_MAX}}; }
};

template <>
struct Codec<float> : PlainCodec<float> {
    static std::string kind() { return "a number"; }
    static void read(float& v, const Json& j, ReadContext& c) { v = readFloatNumber(j, c, kind); }
    static Json write(float v) { return v; }
    // The lower bound is -FLT_MAX because FLT_MIN is the smallest positive normal value, not the
    // most negative one.
    static Json schema() { return {{"type", "number"}, {"minimum", -FLT_MAX}, {"maximum", FLT_MAX}}; }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
    static std::string kind() { return "a string"; }
    static void read(std::string& v, const Json& j, ReadContext& c) {
        if (!j.is_string()) c.fail(kind(), j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static Json schema() { return {{"type", "string"}}; }
};

template <>
struct Codec<Vec3> : PlainCodec<Vec3> {
    static std::string kind() { return "a point [x, y, z]"; }
    static void read(Vec3& v, const Json& j, ReadContext& c) {
        // The length must match exactly: [1, 2] is refused, not filled up with a zero.
        if (!j.is_array() || j.size() != 3) c.fail(kind(), j);
        // Elements in braces are evaluated from left to right, so the first bad coordinate is the
        // one reported, and v is assigned only once all three are read.
        v = {readElement(j, 0, c), readElement(j, 1, c), readElement(j, 2, c)};
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static Json schema() { return numbersSchema(3); }
};

template <>
struct Codec<Vec2> : PlainCodec<Vec2> {
    static std::string kind() { return "a point [x, y]"; }
    static void read(Vec2& v, const Json& j, ReadContext& c) {
        if (!j.is_array() || j.size() != 2) c.fail(kind(), j);
        v = {readElement(j, 0, c), readElement(j, 1, c)};
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
    static Json schema() { return numbersSchema(2); }
};

template <>
struct Codec<Color> : PlainCodec<Color> {
    static std::string kind() { return "a colour [r, g, b, a]"; }
    static void read(Color& v, const Json& j, ReadContext& c) {
        // Alpha has to be given; a list of three does not become an opaque colour.
        if (!j.is_array() || j.size() != 4) c.fail(kind(), j);
        // The components are held only to the range of a float, not to 0 to 1, and RangeCheck has
        // no form for colours.
        v = {readElement(j, 0, c), readElement(j, 1, c), readElement(j, 2, c), readElement(j, 3, c)};
    }
    static Json write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static Json schema() { return numbersSchema(4); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static std::string kind() {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
        return "one of " + names + " or a whole number";
    }
    // Any whole number is kept, as the game stores values outside the named ones too.
    static void read(E& v, const Json& j, ReadContext& c) {
        if (j.is_number_integer()) {
            // The number need not match a named value, but it must still fit 32 bits.
            v = static_cast<E>(readWholeNumber(j, c, kind));
            return;
        }
        if (!j.is_string()) c.fail(kind(), j);
        std::vector<std::string> names;
        for (const auto& [name, value] : EnumNames<E>::values) {
            // Names must match exactly, including case. Those passed over are collected for the
            // suggestion in the failure below.
            if (name == j.get<std::string>()) {
                v = value;
                return;
            }
            names.emplace_back(name);
        }
        c.failWith("expected " + kind() + ", got " + describeJson(j) + didYouMean(j.get<std::string>(), names));
    }
    // If two names share a value, the first in the table is written. A value without a name is
    // written as its number, which read() accepts again.
    static Json write(E v) {
        for (const auto& [name, value] : EnumNames<E>::values)
            if (value == v) return std::string(name);
        return static_cast<int>(v);
    }
    static Json schema() {
        Json names = Json::array();
        for (const auto& [name, value] : EnumNames<E>::values) names.push_back(std::string(name));
        return {{"anyOf", {{{"enum", names}}, Codec<int>::schema()}}};
    }
};

// Reads a reference by name within the file (or, in scenarios, the scene).
GameObject* readObjectName(const Json& j, ReadContext& c, Expected expected);
Json writeReference(const Object* target);

template <>
struct Codec<Ref<GameObject>> {
    static std::string kind() { return "the name of an object, or null"; }
    static void read(Ref<GameObject>& v, const Json& j, ReadContext& c) { v = readObjectName(j, c, kind); }
    static Json write(const Ref<GameObject>& v) { return writeReference(v.get()); }
    static Json schema() { return referenceSchema("the name of an object of this file, or null"); }
    static void copy(Ref<GameObject>& to, const Ref<GameObject>& from, const CloneMap& m) {
        // The cast relies on the map pairing an object with an object, as cloneTree does when it
        // fills it.
        to = static_cast<GameObject*>(m.map(from.get()));
    }
    static Object* target(const Ref<GameObject>& v) { return v.get(); }
};

// The data names the object, and the field's type says which component of it is meant. Reading
// therefore takes two steps, and both can fail.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string kind() { return "the name of an object carrying " + typeOf<T>().name() + ", or null"; }
    static void read(Ref<T>& v, const Json& j, ReadContext& c) {
        GameObject* o = readObjectName(j, c, kind);
        // Null in the data clears the field and ends here, before a component is asked for.
        if (o == nullptr) {
            v = nullptr;
            return;
        }
        T* component = o->getComponent<T>();
        // An object that exists but lacks the component is a failure, so a wrong name does not
        // quietly become an empty reference.
        if (component == nullptr) c.fail(kind(), j);
        v = component;
    }
    static Json write(const Ref<T>& v) { return writeReference(v.get()); }
    static Json schema() { return referenceSchema(kind()); }
    static void copy(Ref<T>& to, const Ref<T>& from, const CloneMap& m) {
        // cloneTree makes each copy with its original's type, so the mapped component can be cast
        // back to T.
        to = static_cast<T*>(m.map(from.get()));
    }
    static Object* target(const Ref<T>& v) { return v.get(); }
};

// A template reference; null is the engine's empty one, which clones nothing.
template <>
struct Codec<Template> {
    static std::string kind() { return "the path of a template under content/templates, or null"; }
    static void read(Template& v, const Json& j, ReadContext& c) {
        if (j.is_null()) {
            v = Template{};
            return;
        }
        if (!j.is_string()) c.fail(kind(), j);
        v = c.loadTemplate(j.get<std::string>());
    }
    // Only the path is written, which is also what read() hands to loadTemplate.
    static Json write(const Template& v) { return v ? Json(v.path) : Json(nullptr); }
    static Json schema() { return {{"type", {"string", "null"}}, {"description", kind()}}; }
    // The clone refers to the same template as its original; the map is not asked.
    static void copy(Template& to, const Template& from, const CloneMap&) { to = from; }
    static Object* target(const Template&) { return nullptr; }
};

template <>
struct Codec<Event> {
    static std::string kind() { return "a list of bindings {\"target\", \"call\": \"Type.Operation\", \"argument\"}"; }
    static void read(Event& v, const Json& j, ReadContext& c);
    static Json write(const Event& v);
    static Json schema();
    static void copy(Event& to, const Event& from, const CloneMap& m);
    // An event can refer to several objects, one or two for each binding, so there is no single
    // one to return.
    static Object* target(const Event&) { return nullptr; }
};

// What an operation may not give (the sound clip of an empty list): null
// when it gives none. Operations return it; no field holds one.
template <class T>
struct Codec<std::optional<T>> {
    static std::string kind() { return Codec<T>::kind() + ", or null"; }
    static Json write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
};

// The check of a field with a declared range: whole numbers and numbers,
// and points and lists of them. Other kinds cannot carry a range.
template <class F, class = void>
struct RangeCheck;

template <class N>
struct RangeCheck<N, std::enable_if_t<std::is_same_v<N, int> || std::is_same_v<N, float>>> {
    static std::string kind(const Range& r) { return Codec<N>::kind() + r.describe(); }
    static void check(N v, const Json& j, ReadContext& c, const Range& r) {
        // The value is compared after conversion to double. With Range{0, 1000}, 0 and 1000 pass,
        // while -1 and 1001 fail.
        if (v < r.min || v > r.max) c.fail(kind(r), j);
    }
    static Json schema(const Range& r) {
        // Starts from the codec's own schema and replaces its limits, so the declared range stands
        // in place of those of the whole type.
        Json s = Codec<N>::schema();
        s["minimum"] = r.min;
        s["maximum"] = r.max;
        return s;
    }
};

template <class P>
struct RangeCheck<P, std::enable_if_t<std::is_same_v<P, Vec3> || std::is_same_v<P, Vec2>>> {
    static std::string kind(const Range& r) { return Codec<P>::kind() + " with each coordinate" + r.describe(); }
    static void check(const P& v, const Json& j, ReadContext& c, const Range& r) {
        // Each coordinate is tested by itself, not the length: with Range{0, 10} the point [3, 12,
        // 1] fails because of its y.
        bool inside = v.x >= r.min && v.x <= r.max && v.y >= r.min && v.y <= r.max;
        // Decided at compile time, so that z is not looked up on a Vec2.
        if constexpr (std::is_same_v<P, Vec3>) inside = inside && v.z >= r.min && v.z <= r.max;
        if (!inside) c.fail(kind(r), j);
    }
    static Json schema(const Range& r) {
        Json s = Codec<P>::schema();
        // All coordinates share the one "items" schema, so one pair of bounds covers them.
        s["items"]["minimum"] = r.min;
        s["items"]["maximum"] = r.max;
        return s;
    }
};

// Exists only when the element type has a check of its own, so lists of lists of numbers work as
// well, while a list of strings cannot carry a range.
template <class T>
struct RangeCheck<std::vector<T>, std::void_t<decltype(RangeCheck<T>::kind(Range{}))>> {
    static std::string kind(const Range& r) { return "a list of " + RangeCheck<T>::kind(r); }
    static void check(const std::vector<T>& v, const Json& j, ReadContext& c, const Range& r) {
        // Relies on v and j having the same length and order, which the list codec ensures by
        // adding one item for each JSON element.
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto step = c.index(i);
            RangeCheck<T>::check(v[i], j[i], c, r);
        }
    }
    static Json schema(const Range& r) { return {{"type", "array"}, {"items", RangeCheck<T>::schema(r)}}; }
};

// True when a RangeCheck exists for the type. The struct codec asks this before it names the
// check, which would not compile for other types.
template <class F>
concept Rangeable = requires(const Range& r) { RangeCheck<F>::kind(r); };

// Plain data structs read as JSON objects. A struct lists its fields once,
// with a range where a number needs one:
//
//   struct WalkableRegion {
//       Vec2 min, max;
//       float height = 0;
//       static constexpr auto fields() {
//           return std::tuple{StructField{"min", &WalkableRegion::min}, ...};
//       }
//   };
template <class S, class F>
struct StructField {
    // Held as a pointer, not a copy, and used as the JSON key as well as in messages.
    const char* name;
    F S::*member;
    std::optional<Range> range = std::nullopt;
};
// Spelled out: not every compiler deduces an aggregate's arguments.
template <class S, class F>
StructField(const char*, F S::*) -> StructField<S, F>;
// This form, with a range, takes part only for types that have a RangeCheck.
template <class S, Rangeable F>
StructField(const char*, F S::*, Range) -> StructField<S, F>;

// Having a static fields() that can be called without arguments is all a struct needs to get the
// codec below.
template <class S>
concept DescribedStruct = requires { S::fields(); };

template <DescribedStruct S>
struct Codec<S, void> {
    static std::string kind() {
        std::string names;
        std::apply([&](const auto&... f) { ((names += (names.empty() ? "" : ", ") + std::string(f.name)), ...); },
                   S::fields());
        return "an object {" + names + "}";
    }
    static void read(S& v, const Json& j, ReadContext& c) {
        if (!j.is_object()) c.fail(kind(), j);
        // All keys are checked before any field is read. A missing field is allowed, so without
        // this pass a misspelt key would go unnoticed and leave the default in place.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool known = false;
            std::apply([&](const auto&... f) { ((known = known || key == f.name), ...); }, S::fields());
            if (!known) {
                std::vector<std::string> names;
                std::apply([&](const auto&... f) { (names.emplace_back(f.name), ...); }, S::fields());
                auto k = c.key(key);
                c.failWith("unknown key (" + kind() + ")" + didYouMean(key, names));
            }
        }
        // Fields are read in the order fields() lists them, whatever their order in the data.
        std::apply(
            [&](const auto&... f) {
                (
                    [&] {
                        // A missing key leaves the member as it was, so a WalkableRegion without
                        // "height" keeps its 0. The return leaves only this field's lambda, and
                        // the next field still gets its turn.
                        if (!j.contains(f.name)) return;
                        auto k = c.key(f.name);
                        using F = std::remove_cvref_t<decltype(v.*(f.member))>;
                        // The range is tested on the converted value, so the member has already
                        // been written when a range check fails.
                        Codec<F>::read(v.*(f.member), j[f.name], c);
                        if constexpr (Rangeable<F>)
                            if (f.range) RangeCheck<F>::check(v.*(f.member), j[f.name], c, *f.range);
                    }(),
                    ...);
            },
            S::fields());
    }
    static Json schema() {
        Json properties = Json::object();
        std::apply(
            [&](const auto&... f) {
                (
                    [&] {
                        using F = std::remove_cvref_t<decltype(std::declval<S&>().*(f.member))>;
                        if constexpr (Rangeable<F>)
                            properties[f.name] = f.range ? RangeCheck<F>::schema(*f.range) : schemaOf<F>();
                        else
                            properties[f.name] = schemaOf<F>();
                    }(),
                    ...);
            },
            S::fields());
        // No "required" list is given, to match read(), which lets any field be left out.
        return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
    }
    // Every listed field is written, including those that still hold their defaults.
    static Json write(const S& v) {
        Json out = Json::object();
        std::apply(
            [&](const auto&... f) {
                ((out[f.name] = Codec<std::remove_cvref_t<decltype(v.*(f.member))>>::write(v.*(f.member))), ...);
            },
            S::fields());
        return out;
    }
    // Goes field by field through the codecs, because assigning the whole struct would leave
    // references inside it pointing at the originals.
    static void copy(S& to, const S& from, const CloneMap& m) {
        std::apply(
            [&](const auto&... f) {
                (Codec<std::remove_cvref_t<decltype(to.*(f.member))>>::copy(to.*(f.member), from.*(f.member), m), ...);
            },
            S::fields());
    }
    static Object* target(const S&) { return nullptr; }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string kind() { return "a list of " + Codec<T>::kind(); }
    static void read(std::vector<T>& v, const Json& j, ReadContext& c) {
        if (!j.is_array()) c.fail(kind(), j);
        // The old elements are dropped, so a list in the data replaces the default list and does
        // not extend it.
        v.clear();
        v.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = c.index(i);
            // A fresh item for each element: a struct that leaves out a key gets its default, not
            // the value of the element before.
            T item{};
            Codec<T>::read(item, j[i], c);
            v.push_back(std::move(item));
        }
    }
    // Uses schemaOf, so an element type without a schema shows up as undescribed inside the list's
    // schema.
    static Json schema() { return {{"type", "array"}, {"items", schemaOf<T>()}}; }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::write(item));
        return out;
    }
    static void copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap& m) {
        // Makes the lengths equal first, so that to[i] exists for each element and any surplus
        // ones are gone. The elements are then copied one by one so that references are mapped.
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::copy(to[i], from[i], m);
    }
    static Object* target(const std::vector<T>&) { return nullptr; }
};

}  // namespace frost
