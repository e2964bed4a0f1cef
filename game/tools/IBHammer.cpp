/*
 * Drives the building editor from a held tool: building lasts from switching in to switching out,
 * the aim is passed on while it runs, and each use asks for a spawn. The slot's count is never
 * touched.
 */
#include "game/tools/IBHammer.h"

#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"

namespace Game::Tidewend {

namespace {

GameBuildingEditor* Editor() {
    MBuilding* building = MBuilding::GInstance.Get();
    return building != nullptr ? building->BuildingEditor.get() : nullptr;
}

}  // namespace

void IBHammer::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    // This reads mSlot rather than rSlot, so it follows the base initialization.
    InitDataToolFromSlot();
}

void IBHammer::Hold(const tw::Ray& rRay) {
    if (GameBuildingEditor* editor = Editor(); editor != nullptr && editor->IsBuilding())
        editor->DoTrackUpdate(rRay);
}

void IBHammer::OnSwitchEnter() {
    IBHoldItem::OnSwitchEnter();
    if (GameBuildingEditor* editor = Editor())
        editor->BeginBuilding();
}

void IBHammer::OnSwitchLeave() {
    IBHoldItem::OnSwitchLeave();
    if (GameBuildingEditor* editor = Editor())
        editor->EndBuilding();
}

void IBHammer::Use(const tw::Ray& rUseRay) {
    IBHoldItem::Use(rUseRay);
    // The result is ignored because no piece has to be paid for.
    if (GameBuildingEditor* editor = Editor())
        editor->DoSpawn();
}

}  // namespace Game::Tidewend
