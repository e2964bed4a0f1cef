#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Shows the field without letting it be edited.
class ReadonlyAttribute : public tw::Attribute {};

}  // namespace Skerrow
