#pragma once

#include <memory>
#include <string>

#include "game/combat/DestructibleComponent.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

// A breakable world object: a tree, a rock, a chest, a piece of a felled tree.
class DestructibleObjectComponent : public DestructibleComponent {
  public:
    std::string TargetDisplayName;
    std::shared_ptr<PropertiesBase> Properties = std::make_shared<PropertiesBase>();

    PropertiesBase* FinishProperties() override { return Properties.get(); }
    std::string Name() const override { return TargetDisplayName; }
};

}  // namespace Game::Tidewend
