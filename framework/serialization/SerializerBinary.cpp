/*
 * A subclass overriding neither method writes nothing and reads nothing.
 */
#include "framework/serialization/SerializerBinary.h"

namespace Skerrow {

void SerializerBinary::Serialize(BinaryWriter&) const {}

void SerializerBinary::Deserialize(BinaryReader&) {}

}  // namespace Skerrow
