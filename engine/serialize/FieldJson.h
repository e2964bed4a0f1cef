#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace tw {

struct ReadResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// The field layer: the one description of a class's saved fields drives saves, settings
// assets, templates and independent copies.
//
// Text form: compact; members in declaration order, base class first; floats in their
// shortest round-trip form; enumerations as integers; a polymorphic member as an object
// whose "$type" names its concrete class.
std::string ToJson(const void* obj, const TypeInfo& type, const JsonWriteContext& ctx = {});
// Serialised fields of the object's run-time class.
std::string ToJson(const Reflected& obj, const JsonWriteContext& ctx = {});

// Reading overwrites: members present replace current values, absent ones are kept,
// unknown ones are ignored, lists are replaced whole. Nested records and held objects are
// read member by member; a held object is replaced only when the text names another class. A text
// that cannot be read (bad syntax, a value of the wrong kind) changes nothing and says where it
// failed. A polymorphic value naming an unknown class reads as absent and the rest applies.
ReadResult FromJson(void* obj, const TypeInfo& type, std::string_view text,
                    JsonReadContext* ctx = nullptr);
ReadResult FromJson(Reflected& obj, std::string_view text, JsonReadContext* ctx = nullptr);
ReadResult FromJsonValue(void* obj, const TypeInfo& type, const JsonValue& value,
                         JsonReadContext* ctx = nullptr);

// Copies every saved field from src to dst; both must be of the class `type`.
void CopySerializedFields(const void* src, void* dst, const TypeInfo& type,
                          const CopyContext& ctx = {});
// A new object of src's run-time class with the same saved field values; null when the
// class is not registered or cannot be created.
std::unique_ptr<Reflected> CloneObject(const Reflected& src, const CopyContext& ctx = {});

template <class T>
std::string ToJson(const T& v) requires(!std::is_base_of_v<Reflected, T>) {
    return ToJson(&v, *TypeOf<T>());
}
template <class T>
ReadResult FromJson(T& v, std::string_view text) requires(!std::is_base_of_v<Reflected, T>) {
    return FromJson(&v, *TypeOf<T>(), text);
}

}  // namespace tw
