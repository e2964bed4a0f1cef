#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Offers a class picker for a polymorphic field.
class SerializeReferenceUI : public tw::Attribute {};

}  // namespace Skerrow
