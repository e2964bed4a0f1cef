#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// On a member: the public member is not written or read.
class SBIgnoreAttribute : public tw::Attribute {};

}  // namespace Skerrow
