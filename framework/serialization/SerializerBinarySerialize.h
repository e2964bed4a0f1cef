#pragma once

#include <memory>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "framework/serialization/SerializerBinary.h"
#include "framework/serialization/SerializerBinaryException.h"

namespace Skerrow {

// Nullable and polymorphic wrappers of the self-serialising path. The present flag is 1
// when the value exists (the opposite sense of the reflection path's missing flag).
class SerializerBinarySerialize {
  public:
    template <class T>
    static void Serialize(BinaryWriter& rWriter, const T* rValue) {
        rWriter.WriteBool(rValue != nullptr);
        if (rValue)
            static_cast<const SerializerBinary*>(rValue)->Serialize(rWriter);
    }
    template <class T>
    static void Serialize(BinaryWriter& rWriter, const std::shared_ptr<T>& rValue) {
        Serialize(rWriter, rValue.get());
    }

    // The present flag, then the text of the value's registered full class name, then
    // the value. An unregistered class raises SerializerBinaryException.
    template <class T>
    static void SerializeDynamic(BinaryWriter& rWriter, const T* rValue) {
        rWriter.WriteBool(rValue != nullptr);
        if (!rValue)
            return;
        const SerializerBinary* value = rValue;
        const tw::TypeInfo* type = tw::TypeOfObject(*value);
        if (!type)
            throw SerializerBinaryException("cannot name an unregistered class");
        rWriter.WriteText(type->FullName());
        value->Serialize(rWriter);
    }
    template <class T>
    static void SerializeDynamic(BinaryWriter& rWriter, const std::shared_ptr<T>& rValue) {
        SerializeDynamic(rWriter, rValue.get());
    }
};

}  // namespace Skerrow
