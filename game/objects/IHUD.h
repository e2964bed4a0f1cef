#pragma once

#include "framework/core/IGameObjectPrefabInstance.h"

namespace Game::Tidewend {

class IPickHUD;

// A pooled on-screen label of an aimed object. Setting the object fills the label once;
// the label does not follow the object's later changes.
class IHUD : public virtual Skerrow::IGameObjectPrefabInstance {
  public:
    virtual IPickHUD* PickHUD() const = 0;
    virtual void SetPickHUD(IPickHUD* rPickHUD) = 0;
};

}  // namespace Game::Tidewend
