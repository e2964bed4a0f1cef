#pragma once

#include "engine/core/Behaviour.h"

namespace Skerrow {

// The hidden host on which CoroutineManager runs routines; it does nothing itself.
class CoroutineObject : public tw::Behaviour {};

}  // namespace Skerrow
