#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Tidewend {

// The empty scene-component base of the classes that offer editor actions; it holds
// no state and does nothing at run time.
class InspectorContextMenu : public tw::Behaviour {};

}  // namespace Game::Tidewend
