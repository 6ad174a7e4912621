#pragma once
// A raw image of the menu: it shows a picture (a texture) drawn into it by
// a script; the scene gives it none.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/base/json.h"
#include "platform/base/picture.h"
#include "platform/data/codecs.h"

namespace frost {

// A picture is drawn at run time, never given in data; the dump shows its
// size and where it came from.
template <>
struct Codec<PictureRef> {
    static std::string kind() { return "null (a picture is drawn by the game)"; }
    static void read(PictureRef& v, const Json& j, ReadContext& c) {
        if (!j.is_null()) c.fail(kind(), j);
        v = nullptr;
    }
    static Json write(const PictureRef& v) {
        if (!v) return nullptr;
        return Json{{"width", v->width}, {"height", v->height}, {"source", v->source}};
    }
    static Json schema() { return {{"type", "null"}}; }
    static void copy(PictureRef& to, const PictureRef& from, const CloneMap&) { to = from; }
    static Object* target(const PictureRef&) { return nullptr; }
};

class RawImage : public Component {
public:
    static const TypeInfo& typeInfo();
    PictureRef texture;
};

}  // namespace frost
