#pragma once

#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/IGenerator.h"

namespace Game::Tidewend {

// A spawner that a group object can switch on, picked by its weight.
class IGeneratorPrefab : public virtual Skerrow::IGameObjectPrefabInstance,
                         public virtual Skerrow::IGenerateObject,
                         public virtual Skerrow::IGenerator {};

}  // namespace Game::Tidewend
