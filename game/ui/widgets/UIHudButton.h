#pragma once

#include "engine/core/Behaviour.h"

// A marker on the HUD's buttons; it does nothing itself.
class UIHudButton : public tw::Behaviour {};
