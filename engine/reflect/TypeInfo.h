#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/Value.h"

namespace tw {

class JsonValue;
class JsonWriter;
class TypeInfo;
struct BinaryType;

// How object handles are written and read by the field layer (templates and scenes
// resolve them; saves leave them out).
struct JsonWriteContext {
    std::function<void(const Object*, JsonWriter&)> writeRef;
};

struct JsonReadContext {
    std::function<Ref<Object>(const JsonValue&)> readRef;
    std::string error;  // first failure, with its path
    std::vector<std::string> path;
    bool Fail(std::string_view what);
    std::string PathText() const;
};

struct CopyContext {
    // Maps an object of the copied tree to its copy; null keeps the reference.
    std::function<Object*(Object*)> remap;
};

enum class MemberKind : uint8_t { Field, Property };

enum FieldFlags : uint32_t {
    kPublic = 1u << 0,
    kNonSerialized = 1u << 1,   // public but not saved
    kSerializeField = 1u << 2,  // non-public but saved
    kPolymorphic = 1u << 3,     // keeps the concrete class of what it holds
    kReadOnly = 1u << 4,
    kConstant = 1u << 5,  // a named constant: listed, never written
    kPrivate = 0,
};

// A field or property, instance or static. Instance accessors take a pointer to an object
// of the declaring class (see TypeInfo::CastTo).
struct MemberInfo {
    std::string Name;
    MemberKind Kind = MemberKind::Field;
    bool IsStatic = false;
    bool IsPublic = true;
    bool IsSerialized = false;
    bool IsPolymorphic = false;
    ValueKind DataKind = ValueKind::None;
    const TypeInfo* DeclaringType = nullptr;
    // The class of the value; for lists, of the elements. Null for kinds without a class.
    const TypeInfo* DataType = nullptr;
    std::vector<std::shared_ptr<Attribute>> Attributes;

    std::function<Value(const void* obj)> Get;
    std::function<bool(void* obj, const Value& v)> Set;  // null when read-only

    // The field layer; set for serialised fields only.
    std::function<void(const void* obj, JsonWriter&, const JsonWriteContext&)> Write;
    // Check: whether the text reads into a new value of the member. CheckInto: whether it
    // reads into the member of this object (a held object is read in place, so its class
    // decides what is checked).
    std::function<bool(const JsonValue&, JsonReadContext&)> Check;
    std::function<bool(const void* obj, const JsonValue&, JsonReadContext&)> CheckInto;
    std::function<void(void* obj, const JsonValue&, JsonReadContext&)> Read;
    std::function<void(const void* src, void* dst, const CopyContext&)> Copy;

    // The binary format: the value's type (null for kinds it cannot hold). Fields, static
    // ones included, give the address of their storage; properties copy the value out to
    // and in from storage of that type (BinSet null when read-only).
    const BinaryType* Binary = nullptr;
    bool IsConstant = false;
    std::function<void*(void* obj)> Address;
    std::function<void(const void* obj, void* out)> BinGet;
    std::function<void(void* obj, void* in)> BinSet;

    template <class A>
    const A* GetAttribute() const {
        for (const auto& a : Attributes) {
            if (auto* p = dynamic_cast<const A*>(a.get()))
                return p;
        }
        return nullptr;
    }
};

struct ConstructorInfo {
    std::vector<const TypeInfo*> Params;
    std::function<std::shared_ptr<Reflected>(const std::vector<Value>& args)> Invoke;
};

enum class TypeCategory : uint8_t { Primitive, Enum, Record, Class, Interface };

class TypeInfo {
  public:
    TypeInfo(std::string fullName, std::type_index cppType, TypeCategory category);

    const std::string& FullName() const { return mFullName; }
    const std::string& Name() const { return mName; }
    TypeCategory Category() const { return mCategory; }
    std::type_index CppType() const { return mCppType; }
    bool IsInterface() const { return mCategory == TypeCategory::Interface; }
    bool IsAbstract() const { return mAbstract || IsInterface(); }
    // An instantiation of a class template; searches over classes skip it.
    bool IsGenericForm() const { return mGenericForm; }

    const TypeInfo* Base() const { return mBase; }
    const std::vector<const TypeInfo*>& Interfaces() const { return mInterfaces; }

    // This type, one of its bases, or an interface it (or a base) implements.
    bool IsAssignableTo(const TypeInfo* target) const;
    // A strict descendant (not the type itself).
    bool IsSubclassOf(const TypeInfo* base) const;

    const std::vector<MemberInfo>& DeclaredMembers() const { return mMembers; }
    // Searches this class, then its bases.
    const MemberInfo* FindMember(std::string_view name) const;
    // Serialised instance fields, base class first, in declaration order.
    const std::vector<const MemberInfo*>& SerializedFields() const;
    // Whether a saved field holds a reflected object, directly or inside nested records.
    // Held objects are read in place, so checking a text for a new object of this class
    // needs such an object to look at.
    bool SavedFieldsHoldObjects() const;

    const std::vector<ConstructorInfo>& Constructors() const { return mConstructors; }

    // Attributes declared on this class; with bInherit, also those of its bases that
    // are inheritable.
    std::vector<const Attribute*> GetAttributes(const TypeInfo* attributeType, bool bInherit) const;
    template <class A>
    const A* GetAttribute(bool bInherit) const {
        for (const TypeInfo* t = this; t; t = bInherit ? t->mBase : nullptr) {
            for (const auto& a : t->mAttributes) {
                if (t != this && !a->Inherited())
                    continue;
                if (auto* p = dynamic_cast<const A*>(a.get()))
                    return p;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Attribute>>& DeclaredAttributes() const {
        return mAttributes;
    }

    // Pointer conversions between a pointer to this class and one to an ancestor or
    // interface (null when unrelated).
    void* CastTo(void* p, const TypeInfo* target) const;
    const void* CastTo(const void* p, const TypeInfo* target) const {
        return CastTo(const_cast<void*>(p), target);
    }
    // Pointer to this class inside a reflected object, or null when it is not one.
    void* FromReflected(Reflected* r) const { return mFromReflected ? mFromReflected(r) : nullptr; }
    Reflected* ToReflected(void* p) const { return mToReflected ? mToReflected(p) : nullptr; }

    // A new default object of this class (caller owns it); null when there is no
    // default constructor or the class is abstract.
    Reflected* New() const { return mNew ? mNew() : nullptr; }
    // As New, shared, in one allocation with its count.
    std::shared_ptr<Reflected> NewShared() const {
        return mNewShared ? mNewShared() : std::shared_ptr<Reflected>(New());
    }
    bool CanCreate() const { return static_cast<bool>(mNew) || static_cast<bool>(mNewRecord); }
    std::shared_ptr<void> NewRecord() const { return mNewRecord ? mNewRecord() : nullptr; }
    void AssignRecord(const void* src, void* dst) const {
        if (mAssignRecord)
            mAssignRecord(src, dst);
    }

    const std::vector<std::pair<std::string, int64_t>>& EnumValues() const { return mEnumValues; }
    // Enumerations: the underlying integer's width in bytes and sign.
    uint8_t EnumWidth() const { return mEnumWidth; }
    bool EnumSigned() const { return mEnumSigned; }

  private:
    template <class T>
    friend class ClassBuilder;
    template <class E>
    friend class EnumBuilder;
    friend class TypeRegistry;

    std::string mFullName;
    std::string mName;
    std::type_index mCppType;
    TypeCategory mCategory;
    bool mAbstract = false;
    bool mGenericForm = false;
    const TypeInfo* mBase = nullptr;
    void* (*mUpcast)(void*) = nullptr;  // pointer to this class -> pointer to the base
    std::vector<const TypeInfo*> mInterfaces;
    std::vector<MemberInfo> mMembers;
    std::vector<ConstructorInfo> mConstructors;
    std::vector<std::shared_ptr<Attribute>> mAttributes;
    void* (*mFromReflected)(Reflected*) = nullptr;
    Reflected* (*mToReflected)(void*) = nullptr;
    Reflected* (*mNew)() = nullptr;
    std::shared_ptr<Reflected> (*mNewShared)() = nullptr;
    std::shared_ptr<void> (*mNewRecord)() = nullptr;
    void (*mAssignRecord)(const void*, void*) = nullptr;
    std::vector<std::pair<std::string, int64_t>> mEnumValues;
    uint8_t mEnumWidth = 0;
    bool mEnumSigned = false;
    mutable std::vector<const MemberInfo*> mSerialized;
    mutable bool mSerializedReady = false;
    mutable int8_t mHoldsObjects = -1;  // not known yet
};

// The registered class of a C++ type, or null.
template <class T>
struct TypeSlot {
    static inline TypeInfo* info = nullptr;
};
template <class T>
const TypeInfo* TypeOf() {
    return TypeSlot<std::remove_cv_t<T>>::info;
}

}  // namespace tw
