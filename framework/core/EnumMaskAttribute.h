#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Edits a flags enumeration as a mask.
class EnumMaskAttribute : public tw::Attribute {};

}  // namespace Skerrow
