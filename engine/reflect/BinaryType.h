#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/Decimal.h"
#include "engine/reflect/Dictionary.h"
#include "engine/reflect/TypeInfo.h"

namespace tw {

// What the binary format needs to know about a member's C++ type: its kind and the
// operations on a value stored in that type, through untyped pointers.
enum class BinaryKind : uint8_t {
    Bool,
    Char,  // a 16-bit code unit
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,
    String,
    DateTime,  // a non-object kind with no bytes
    Enum,
    List,
    Array,
    Dictionary,
    Record,    // a value class held in place
    Object,    // a reflected class held through std::shared_ptr
    Optional,  // a value that may be missing (std::optional)
};

struct BinaryType {
    BinaryKind Kind = BinaryKind::Bool;
    std::string Name;
    size_t Size = 0;
    // Enumerations: the underlying integer's width in bytes and sign.
    uint8_t Width = 0;
    bool Signed = false;
    // Record and Object: the declared class; Enum: the enumeration (may be unregistered).
    const TypeInfo* (*Class)() = nullptr;
    // List and Array: the element; Optional: the held value; Dictionary: the key.
    const BinaryType* Element = nullptr;
    const BinaryType* Mapped = nullptr;  // Dictionary: the value

    void (*Construct)(void*) = nullptr;  // default value into raw storage
    void (*Destroy)(void*) = nullptr;

    // List and Array (elements are contiguous).
    size_t (*Count)(const void*) = nullptr;
    void* (*Data)(void*) = nullptr;
    void (*Resize)(void*, size_t) = nullptr;  // Array: a new array of that length
    void* (*Append)(void*) = nullptr;         // List: a new default element at the end
    void (*Reserve)(void*, size_t) = nullptr;

    // Dictionary: entries in enumeration order; Insert moves from key and value and fails
    // on a repeated key.
    void (*ForEach)(const void*, void (*)(void*, const void*, const void*), void*) = nullptr;
    bool (*Insert)(void*, void*, void*) = nullptr;

    // Object: the held object (null when missing) and replacing it; Assign fails when the
    // object is not of the held class.
    const Reflected* (*Held)(const void*) = nullptr;
    bool (*Assign)(void*, std::shared_ptr<Reflected>) = nullptr;

    // Optional.
    bool (*HasValue)(const void*) = nullptr;
    void* (*ValueOf)(void*) = nullptr;  // the held value; it must be there
    void* (*Emplace)(void*) = nullptr;
    void (*Reset)(void*) = nullptr;

    bool IsPrimitive() const { return Kind <= BinaryKind::Enum; }
};

namespace detail {

template <class T>
struct BinaryTraits {
    static constexpr bool kSupported = false;
};

template <class T>
void BinaryCommon(BinaryType& t, BinaryKind kind, std::string name) {
    t.Kind = kind;
    t.Name = std::move(name);
    t.Size = sizeof(T);
    t.Construct = [](void* p) { new (p) T(); };
    t.Destroy = [](void* p) { static_cast<T*>(p)->~T(); };
}

#define TW_BINARY_PRIMITIVE(TYPE, KIND, NAME)                                              \
    template <>                                                                            \
    struct BinaryTraits<TYPE> {                                                            \
        static constexpr bool kSupported = true;                                           \
        static void Fill(BinaryType& t) { BinaryCommon<TYPE>(t, BinaryKind::KIND, NAME); } \
    };
TW_BINARY_PRIMITIVE(bool, Bool, "bool")
TW_BINARY_PRIMITIVE(char16_t, Char, "char")
TW_BINARY_PRIMITIVE(int8_t, Int8, "sbyte")
TW_BINARY_PRIMITIVE(uint8_t, UInt8, "byte")
TW_BINARY_PRIMITIVE(int16_t, Int16, "short")
TW_BINARY_PRIMITIVE(uint16_t, UInt16, "ushort")
TW_BINARY_PRIMITIVE(int32_t, Int32, "int")
TW_BINARY_PRIMITIVE(uint32_t, UInt32, "uint")
TW_BINARY_PRIMITIVE(int64_t, Int64, "long")
TW_BINARY_PRIMITIVE(uint64_t, UInt64, "ulong")
TW_BINARY_PRIMITIVE(float, Float, "float")
TW_BINARY_PRIMITIVE(double, Double, "double")
TW_BINARY_PRIMITIVE(Decimal, Decimal, "decimal")
TW_BINARY_PRIMITIVE(std::string, String, "string")
TW_BINARY_PRIMITIVE(DateTime, DateTime, "DateTime")
#undef TW_BINARY_PRIMITIVE

}  // namespace detail

template <class T>
inline constexpr bool kBinarySupported = detail::BinaryTraits<std::remove_cv_t<T>>::kSupported;

// The binary description of T, made once; T must be supported.
template <class T>
const BinaryType* BinaryTypeOf() {
    static_assert(kBinarySupported<T>, "this type has no binary form");
    static const BinaryType* const type = [] {
        auto* t = new BinaryType();
        detail::BinaryTraits<std::remove_cv_t<T>>::Fill(*t);
        return t;
    }();
    return type;
}

namespace detail {

template <class E>
requires std::is_enum_v<E>
struct BinaryTraits<E> {
    static constexpr bool kSupported = true;
    using U = std::underlying_type_t<E>;
    static void Fill(BinaryType& t) {
        BinaryCommon<E>(t, BinaryKind::Enum, "enum");
        t.Width = sizeof(U);
        t.Signed = std::is_signed_v<U>;
        t.Class = [] { return TypeOf<E>(); };
    }
};

template <class E>
requires(kBinarySupported<E> && !std::is_same_v<E, bool> &&
         std::is_default_constructible_v<E>) struct BinaryTraits<std::vector<E>> {
    static constexpr bool kSupported = true;
    using L = std::vector<E>;
    static void Fill(BinaryType& t) {
        BinaryCommon<L>(t, BinaryKind::List, "List<" + BinaryTypeOf<E>()->Name + ">");
        t.Element = BinaryTypeOf<E>();
        t.Count = [](const void* p) { return static_cast<const L*>(p)->size(); };
        t.Data = [](void* p) -> void* { return static_cast<L*>(p)->data(); };
        t.Resize = [](void* p, size_t n) { static_cast<L*>(p)->resize(n); };
        t.Append = [](void* p) -> void* { return &static_cast<L*>(p)->emplace_back(); };
        t.Reserve = [](void* p, size_t n) { static_cast<L*>(p)->reserve(n); };
    }
};

template <class E>
requires(kBinarySupported<E>&& std::is_default_constructible_v<E>) struct BinaryTraits<Array<E>> {
    static constexpr bool kSupported = true;
    using A = Array<E>;
    static void Fill(BinaryType& t) {
        BinaryCommon<A>(t, BinaryKind::Array, BinaryTypeOf<E>()->Name + "[]");
        t.Element = BinaryTypeOf<E>();
        t.Count = [](const void* p) { return static_cast<const A*>(p)->size(); };
        t.Data = [](void* p) -> void* { return static_cast<A*>(p)->data(); };
        t.Resize = [](void* p, size_t n) { *static_cast<A*>(p) = A(n); };
    }
};

template <class K, class V>
requires(kBinarySupported<K>&& kBinarySupported<V>&& std::is_default_constructible_v<K>&&
             std::is_default_constructible_v<V>) struct BinaryTraits<Dictionary<K, V>> {
    static constexpr bool kSupported = true;
    using D = Dictionary<K, V>;
    static void Fill(BinaryType& t) {
        BinaryCommon<D>(
            t, BinaryKind::Dictionary,
            "Dictionary<" + BinaryTypeOf<K>()->Name + "," + BinaryTypeOf<V>()->Name + ">");
        t.Element = BinaryTypeOf<K>();
        t.Mapped = BinaryTypeOf<V>();
        t.Count = [](const void* p) { return static_cast<const D*>(p)->size(); };
        t.ForEach = [](const void* p, void (*fn)(void*, const void*, const void*), void* ctx) {
            for (const auto& e : *static_cast<const D*>(p))
                fn(ctx, &e.first, &e.second);
        };
        t.Insert = [](void* p, void* k, void* v) {
            return static_cast<D*>(p)->Add(std::move(*static_cast<K*>(k)),
                                           std::move(*static_cast<V*>(v)));
        };
    }
};

template <class C>
requires std::is_base_of_v<Reflected, C>
struct BinaryTraits<std::shared_ptr<C>> {
    static constexpr bool kSupported = true;
    using P = std::shared_ptr<C>;
    static void Fill(BinaryType& t) {
        BinaryCommon<P>(t, BinaryKind::Object, "object");
        t.Class = [] { return TypeOf<C>(); };
        t.Held = [](const void* p) -> const Reflected* { return static_cast<const P*>(p)->get(); };
        t.Assign = [](void* p, std::shared_ptr<Reflected> o) {
            if (!o) {
                static_cast<P*>(p)->reset();
                return true;
            }
            auto c = std::dynamic_pointer_cast<C>(std::move(o));
            if (!c)
                return false;
            *static_cast<P*>(p) = std::move(c);
            return true;
        };
    }
};

template <class E>
requires(kBinarySupported<E>&&
             std::is_default_constructible_v<E>) struct BinaryTraits<std::optional<E>> {
    static constexpr bool kSupported = true;
    using O = std::optional<E>;
    static void Fill(BinaryType& t) {
        BinaryCommon<O>(t, BinaryKind::Optional, BinaryTypeOf<E>()->Name + "?");
        t.Element = BinaryTypeOf<E>();
        t.HasValue = [](const void* p) { return static_cast<const O*>(p)->has_value(); };
        t.ValueOf = [](void* p) -> void* { return &**static_cast<O*>(p); };
        t.Emplace = [](void* p) -> void* { return &static_cast<O*>(p)->emplace(); };
        t.Reset = [](void* p) { static_cast<O*>(p)->reset(); };
    }
};

// Any other value class is a record: its members come from its registration, and one
// that is not registered fails when it is written or read.
template <class R>
requires(std::is_class_v<R> && !std::is_base_of_v<Reflected, R> &&
         std::is_default_constructible_v<R>) struct BinaryTraits<R> {
    static constexpr bool kSupported = true;
    static void Fill(BinaryType& t) {
        BinaryCommon<R>(t, BinaryKind::Record, "record");
        t.Class = [] { return TypeOf<R>(); };
    }
};

}  // namespace detail

}  // namespace tw
