/*
 * Reads a dynamically typed value out of a variant: Kind() names the stored alternative, and the
 * As functions return the content in the requested form. Where the content does not fit, they fall
 * back to a default such as 0, false or null, so a caller that must tell a real zero from a
 * mismatch has to ask Kind() first. RuntimeType() builds on Kind() to find the matching class
 * description.
 */
#include "engine/reflect/Value.h"

#include <cmath>
#include <limits>

#include "engine/reflect/TypeRegistry.h"

namespace tw {

ValueKind Value::Kind() const {
    // The case numbers are positions in the declaration of mData, so adding or moving an
    // alternative there means renumbering here. A Value made from the int 5 holds an int64_t,
    // alternative 2, and is an Int.
    switch (mData.index()) {
        case 0:
            return ValueKind::None;
        case 1:
            return ValueKind::Bool;
        case 2:
            return ValueKind::Int;
        case 3:
            return ValueKind::Float;
        case 4:
            return ValueKind::String;
        case 5:
            return ValueKind::Enum;
        case 6:
            return ValueKind::Vector2;
        case 7:
            return ValueKind::Vector3;
        case 8:
            return ValueKind::Vector4;
        case 9:
            return ValueKind::Quaternion;
        case 10:
            return ValueKind::Color;
        case 11:
            return ValueKind::Rect;
        case 12:
            return ValueKind::Object;
        case 13:
            return ValueKind::Instance;
        case 14:
            return ValueKind::Record;
        case 15:
            return ValueKind::List;
        case 16:
            return ValueKind::Type;
    }
    return ValueKind::Other;
}

bool Value::AsBool() const {
    // Only a stored bool counts: the number 1 reads as false here, although AsInt() reads true as
    // 1.
    if (auto* b = std::get_if<bool>(&mData))
        return *b;
    return false;
}

int64_t Value::AsInt() const {
    if (auto* i = std::get_if<int64_t>(&mData))
        return *i;
    if (auto* d = std::get_if<double>(&mData)) {
        // Truncated toward zero; a value beyond the range saturates instead of an
        // undefined cast, and NaN gives 0.
        constexpr double kEnd = 9223372036854775808.0;  // 2^63
        if (std::isnan(*d))
            return 0;
        // 2^63 is one above the largest int64_t, so it must saturate, while -2^63 is exactly the
        // smallest and may be cast; hence >= here and a strict < below. 1e19 gives the largest
        // int64_t, -2.7 gives -2.
        if (*d >= kEnd)
            return std::numeric_limits<int64_t>::max();
        if (*d < -kEnd)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(*d);
    }
    if (auto* e = std::get_if<EnumValue>(&mData))
        return e->value;
    if (auto* b = std::get_if<bool>(&mData))
        return *b ? 1 : 0;
    return 0;
}

double Value::AsDouble() const {
    if (auto* d = std::get_if<double>(&mData))
        return *d;
    if (auto* i = std::get_if<int64_t>(&mData))
        return static_cast<double>(*i);
    return 0;
}

const std::string& Value::AsString() const {
    // Static because a reference is returned, which would dangle on a local string.
    static const std::string kEmpty;
    if (auto* s = std::get_if<std::string>(&mData))
        return *s;
    return kEmpty;
}

EnumValue Value::AsEnum() const {
    if (auto* e = std::get_if<EnumValue>(&mData))
        return *e;
    // A plain number or bool becomes an enum value without an enum type, so users of the result
    // must expect a null type.
    return EnumValue{AsInt(), nullptr};
}

Ref<Object> Value::AsObject() const {
    if (auto* o = std::get_if<Ref<Object>>(&mData))
        return *o;
    return {};
}

std::shared_ptr<Reflected> Value::AsInstance() const {
    if (auto* p = std::get_if<std::shared_ptr<Reflected>>(&mData))
        return *p;
    return nullptr;
}

const TypeInfo* Value::RuntimeType() const {
    switch (Kind()) {
        case ValueKind::None:
        case ValueKind::List:
        case ValueKind::Type:
        case ValueKind::Other:
            return nullptr;
        case ValueKind::Bool:
            return TypeOf<bool>();
        case ValueKind::Int:
            // Numbers are stored in 64 bits whatever they were built from, so the original width
            // is lost and the 32-bit classes are reported.
            return TypeOf<int32_t>();
        case ValueKind::Float:
            return TypeOf<float>();
        case ValueKind::String:
            return TypeOf<std::string>();
        case ValueKind::Enum:
            return std::get<EnumValue>(mData).type;
        case ValueKind::Vector2:
            return TypeOf<Vector2>();
        case ValueKind::Vector3:
            return TypeOf<Vector3>();
        case ValueKind::Vector4:
            return TypeOf<Vector4>();
        case ValueKind::Quaternion:
            return TypeOf<tw::Quaternion>();
        case ValueKind::Color:
            return TypeOf<tw::Color>();
        case ValueKind::Rect:
            return TypeOf<tw::Rect>();
        case ValueKind::Object: {
            Object* o = AsObject().Get();
            return o ? TypeOfObject(*o) : nullptr;
        }
        case ValueKind::Instance: {
            auto p = AsInstance();
            return p ? TypeOfObject(*p) : nullptr;
        }
        case ValueKind::Record:
            return std::get<RecordValue>(mData).type;
    }
    return nullptr;
}

}  // namespace tw
