/*
 * Converts C++ values by their static type, with one template specialisation per family of types
 * chosen at compile time. A load first runs Check or CheckInto over the text and then Read, which
 * does not validate and relies on the shapes the check accepted. Lists, optionals and shared
 * pointers hand their content to the codec of the element, while records and reflected objects go
 * through the detail functions with their registry entry. The contexts travel along the whole way,
 * carrying the path of the current item and the hooks that deal with engine object handles.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/Decimal.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serialize/JsonValue.h"
#include "engine/serialize/JsonWriter.h"

namespace tw {

// Codec<T>: how a value of type T is written to and read from field JSON, checked before
// reading (so a read is all or nothing), deep-copied, and converted to and from Value.
//
// Check(j) says whether j reads into a new value; codecs whose read depends on the current
// value (records and held objects, which are read in place) also have CheckInto(v, j).
template <class T, class Enable = void>
struct Codec;

namespace detail {
// In these functions the address must be that of an object of exactly the given class, since an
// untyped pointer carries no class of its own.
void WriteFields(const void* obj, const TypeInfo& type, JsonWriter& w, const JsonWriteContext& c);
// Whether j reads into *obj; a null obj stands for a new object of the class.
bool CheckFields(const void* obj, const TypeInfo& type, const JsonValue& j, JsonReadContext& c);
// The caller runs CheckFields against the same object beforehand; checking against another state
// could judge held objects differently.
void ReadFields(void* obj, const TypeInfo& type, const JsonValue& j, JsonReadContext& c);
// The callers here pass a dst that is already a plain C++ copy of src, so this step has to replace
// what must not stay shared.
void CopyFields(const void* src, void* dst, const TypeInfo& type, const CopyContext& c);
// Writes a reflected object with its concrete class under "$type".
void WritePolymorphic(const Reflected* obj, JsonWriter& w, const JsonWriteContext& c);
// A null current stands for an empty holder; base is the entry of the holder's declared class.
bool CheckPolymorphic(const Reflected* current, const JsonValue& j, const TypeInfo* base,
                      JsonReadContext& c);
// Reads the held object in place when the text names its class or none; otherwise makes
// and reads an object of the named class. Null for absent or an unusable class.
std::shared_ptr<Reflected> ReadPolymorphic(std::shared_ptr<Reflected> current, const JsonValue& j,
                                           const TypeInfo* base, JsonReadContext& c);
// Copy calls this for a non-null src and casts the result back to the declared class.
std::shared_ptr<Reflected> ClonePolymorphic(const Reflected* src, const CopyContext& c);
// The codecs dereference the result at once, so a class has to be registered before values of it
// are written, checked or read.
const TypeInfo* RequireType(const TypeInfo* t, const char* cppName);

// std::is_base_of needs the full definition of T, so a forward declaration is not enough where a
// codec is chosen.
template <class T>
inline constexpr bool kIsReflected = std::is_base_of_v<Reflected, T>;

// Types with a codec specialisation of their own. They are kept out of kIsRecord, because a
// std::vector is a class too and would otherwise match two partial specialisations at once.
template <class T>
struct IsWrapper : std::false_type {};
template <class E, class A>
struct IsWrapper<std::vector<E, A>> : std::true_type {};
template <class E>
struct IsWrapper<std::shared_ptr<E>> : std::true_type {};
template <class E>
struct IsWrapper<std::optional<E>> : std::true_type {};
template <class E>
struct IsWrapper<Ref<E>> : std::true_type {};

// Containers and callbacks that the field layer never saves (dictionaries, delegates).
template <class T>
struct IsOpaque : std::false_type {};
// Recognises dictionaries by their key_type instead of by name, so std::map, std::unordered_map
// and std::set all fall under it.
template <class T>
requires requires {
    typename T::key_type;
}
struct IsOpaque<T> : std::true_type {};
template <class R, class... A>
struct IsOpaque<std::function<R(A...)>> : std::true_type {};
// Kinds only the binary format holds.
template <class E>
struct IsOpaque<Array<E>> : std::true_type {};
// Full specialisations are needed here because this is an ordinary class that would otherwise
// count as a record.
template <>
struct IsOpaque<Decimal> : std::true_type {};
template <>
struct IsOpaque<DateTime> : std::true_type {};
template <class T>
inline constexpr bool kIsOpaque = IsOpaque<T>::value;

// What is left of the class types once those with other handling are taken away. Such a class
// needs a registry entry, which is looked up at run time, not here.
template <class T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !kIsReflected<T> && !IsWrapper<T>::value &&
                                  !kIsOpaque<T> && !std::is_same_v<T, std::string>;

// Whether j reads into `current` without failing.
template <class T>
bool CheckInto(const T& current, const JsonValue& j, JsonReadContext& c) {
    // Asks the compiler whether the codec has a CheckInto. Numbers, texts and lists do not, as
    // their result is judged without the current value; records, shared pointers and optionals do.
    if constexpr (requires { Codec<T>::CheckInto(current, j, c); }) {
        return Codec<T>::CheckInto(current, j, c);
    } else {
        return Codec<T>::Check(j, c);
    }
}
}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static constexpr ValueKind kKind = ValueKind::Bool;
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext&) { w.Bool(v); }
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        // Fail is the last operand, so its result becomes the result of Check; the same pattern is
        // used throughout the codecs.
        return j.IsBool() || c.Fail("expected a boolean");
    }
    static void Read(T& v, const JsonValue& j, JsonReadContext&) { v = j.GetBool(); }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    static Value ToValue(const T& v) { return Value(v); }
    // Strict on purpose of type: an integer Value of 1 is not taken as true, and out stays
    // untouched.
    static bool FromValue(const Value& v, T& out) {
        if (v.Kind() != ValueKind::Bool)
            return false;
        out = v.AsBool();
        return true;
    }
};

// bool is an integral type as well, so it is excluded here to leave its own codec as the single
// match.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr ValueKind kKind = ValueKind::Int;
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext&) {
        // Unsigned values have their own call, so a uint64_t above the signed 64-bit range is not
        // turned negative on the way out.
        if constexpr (std::is_signed_v<T>) {
            w.Int(static_cast<int64_t>(v));
        } else {
            w.UInt(static_cast<uint64_t>(v));
        }
    }
    // Tries three forms in turn: a signed 64-bit integer, an exact unsigned one, then a double
    // with no fraction. For uint8_t, 255 passes, 300 and -1 are out of range, and a number held as
    // the double 3.5 fails as not an integer.
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        if (!j.IsNumber())
            return c.Fail("expected an integer");
        if (j.IsInt()) {
            int64_t i = j.GetInt();
            // Both limits fit in int64_t for the signed types, so the comparison loses nothing.
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                    return c.Fail("integer out of range");
                }
            } else {
                // The sign is tested before the cast, which would turn -1 into the largest
                // uint64_t.
                if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) {
                    return c.Fail("integer out of range");
                }
            }
            return true;
        }
        // Needed for unsigned types alone: 18446744073709551615 fits a uint64_t exactly, while as
        // a double it would round up to 2^64 and be refused. A signed target has no room for such
        // a number and is refused by the double range below.
        if constexpr (!std::is_signed_v<T>) {
            // Integer texts above the signed range keep their exact value.
            if (uint64_t exact = 0; j.GetUInt64(exact)) {
                return exact <= std::numeric_limits<T>::max() || c.Fail("integer out of range");
            }
        }
        double d = j.GetDouble();
        // NaN differs from itself and stops here. An infinity equals its own floor, gets past this
        // line and is refused by the range test.
        if (d != std::floor(d))
            return c.Fail("expected an integer");
        // The range is [min, 2^digits): both ends are exact doubles, while the largest 64-bit
        // values are not (they round up to 2^digits, which no cast may reach).
        constexpr double kEnd =
            2.0 * static_cast<double>(uint64_t{1} << (std::numeric_limits<T>::digits - 1));
        // For int8_t digits is 7, so kEnd is 2 * 64 = 128 and the range runs from -128 to just
        // below 128. Shifting by digits - 1 and then doubling also works for uint64_t, where a
        // shift by 64 would be undefined.
        constexpr double kMin = std::is_signed_v<T> ? -kEnd : 0.0;
        if (!(d >= kMin && d < kEnd))
            return c.Fail("integer out of range");
        return true;
    }
    // Follows the same order of forms as Check, so the number stored is the one whose range was
    // tested. Without that test the casts could narrow the value, or be undefined for a double.
    static void Read(T& v, const JsonValue& j, JsonReadContext&) {
        if constexpr (!std::is_signed_v<T>) {
            if (uint64_t exact = 0; j.GetUInt64(exact)) {
                v = static_cast<T>(exact);
                return;
            }
        }
        v = j.IsInt() ? static_cast<T>(j.GetInt()) : static_cast<T>(j.GetDouble());
    }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    // Value holds signed 64-bit integers: the largest uint64_t is carried as -1, and the cast in
    // FromValue turns it back.
    static Value ToValue(const T& v) { return Value(static_cast<int64_t>(v)); }
    // Enum values are taken as plain numbers. The cast keeps the low bits, so the caller must pass
    // a value within T: 300 into a uint8_t becomes 44.
    static bool FromValue(const Value& v, T& out) {
        if (v.Kind() == ValueKind::Int || v.Kind() == ValueKind::Enum) {
            out = static_cast<T>(v.AsInt());
            return true;
        }
        return false;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext&) {
        // A float is handed over as a float, not widened first, so the writer knows which
        // precision it has to represent.
        if constexpr (std::is_same_v<T, float>) {
            w.Float(v);
        } else {
            w.Double(static_cast<double>(v));
        }
    }
    // Integer texts are numbers too, so 1 is accepted where 1.0 is meant.
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        return j.IsNumber() || c.Fail("expected a number");
    }
    static void Read(T& v, const JsonValue& j, JsonReadContext&) {
        v = static_cast<T>(j.GetDouble());
    }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    static Value ToValue(const T& v) { return Value(static_cast<double>(v)); }
    // Integers widen to floating point here, but the integer codec does not take a Float back, as
    // that could drop a fraction.
    static bool FromValue(const Value& v, T& out) {
        if (v.Kind() == ValueKind::Float || v.Kind() == ValueKind::Int) {
            out = static_cast<T>(v.AsDouble());
            return true;
        }
        return false;
    }
};

template <>
struct Codec<std::string> {
    static constexpr ValueKind kKind = ValueKind::String;
    static void Write(const std::string& v, JsonWriter& w, const JsonWriteContext&) { w.String(v); }
    // Null is accepted because Read turns it into an empty text; a number or boolean is refused,
    // not converted.
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        return j.IsString() || j.IsNull() || c.Fail("expected a text");
    }
    static void Read(std::string& v, const JsonValue& j, JsonReadContext&) {
        v = j.IsString() ? j.GetString() : std::string();
    }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
    static Value ToValue(const std::string& v) { return Value(v); }
    static bool FromValue(const Value& v, std::string& out) {
        if (v.Kind() != ValueKind::String)
            return false;
        out = v.AsString();
        return true;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static constexpr ValueKind kKind = ValueKind::Enum;
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext&) {
        w.Int(static_cast<int64_t>(static_cast<U>(v)));
    }
    // Tests the range of the underlying type, not the registered names, so a number without a name
    // is accepted.
    static bool Check(const JsonValue& j, JsonReadContext& c) { return Codec<U>::Check(j, c); }
    static void Read(T& v, const JsonValue& j, JsonReadContext& c) {
        // Reads through the underlying type because its codec holds the integer rules; T itself
        // has no such conversion.
        U u{};
        Codec<U>::Read(u, j, c);
        v = static_cast<T>(u);
    }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    // Carries the enum's registry entry along with the number, so the receiver can tell which
    // enumeration it belongs to.
    static Value ToValue(const T& v) {
        return Value(EnumValue{static_cast<int64_t>(static_cast<U>(v)), TypeOf<T>()});
    }
    // Takes a plain integer as well, and does not compare the enumeration named in the Value with
    // T.
    static bool FromValue(const Value& v, T& out) {
        if (v.Kind() != ValueKind::Enum && v.Kind() != ValueKind::Int)
            return false;
        out = static_cast<T>(static_cast<U>(v.AsInt()));
        return true;
    }
};

namespace detail {
// Vectors, quaternions, colours and rectangles: objects of named float members.
template <class T, ValueKind K, size_t N>
struct FloatStructCodec {
    // T must begin with N consecutive floats, because At steps over the object's memory as an
    // array of float. The names are matched by position, so their order must be the memory order.
    static constexpr ValueKind kKind = K;
    static float* At(T& v, size_t i) { return reinterpret_cast<float*>(&v) + i; }
    static const float* At(const T& v, size_t i) { return reinterpret_cast<const float*>(&v) + i; }
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext&,
                      const char* const* names) {
        w.BeginObject();
        for (size_t i = 0; i < N; ++i) {
            w.Key(names[i]);
            w.Float(*At(v, i));
        }
        w.EndObject();
    }
    // Missing members are fine and unknown ones are ignored; a member that is present must be a
    // number, so null is refused.
    static bool Check(const JsonValue& j, JsonReadContext& c, const char* const* names) {
        if (!j.IsObject())
            return c.Fail("expected an object");
        for (size_t i = 0; i < N; ++i) {
            const JsonValue* m = j.Find(names[i]);
            if (m && !m->IsNumber())
                return c.Fail("expected a number");
        }
        return true;
    }
    // Members absent from the text keep their current value: {"x": 5} read into (1, 2, 3) gives
    // (5, 2, 3).
    static void Read(T& v, const JsonValue& j, const char* const* names) {
        for (size_t i = 0; i < N; ++i) {
            if (const JsonValue* m = j.Find(names[i]))
                *At(v, i) = static_cast<float>(m->GetDouble());
        }
    }
};
// Shared by several types, each using its first N entries: Vector2 takes x and y, while Vector4
// and Quaternion take all four.
inline constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
inline constexpr const char* kRGBA[] = {"r", "g", "b", "a"};
inline constexpr const char* kRect[] = {"x", "y", "width", "height"};
}  // namespace detail

// Generates full specialisations, which the compiler prefers to the record codec that would accept
// these class types. The macro adds the name table and Value conversion around FloatStructCodec;
// FromValue takes a Value holding exactly this type, so a Vector3 is not cut down to a Vector2.
#define TW_FLOAT_STRUCT_CODEC(TYPE, KIND, N, NAMES)                                               \
    template <>                                                                                   \
    struct Codec<TYPE> {                                                                          \
        using B = detail::FloatStructCodec<TYPE, ValueKind::KIND, N>;                             \
        static constexpr ValueKind kKind = ValueKind::KIND;                                       \
        static void Write(const TYPE& v, JsonWriter& w, const JsonWriteContext& c) {              \
            B::Write(v, w, c, NAMES);                                                             \
        }                                                                                         \
        static bool Check(const JsonValue& j, JsonReadContext& c) {                               \
            return B::Check(j, c, NAMES);                                                         \
        }                                                                                         \
        static void Read(TYPE& v, const JsonValue& j, JsonReadContext&) { B::Read(v, j, NAMES); } \
        static void Copy(const TYPE& s, TYPE& d, const CopyContext&) { d = s; }                   \
        static Value ToValue(const TYPE& v) { return Value(v); }                                  \
        static bool FromValue(const Value& v, TYPE& out) {                                        \
            if (auto* p = v.Get<TYPE>()) {                                                        \
                out = *p;                                                                         \
                return true;                                                                      \
            }                                                                                     \
            return false;                                                                         \
        }                                                                                         \
    };
// The count has to match the number of floats in the type and must not exceed the length of the
// name table.
TW_FLOAT_STRUCT_CODEC(Vector2, Vector2, 2, detail::kXYZW)
TW_FLOAT_STRUCT_CODEC(Vector3, Vector3, 3, detail::kXYZW)
TW_FLOAT_STRUCT_CODEC(Vector4, Vector4, 4, detail::kXYZW)
TW_FLOAT_STRUCT_CODEC(Quaternion, Quaternion, 4, detail::kXYZW)
TW_FLOAT_STRUCT_CODEC(Color, Color, 4, detail::kRGBA)
TW_FLOAT_STRUCT_CODEC(Rect, Rect, 4, detail::kRect)
#undef TW_FLOAT_STRUCT_CODEC

// A class of the registry, as members of the type search hold them; never saved.
template <>
struct Codec<const TypeInfo*> {
    static constexpr ValueKind kKind = ValueKind::Type;
    static void Write(const TypeInfo* v, JsonWriter& w, const JsonWriteContext&) {
        if (v) {
            w.String(v->FullName());
        } else {
            w.Null();
        }
    }
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        return j.IsNull() || j.IsString() || c.Fail("expected a class name");
    }
    // Check tested the shape alone, so whether the name is known is settled here by the registry
    // lookup. The pointer is borrowed from the registry, which is also why Copy can share it.
    static void Read(const TypeInfo*& v, const JsonValue& j, JsonReadContext&) {
        v = j.IsString() ? TypeRegistry::Get().FindByFullName(j.GetString()) : nullptr;
    }
    static void Copy(const TypeInfo* s, const TypeInfo*& d, const CopyContext&) { d = s; }
    static Value ToValue(const TypeInfo* v) { return Value(v); }
    // An empty Value is let through along with a class, so a holder of no class can be expressed.
    static bool FromValue(const Value& v, const TypeInfo*& out) {
        if (v.Kind() != ValueKind::Type && !v.IsNone())
            return false;
        out = v.AsType();
        return true;
    }
};

// Lists: replaced whole on read.
template <class E>
struct Codec<std::vector<E>> {
    static constexpr ValueKind kKind = ValueKind::List;
    static void Write(const std::vector<E>& v, JsonWriter& w, const JsonWriteContext& c) {
        w.BeginArray();
        for (const auto& e : v)
            Codec<E>::Write(e, w, c);
        w.EndArray();
    }
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        // Null counts as a list with no items: Read skips its array branch and moves an empty list
        // into place.
        if (j.IsNull())
            return true;
        if (!j.IsArray())
            return c.Fail("expected an array");
        // Every item is read into a new element, which starts from these values.
        const E fresh{};
        for (size_t i = 0; i < j.Items().size(); ++i) {
            // The third item adds "[2]", so a failure inside it happens while the path still names
            // it. The entry is removed before the result is looked at, which keeps the path
            // balanced on both outcomes.
            c.path.push_back("[" + std::to_string(i) + "]");
            bool ok = detail::CheckInto(fresh, j.Items()[i], c);
            c.path.pop_back();
            if (!ok)
                return false;
        }
        return true;
    }
    // Builds the list aside and moves it in at the end, so old elements are dropped, not merged
    // with the new ones.
    static void Read(std::vector<E>& v, const JsonValue& j, JsonReadContext& c) {
        std::vector<E> out;
        if (j.IsArray()) {
            // New elements start value-initialised, the same state that Check used for its sample
            // element.
            out.resize(j.Items().size());
            for (size_t i = 0; i < out.size(); ++i) {
                c.path.push_back("[" + std::to_string(i) + "]");
                Codec<E>::Read(out[i], j.Items()[i], c);
                c.path.pop_back();
            }
        }
        v = std::move(out);
    }
    // Each element goes through its codec, so held objects are cloned where a plain list copy
    // would share them. Since the list is built aside, s and d may be the same object.
    static void Copy(const std::vector<E>& s, std::vector<E>& d, const CopyContext& c) {
        std::vector<E> out(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            Codec<E>::Copy(s[i], out[i], c);
        d = std::move(out);
    }
    static Value ToValue(const std::vector<E>& v) {
        std::vector<Value> out;
        out.reserve(v.size());
        for (const auto& e : v)
            out.push_back(Codec<E>::ToValue(e));
        return Value(std::move(out));
    }
    // All or nothing: if the second of three items is refused, false is returned and out still
    // holds its former list.
    static bool FromValue(const Value& v, std::vector<E>& out) {
        const auto* l = v.AsList();
        if (!l)
            return false;
        std::vector<E> r(l->size());
        for (size_t i = 0; i < l->size(); ++i) {
            if (!Codec<E>::FromValue((*l)[i], r[i]))
                return false;
        }
        out = std::move(r);
        return true;
    }
};

// Handles to engine objects: written and read only through the context (templates).
template <class T>
struct Codec<Ref<T>> {
    static constexpr ValueKind kKind = ValueKind::Object;
    static void Write(const Ref<T>& v, JsonWriter& w, const JsonWriteContext& c) {
        T* p = v.Get();
        const Object* o = nullptr;
        // A T derived from Object converts directly. For a T outside that hierarchy, such as an
        // interface, the dynamic_cast looks for the Object part of the same instance, and both a
        // null handle and a missing part end as null in the text.
        if constexpr (std::is_base_of_v<Object, T>) {
            o = p;
        } else {
            o = dynamic_cast<const Object*>(p);
        }
        // Without the hook there is no way to name an engine object in the text, so null is
        // written even for a live handle.
        if (o && c.writeRef) {
            c.writeRef(o, w);
        } else {
            w.Null();
        }
    }
    // Accepts everything, since what the text refers to is known to the readRef hook alone, which
    // runs in Read.
    static bool Check(const JsonValue&, JsonReadContext&) { return true; }
    static void Read(Ref<T>& v, const JsonValue& j, JsonReadContext& c) {
        // Without the hook the handle keeps its current target; it is not cleared.
        if (!c.readRef)
            return;
        Ref<Object> o = c.readRef(j);
        // An object of another class turns into a null handle, and the load goes on.
        v = Ref<T>(dynamic_cast<T*>(o.Get()));
    }
    // When a group of objects is copied, remap leads a handle to the counterpart in the copy. If
    // source A has the counterpart B, the new handle points to B; if remap gives null, the new
    // handle points to A as the old one does.
    static void Copy(const Ref<T>& s, Ref<T>& d, const CopyContext& c) {
        T* p = s.Get();
        if (p && c.remap) {
            Object* o;
            if constexpr (std::is_base_of_v<Object, T>) {
                o = p;
            } else {
                o = dynamic_cast<Object*>(p);
            }
            if (Object* mapped = c.remap(o)) {
                // A counterpart that is not a T leaves d null, and the source is not used instead.
                d = Ref<T>(dynamic_cast<T*>(mapped));
                return;
            }
        }
        d = s;
    }
    // A null handle goes in as a null Ref<Object>, not as an empty Value; FromValue below accepts
    // both forms.
    static Value ToValue(const Ref<T>& v) {
        T* p = v.Get();
        Object* o;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = p;
        } else {
            o = dynamic_cast<Object*>(p);
        }
        return Value(Ref<Object>(o));
    }
    static bool FromValue(const Value& v, Ref<T>& out) {
        if (v.Kind() == ValueKind::None) {
            out = Ref<T>();
            return true;
        }
        if (v.Kind() != ValueKind::Object)
            return false;
        Object* o = v.AsObject().Get();
        T* p = dynamic_cast<T*>(o);
        // A null object is a valid way to clear the handle, so only a live object of another class
        // is refused.
        if (o && !p)
            return false;
        out = Ref<T>(p);
        return true;
    }
};

// Shared objects. A reflected class keeps its concrete class under "$type"; a plain
// record is nested, and null stays distinct from a default record. A held object is read
// in place, member by member, unless the text names another class.
template <class T>
struct Codec<std::shared_ptr<T>> {
    // The choice made here, instance or record, is repeated in each method below, and the two must
    // agree with what ToValue produces.
    static constexpr ValueKind kKind =
        detail::kIsReflected<T> ? ValueKind::Instance : ValueKind::Record;
    // Looked up on each use, not when the program starts, so the class may be registered at any
    // time before the first use.
    static const TypeInfo* Type() { return detail::RequireType(TypeOf<T>(), typeid(T).name()); }
    static void Write(const std::shared_ptr<T>& v, JsonWriter& w, const JsonWriteContext& c) {
        if (!v) {
            w.Null();
        } else if constexpr (detail::kIsReflected<T>) {
            detail::WritePolymorphic(v.get(), w, c);
        } else {
            detail::WriteFields(v.get(), *Type(), w, c);
        }
    }
    // An empty pointer stands for a new value, so both entry points share one set of rules.
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        return CheckInto(std::shared_ptr<T>(), j, c);
    }
    static bool CheckInto(const std::shared_ptr<T>& v, const JsonValue& j, JsonReadContext& c) {
        if (j.IsNull())
            return true;
        if constexpr (detail::kIsReflected<T>) {
            return detail::CheckPolymorphic(v.get(), j, Type(), c);
        } else {
            // An empty holder goes to the record's own Check, which can build a default record
            // when the objects in it matter to the result.
            return v ? detail::CheckFields(v.get(), *Type(), j, c) : Codec<T>::Check(j, c);
        }
    }
    // Null empties the holder. Otherwise a reflected object may be replaced by one of another
    // class, a held record is updated in place so that other owners see the change, and an empty
    // holder receives a new record.
    static void Read(std::shared_ptr<T>& v, const JsonValue& j, JsonReadContext& c) {
        if (j.IsNull()) {
            v.reset();
        } else if constexpr (detail::kIsReflected<T>) {
            // The result is known only as a Reflected, so it is cast back; it becomes null when no
            // usable object came out.
            v = std::dynamic_pointer_cast<T>(
                detail::ReadPolymorphic(std::static_pointer_cast<Reflected>(v), j, Type(), c));
        } else if (v) {
            detail::ReadFields(v.get(), *Type(), j, c);
        } else {
            // Assigned after the fields are read, so the holder does not show a half-filled
            // record.
            auto fresh = std::make_shared<T>();
            detail::ReadFields(fresh.get(), *Type(), j, c);
            v = std::move(fresh);
        }
    }
    // The target gets an object of its own and does not update one it already holds, so other
    // owners of that object are unaffected.
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CopyContext& c) {
        if (!s) {
            d.reset();
        } else if constexpr (detail::kIsReflected<T>) {
            d = std::dynamic_pointer_cast<T>(detail::ClonePolymorphic(s.get(), c));
        } else {
            // The copy constructor brings over the members that have no Copy function, such as
            // unsaved fields; CopyFields then goes over the saved ones to replace shared parts
            // with clones.
            auto fresh = std::make_shared<T>(*s);
            detail::CopyFields(s.get(), fresh.get(), *Type(), c);
            d = std::move(fresh);
        }
    }
    static Value ToValue(const std::shared_ptr<T>& v) {
        if constexpr (detail::kIsReflected<T>) {
            return Value(std::static_pointer_cast<Reflected>(v));
        } else {
            // The Value shares the record with the field here, whereas FromValue makes a copy, so
            // two fields set from one Value do not end up with the same record.
            return v ? Value(RecordValue{v, TypeOf<T>()}) : Value();
        }
    }
    static bool FromValue(const Value& v, std::shared_ptr<T>& out) {
        if (v.Kind() == ValueKind::None) {
            out.reset();
            return true;
        }
        if constexpr (detail::kIsReflected<T>) {
            auto p = v.AsInstance();
            auto t = std::dynamic_pointer_cast<T>(p);
            // An empty instance clears the holder; one of an unrelated class is refused and out
            // stays as it was.
            if (p && !t)
                return false;
            out = std::move(t);
            return true;
        } else {
            const RecordValue* r = v.AsRecord();
            // The classes must match exactly, derived ones included, because the data is cast from
            // an untyped pointer and nothing else would catch a mismatch.
            if (!r || r->type != TypeOf<T>())
                return false;
            out = std::make_shared<T>(*static_cast<const T*>(r->data.get()));
            return true;
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    // An optional shows the kind of its content, so it cannot be told apart from a plain T by
    // kind.
    static constexpr ValueKind kKind = Codec<T>::kKind;
    static void Write(const std::optional<T>& v, JsonWriter& w, const JsonWriteContext& c) {
        if (v) {
            Codec<T>::Write(*v, w, c);
        } else {
            w.Null();
        }
    }
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        // Null is taken as no value before the codec of T sees it: for std::optional<std::string>
        // it means absent, not an empty text.
        return j.IsNull() || Codec<T>::Check(j, c);
    }
    // Mirrors the branches of Read, so the check starts from the same value that the read will
    // change.
    static bool CheckInto(const std::optional<T>& v, const JsonValue& j, JsonReadContext& c) {
        if (j.IsNull())
            return true;
        return v ? detail::CheckInto(*v, j, c) : Codec<T>::Check(j, c);
    }
    static void Read(std::optional<T>& v, const JsonValue& j, JsonReadContext& c) {
        if (j.IsNull()) {
            v.reset();
            return;
        }
        // Reading in place keeps what the text leaves out: a held Vector3 of (1, 2, 3) with {"x":
        // 5} becomes (5, 2, 3), while an empty optional starts from T{}.
        if (v) {
            Codec<T>::Read(*v, j, c);
            return;
        }
        T fresh{};
        Codec<T>::Read(fresh, j, c);
        v = std::move(fresh);
    }
    static void Copy(const std::optional<T>& s, std::optional<T>& d, const CopyContext& c) {
        if (!s) {
            d.reset();
            return;
        }
        // Copies into a fresh value instead of the one d holds, so nothing of the old content
        // remains.
        T fresh{};
        Codec<T>::Copy(*s, fresh, c);
        d = std::move(fresh);
    }
    static Value ToValue(const std::optional<T>& v) { return v ? Codec<T>::ToValue(*v) : Value(); }
    static bool FromValue(const Value& v, std::optional<T>& out) {
        if (v.IsNone()) {
            out.reset();
            return true;
        }
        // The temporary protects out: a refused value leaves it unchanged.
        T t{};
        if (!Codec<T>::FromValue(v, t))
            return false;
        out = std::move(t);
        return true;
    }
};

// Plain records registered with the type registry: nested objects, read member by member.
template <class T>
struct Codec<T, std::enable_if_t<detail::kIsRecord<T>>> {
    static constexpr ValueKind kKind = ValueKind::Record;
    // Fetched separately from the TypeOf calls in the Value conversions, which store or compare
    // the entry without dereferencing it.
    static const TypeInfo* Type() { return detail::RequireType(TypeOf<T>(), typeid(T).name()); }
    static void Write(const T& v, JsonWriter& w, const JsonWriteContext& c) {
        detail::WriteFields(&v, *Type(), w, c);
    }
    static bool Check(const JsonValue& j, JsonReadContext& c) {
        // A new record starts from its class defaults; objects it holds there are read in
        // place, so the check needs them.
        if constexpr (std::is_default_constructible_v<T>) {
            // Building a default record is spent only on classes whose saved fields hold objects.
            // For the rest, and for classes without a default constructor, the null address passed
            // below stands for a new record.
            if (Type()->SavedFieldsHoldObjects()) {
                const T fresh{};
                return CheckInto(fresh, j, c);
            }
        }
        return detail::CheckFields(nullptr, *Type(), j, c);
    }
    // Passing the record itself lets the objects it holds now be judged as the ones Read will
    // change.
    static bool CheckInto(const T& v, const JsonValue& j, JsonReadContext& c) {
        return detail::CheckFields(&v, *Type(), j, c);
    }
    // Works on the existing record, so whoever needs a clean start must pass a fresh T, as the
    // list and optional codecs do.
    static void Read(T& v, const JsonValue& j, JsonReadContext& c) {
        detail::ReadFields(&v, *Type(), j, c);
    }
    // The order matters: the assignment carries over fields without a Copy function and leaves
    // shared pointers shared, and CopyFields then replaces those in saved fields with clones. The
    // other way round the assignment would overwrite the clones.
    static void Copy(const T& s, T& d, const CopyContext& c) {
        d = s;
        detail::CopyFields(&s, &d, *Type(), c);
    }
    // The Value gets its own copy, so later changes to the field do not show in it.
    static Value ToValue(const T& v) {
        return Value(RecordValue{std::make_shared<T>(v), TypeOf<T>()});
    }
    // Comparing the registry entries guards the cast from untyped data below; a record of another
    // class returns false and out keeps its content.
    static bool FromValue(const Value& v, T& out) {
        const RecordValue* r = v.AsRecord();
        if (!r || r->type != TypeOf<T>())
            return false;
        out = *static_cast<const T*>(r->data.get());
        return true;
    }
};

// Whether a member of type T can be a serialised field at all.
template <class T>
concept Serializable = requires {
    Codec<T>::kKind;
};

}  // namespace tw
