#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/InspectorEvent.h"
#include "engine/core/Object.h"
#include "game/objects/IPickHUD.h"

namespace Game::Tidewend {

// The label template names the code-built world templates ask for.
namespace PickHUDLabel {
inline constexpr const char* kItem = "HUD_Item";
inline constexpr const char* kStorage = "HUD_Storage";
inline constexpr const char* kBuildingCreating = "HUD_BuildingCreating";
inline constexpr const char* kIslandObject = "HUD_IslandObject";
}  // namespace PickHUDLabel

// The aimable side of a world object: its label comes from the template pool by the
// template name PickHUDName. Labels it gave out and did not get back go back to the pool
// when the object is destroyed, since nobody can hand them to it any more.
class PickHUDComponent : public tw::Behaviour, public IPickHUD {
  public:
    std::string PickHUDName;
    std::string Name;
    tw::InspectorEvent OnAction;

    std::string DisplayName() const override { return Name; }
    tw::GameObject* GO() const override { return GetGameObject(); }
    tw::ui::RectTransform* CreateHUD() override;
    void DestroyHUD(tw::ui::RectTransform* rHUD) override;
    void DoAction() override;

    size_t LabelsOut() const;

  protected:
    void OnDestroy() override;

  private:
    std::vector<tw::Ref<tw::GameObject>> mLabels;
};

}  // namespace Game::Tidewend
