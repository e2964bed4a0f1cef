#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/reflect/TypeRegistry.h"
#include "framework/serialization/SerializerBinary.h"

namespace Skerrow {

// Reads what SerializerBinarySerialize wrote. The second argument only selects the
// overload; the result is always a new object or null. Bad bytes, a name that is not a
// registered class deriving from T, or nesting deeper than 64 raise
// SerializerBinaryException.
class SerializerBinaryDeserialize {
  public:
    template <class T>
    static std::shared_ptr<T> Deserialize(BinaryReader& rReader, const std::shared_ptr<T>& = {}) {
        static_assert(std::is_base_of_v<SerializerBinary, T>);
        static_assert(std::is_default_constructible_v<T>);
        if (!rReader.ReadBool())
            return nullptr;
        auto value = std::make_shared<T>();
        Fill(*value, rReader);
        return value;
    }

    template <class T>
    static std::shared_ptr<T> DeserializeDynamic(BinaryReader& rReader,
                                                 const std::shared_ptr<T>& = {}) {
        static_assert(std::is_base_of_v<SerializerBinary, T>);
        if (!rReader.ReadBool())
            return nullptr;
        std::shared_ptr<SerializerBinary> made = MakeNamed(rReader, tw::TypeOf<T>());
        auto value = std::dynamic_pointer_cast<T>(made);
        if (!value)
            BinaryReader::Fail("the named class is not the declared one");
        Fill(*value, rReader);
        return value;
    }

  private:
    // Calls rValue's Deserialize with the nesting counted.
    static void Fill(SerializerBinary& rValue, BinaryReader& rReader);
    // Reads a class name and makes an object of it when it is registered and assignable.
    static std::shared_ptr<SerializerBinary> MakeNamed(BinaryReader& rReader,
                                                       const tw::TypeInfo* rDeclared);
};

}  // namespace Skerrow
