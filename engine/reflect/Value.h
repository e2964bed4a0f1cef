#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class TypeInfo;

enum class ValueKind : uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Object,    // a handle to an engine object
    Instance,  // a shared reflected object (polymorphic members, constructed objects)
    Record,    // a copy of a plain record
    List,
    Type,   // a class of the type registry
    Other,  // not representable (dictionaries, callbacks): never serialised
};

struct EnumValue {
    int64_t value = 0;
    const TypeInfo* type = nullptr;
};

struct RecordValue {
    std::shared_ptr<void> data;
    const TypeInfo* type = nullptr;
};

// A dynamically typed value: what a member holds, or an argument of a constructor.
class Value {
  public:
    Value() = default;
    Value(bool b) : mData(b) {}
    Value(int v) : mData(static_cast<int64_t>(v)) {}
    Value(int64_t v) : mData(v) {}
    Value(float v) : mData(static_cast<double>(v)) {}
    Value(double v) : mData(v) {}
    Value(const char* s) : mData(std::string(s)) {}
    Value(std::string s) : mData(std::move(s)) {}
    Value(EnumValue e) : mData(e) {}
    Value(Vector2 v) : mData(v) {}
    Value(Vector3 v) : mData(v) {}
    Value(Vector4 v) : mData(v) {}
    Value(tw::Quaternion v) : mData(v) {}
    Value(tw::Color v) : mData(v) {}
    Value(tw::Rect v) : mData(v) {}
    Value(Ref<tw::Object> o) : mData(std::move(o)) {}
    Value(std::shared_ptr<Reflected> p) : mData(std::move(p)) {}
    Value(RecordValue r) : mData(std::move(r)) {}
    Value(std::vector<Value> l) : mData(std::move(l)) {}
    Value(const TypeInfo* t) : mData(t) {}

    ValueKind Kind() const;
    bool IsNone() const { return mData.index() == 0; }

    bool AsBool() const;
    int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsString() const;
    EnumValue AsEnum() const;
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&mData);
    }
    Ref<tw::Object> AsObject() const;
    std::shared_ptr<Reflected> AsInstance() const;
    const RecordValue* AsRecord() const { return std::get_if<RecordValue>(&mData); }
    const std::vector<Value>* AsList() const { return std::get_if<std::vector<Value>>(&mData); }
    const TypeInfo* AsType() const {
        auto* t = std::get_if<const TypeInfo*>(&mData);
        return t ? *t : nullptr;
    }

    // The run-time class of the value (for constructor matching); null for none.
    const TypeInfo* RuntimeType() const;

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, EnumValue, Vector2, Vector3,
                 Vector4, tw::Quaternion, tw::Color, tw::Rect, Ref<tw::Object>,
                 std::shared_ptr<Reflected>, RecordValue, std::vector<Value>, const TypeInfo*>
        mData;
};

}  // namespace tw
