#pragma once

#include <memory>

#include "engine/reflect/BinaryType.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Skerrow {

// Writes and reads objects by their registered members, positionally: no header, tag or
// length. Members come from SerializerBinaryUtility::SearchSerializeMember. Every failure
// raises SerializerBinaryException; a read that fails may leave the target half filled.
class ReflectSerializerBinary {
  public:
    // Nesting of classes, lists and dictionaries deeper than this fails, reading or writing.
    static constexpr int kMaxDepth = 64;
    // Elements of a kind that takes no bytes (date-time) one count may ask for.
    static constexpr int32_t kMaxZeroSizeCount = 16'777'216;

    ReflectSerializerBinary() = default;

    // rObject by its run-time class: the missing flag, then its members. Nothing for null.
    static void Serialize(const tw::Reflected* rObject, BinaryWriter& rWriter);
    // A value stored as rType's C++ type, written as a value of that type.
    static void Serialize(const void* rObject, const tw::BinaryType& rType, BinaryWriter& rWriter);
    template <class T>
    static void SerializeAs(const T& rValue, BinaryWriter& rWriter) {
        Serialize(&rValue, *tw::BinaryTypeOf<T>(), rWriter);
    }

    // Reads a value of rType into rObject, storage of rType's C++ type. A held object, a
    // record, a list or a dictionary already there is filled in place (lists and
    // dictionaries gain the entries read); a missing flag leaves a held object empty.
    static void Deserialize(void* rObject, const tw::BinaryType& rType, BinaryReader& rReader);
    // Reads a class value of rType: into rObject when given (it must be an rType), else
    // into a new object. Null when the bytes say missing.
    static std::shared_ptr<tw::Reflected> Deserialize(std::shared_ptr<tw::Reflected> rObject,
                                                      const tw::TypeInfo* rType,
                                                      BinaryReader& rReader);
    // Reads a class value of rType into rObject; false when the bytes say missing.
    static bool DeserializeInto(tw::Reflected& rObject, const tw::TypeInfo* rType,
                                BinaryReader& rReader);
    // A value read as T from fresh storage.
    template <class T>
    static T DeserializeAs(BinaryReader& rReader) {
        T value{};
        Deserialize(&value, *tw::BinaryTypeOf<T>(), rReader);
        return value;
    }

    // Assembly-qualified class names as written before a dynamic value, and their lookup:
    // the full name, optionally followed by ", Tidewend", of a registered, creatable class
    // assignable to rDeclared. Null for anything else.
    static std::string QualifiedName(const tw::TypeInfo* rType);
    static const tw::TypeInfo* ResolveName(std::string_view rName, const tw::TypeInfo* rDeclared);

  private:
    struct Context;
    static void SerializeValue(const void* rObject, const tw::BinaryType& rType, Context& c);
    static void DeserializeValue(void* rObject, const tw::BinaryType& rType, bool bInPlace,
                                 Context& c);
    static void SerializeClass(const tw::TypeInfo& rType, const void* rObject, Context& c);
    static void DeserializeClass(const tw::TypeInfo& rType, void* rObject, Context& c);
    static void SerializeList(const void* rObject, const tw::BinaryType& rType, Context& c);
    static void DeserializeList(void* rObject, const tw::BinaryType& rType, bool bInPlace,
                                Context& c);
    static void SerializeDictionary(const void* rObject, const tw::BinaryType& rType, Context& c);
    static void DeserializeDictionary(void* rObject, const tw::BinaryType& rType, Context& c);
    static void WritePrimitive(const tw::BinaryType& rType, const void* rObject,
                               BinaryWriter& rWriter);
    static void ReadPrimitive(const tw::BinaryType& rType, void* rObject, BinaryReader& rReader);
};

}  // namespace Skerrow
