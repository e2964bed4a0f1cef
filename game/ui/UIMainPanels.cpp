/*
 * Fills the main screen's planes with panels made from templates, and refreshes the panel a show
 * mode stands for. PlacePanels runs one placement routine over five planes, and RefreshPanel maps
 * a mode to the plane holding its panel. No panel pointer is stored: each is looked up by type
 * under its plane every time, so a plane without its panel is passed over silently.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UIStorage.h"

namespace Game::Tidewend {

namespace {

// A plane keeps its panel when it already holds one (authored or placed earlier).
template <class TPanel>
void Place(tw::GameObject* rPlane) {
    // The null test has to stay first, since the next one dereferences the plane. A missing
    // template also returns before Box is touched, so the box stays in view when nothing can
    // replace it.
    if (rPlane == nullptr || rPlane->GetComponentInChildren<TPanel>(true) != nullptr ||
        !TemplateLibrary::Contains(TPanel::kTemplateName))
        return;
    tw::Transform* plane = rPlane->GetTransform();
    // The plane's titled stand-in box gives way to the panel.
    if (tw::Transform* box = plane->Find("Box"))
        box->GetGameObject()->SetActive(false);
    tw::Instantiate(TemplateLibrary::Get(TPanel::kTemplateName), plane);
}

template <class TPanel>
void RefreshIn(tw::GameObject* rPlane) {
    if (TPanel* panel = rPlane ? rPlane->GetComponentInChildren<TPanel>(false) : nullptr)
        panel->Refresh();
}

}  // namespace

void UIMain::PlacePanels() {
    Place<UIPack>(PackPlane.Get());
    Place<UIStorage>(StoragePlane.Get());
    Place<UIQuickCreateCraft>(QuickCreateCraftPlane.Get());
    Place<UIBuildingList>(BuildingListPlane.Get());
    Place<UIBuildingCreate>(BuildingCreatePlane.Get());
}

void UIMain::RefreshPanel(EUIMainShowMode nMode) {
    switch (nMode) {
        case EUIMainShowMode::Pack:
            RefreshIn<UIPack>(PackPlane.Get());
            break;
        case EUIMainShowMode::Storage:
            RefreshIn<UIStorage>(StoragePlane.Get());
            break;
        case EUIMainShowMode::Craft:
            RefreshIn<UIQuickCreateCraft>(QuickCreateCraftPlane.Get());
            break;
        case EUIMainShowMode::BuildingList:
            RefreshIn<UIBuildingList>(BuildingListPlane.Get());
            break;
        case EUIMainShowMode::BuildingCreate:
            RefreshIn<UIBuildingCreate>(BuildingCreatePlane.Get());
            break;
        // Main, PlayerPerk, Shop and Task end here and refresh nothing.
        default:
            break;
    }
}

}  // namespace Game::Tidewend
