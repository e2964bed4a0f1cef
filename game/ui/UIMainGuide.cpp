/*
 * Gives the tutorial guide its place on the main screen and the handles it uses there: widgets to
 * point at, a turn of the player's view, and a float to aim for. PlaceGuide is the set-up step
 * that fills mGuide. The other methods look their object up afresh on each call, and those that
 * return a pointer answer null when a link in the chain is absent, so callers have to test the
 * result.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "game/characters/CharacterPlayer.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/world/MWorld.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kFloatingLayer = "Floating";
// Ahead of the ship, in its own space.
constexpr tw::Vector3 kGuideFloatingPoint{0.0f, 0.0f, 16.0f};

tw::ui::RectTransform* RectOf(tw::GameObject* rObject) {
    return rObject ? tw::ui::RectTransform::Of(rObject) : nullptr;
}

}  // namespace

void UIMain::PlaceGuide() {
    tw::GameObject* plane = GuidePlane.Get();
    if (plane == nullptr)
        return;
    // A guide already under the plane wins over the template, so a second call finds the one
    // placed before instead of making another.
    if (UIGuide* authored = plane->GetComponentInChildren<UIGuide>(true)) {
        mGuide = authored;
    } else if (TemplateLibrary::Contains(UIGuide::kTemplateName)) {
        tw::Transform* transform = plane->GetTransform();
        if (tw::Transform* box = transform->Find("Box"))
            box->GetGameObject()->SetActive(false);
        tw::GameObject* made =
            tw::Instantiate(TemplateLibrary::Get(UIGuide::kTemplateName), transform);
        // A failed Instantiate, or a template whose root has no UIGuide, leaves mGuide null; the
        // check below then returns with the plane neither activated nor moved to the front.
        mGuide = made ? made->GetComponent<UIGuide>() : nullptr;
    }
    if (mGuide.Get() == nullptr)
        return;
    // The plane has no graphic of its own; the guide's root shows and hides itself, and
    // lies above every panel so its mask takes the touches it blocks.
    plane->SetActive(true);
    plane->GetTransform()->SetAsLastSibling();
}

tw::ui::RectTransform* UIMain::QuickItemView(int nIndex) {
    // With 8 slots, 0 to 7 pass, while -1 and 8 log an error. The sign is tested before the cast
    // to size_t.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= QuickItems.size()) {
        tw::Log::Error("UIMain.QuickItemView: no quick slot " + std::to_string(nIndex));
        return nullptr;
    }
    // A slot that exists but holds no widget gives null without a log line.
    UIItemSlot* widget = QuickItems[static_cast<size_t>(nIndex)].Get();
    return widget ? RectOf(widget->GetGameObject()) : nullptr;
}

tw::ui::RectTransform* UIMain::HoldItemIcon() {
    UIControlHoldItem* control = ControlHoldItem();
    tw::ui::Image* icon = control ? control->Icon.Get() : nullptr;
    return icon ? RectOf(icon->GetGameObject()) : nullptr;
}

tw::ui::Button* UIMain::TaskButton() {
    tw::GameObject* button = BtnOpenTask.Get();
    return button ? button->GetComponent<tw::ui::Button>() : nullptr;
}

tw::ui::Button* UIMain::CraftListButton() {
    tw::GameObject* button = BtnOpenCraftList.Get();
    return button ? button->GetComponent<tw::ui::Button>() : nullptr;
}

UIQuickCreateCraft* UIMain::QuickCreateCraft() {
    tw::GameObject* plane = QuickCreateCraftPlane.Get();
    return plane ? plane->GetComponentInChildren<UIQuickCreateCraft>(true) : nullptr;
}

void UIMain::LookAt(tw::Vector3 rWorldPoint) {
    MWorld* world = MWorld::Instance();
    if (CharacterPlayer* player = world ? world->CPlayer.Get() : nullptr)
        player->LookAt(rWorldPoint);
}

tw::Transform* UIMain::SpawnGuideFloating() {
    MWorld* world = MWorld::Instance();
    ShipControl* ship = world ? world->CShip.Get() : nullptr;
    PrefabMap* map = PrefabMap::Instance();
    // Emptiness is tested here because front() on an empty list is undefined.
    if (ship == nullptr || map == nullptr || map->FloatingPrefabs.empty()) {
        tw::Log::Warning("UIMain: no ship or floating template for the tutorial's float");
        return nullptr;
    }
    FloatingPrefab* object = map->AllocFloating(&map->FloatingPrefabs.front());
    if (object == nullptr)
        return nullptr;
    tw::Transform* transform = object->GetTransform();
    // Parent first, position second: the local position is then read in the ship's space, so (0,
    // 0, 16) lies 16 units along its z axis and the float travels with the ship.
    transform->SetParent(ship->GetTransform(), false);
    transform->SetLocalPosition(kGuideFloatingPoint);
    object->Water = ship->Water;
    Skerrow::GameObjectExtension::SetLayerFromName(object->GetGameObject(), kFloatingLayer);
    // Comes last, so the float spawns already parented, placed, layered and holding the ship's
    // water.
    object->OnSpawn();
    return transform;
}

}  // namespace Game::Tidewend
