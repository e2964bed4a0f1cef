#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// On a member: the non-public instance member, declared on the class itself, is written and read.
class SBEnableAttribute : public tw::Attribute {};

}  // namespace Skerrow
