/*
 * Converts registered objects to and from JSON text and copies their saved fields. The overloads
 * funnel into a few calls: text is parsed into a tree, and a Reflected object is resolved to its
 * run-time type and to the address that type's fields are read from. The field walkers in `detail`
 * then do the work.
 */
#include "engine/serialize/FieldJson.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Codec.h"

namespace tw {

std::string ToJson(const void* obj, const TypeInfo& type, const JsonWriteContext& ctx) {
    JsonWriter w;
    w.Reserve(256);
    detail::WriteFields(obj, type, w, ctx);
    return w.TakeText();
}

// An unregistered class is logged and gives "{}", which still parses as an empty object.
std::string ToJson(const Reflected& obj, const JsonWriteContext& ctx) {
    const TypeInfo* t = TypeOfObject(obj);
    if (!t) {
        Log::Error(Format("Cannot save an object of unregistered class {0}", typeid(obj).name()));
        return "{}";
    }
    return ToJson(t->FromReflected(const_cast<Reflected*>(&obj)), *t, ctx);
}

ReadResult FromJsonValue(void* obj, const TypeInfo& type, const JsonValue& value,
                         JsonReadContext* ctx) {
    // SceneData::Build passes one context for many components, so the error and path of an earlier
    // read are cleared first.
    JsonReadContext local;
    JsonReadContext& c = ctx ? *ctx : local;
    c.error.clear();
    c.path.clear();
    // Check everything first so that a failure changes nothing.
    if (!detail::CheckFields(obj, type, value, c))
        return {false, c.error};
    detail::ReadFields(obj, type, value, c);
    return {};
}

// A syntax error returns before `obj` is touched.
ReadResult FromJson(void* obj, const TypeInfo& type, std::string_view text, JsonReadContext* ctx) {
    JsonValue root;
    std::string error;
    if (!JsonValue::Parse(text, root, &error))
        return {false, error};
    return FromJsonValue(obj, type, root, ctx);
}

ReadResult FromJson(Reflected& obj, std::string_view text, JsonReadContext* ctx) {
    const TypeInfo* t = TypeOfObject(obj);
    if (!t)
        return {false, Format("unregistered class {0}", typeid(obj).name())};
    return FromJson(t->FromReflected(&obj), *t, text, ctx);
}

void CopySerializedFields(const void* src, void* dst, const TypeInfo& type,
                          const CopyContext& ctx) {
    detail::CopyFields(src, dst, type, ctx);
}

// The new object is tested before its fields are copied, as `New` may give null.
std::unique_ptr<Reflected> CloneObject(const Reflected& src, const CopyContext& ctx) {
    const TypeInfo* t = TypeOfObject(src);
    if (!t)
        return nullptr;
    std::unique_ptr<Reflected> copy(t->New());
    if (!copy)
        return nullptr;
    detail::CopyFields(t->FromReflected(const_cast<Reflected*>(&src)), t->FromReflected(copy.get()),
                       *t, ctx);
    return copy;
}

}  // namespace tw
