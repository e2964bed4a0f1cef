#pragma once

#include "engine/core/Object.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Skerrow {

// Objects that write and read themselves. Both operations are empty here.
class SerializerBinary : public tw::Reflected {
  public:
    virtual void Serialize(BinaryWriter& rWriter) const;
    virtual void Deserialize(BinaryReader& rReader);
};

}  // namespace Skerrow
