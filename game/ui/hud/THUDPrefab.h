#pragma once

#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/objects/IHUD.h"
#include "game/objects/IPickHUD.h"

namespace Game::Tidewend {

// A pooled label bound to one aimed object at a time; T names the label kind. Label
// buttons that should run the world object's own action send "DoAction" to it.
template <class T>
class THUDPrefab : public Skerrow::GameObjectPrefab, public IHUD {
  public:
    THUDPrefab() {
        AnswerMessage("DoAction", [this] { DoAction(); });
    }

    IPickHUD* PickHUD() const override { return mPickHUD.Get(); }
    void SetPickHUD(IPickHUD* rPickHUD) override { mPickHUD = tw::Ref<IPickHUD>(rPickHUD); }

    void DoAction() {
        if (IPickHUD* target = PickHUD())
            target->DoAction();
    }

  protected:
    // Weak: the aimed object may be destroyed while its label is shown.
    tw::Ref<IPickHUD> mPickHUD;
};

}  // namespace Game::Tidewend
