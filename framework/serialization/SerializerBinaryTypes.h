#pragma once

#include "framework/core/TypeSearchDefault.h"
#include "framework/serialization/SerializerBinary.h"

namespace Skerrow {

// The inspector's list of self-serialising classes.
class SerializerBinaryTypes : public TypeSearchDefault<SerializerBinary> {};

}  // namespace Skerrow
