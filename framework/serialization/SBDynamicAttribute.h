#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// On a member: the member's value is written with its own run-time class, named before it.
class SBDynamicAttribute : public tw::Attribute {};

}  // namespace Skerrow
