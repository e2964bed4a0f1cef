/*
 * Swaps the control shown for the held item. A change first retires the old control, then goes
 * from the slot's hold behaviour to a template name, from that name to a pooled control, and binds
 * the control to the slot before spawning it. The old control is gone even when no new one
 * follows, so a null result leaves the host empty.
 */
#include "game/ui/widgets/UIControlHoldItemHost.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemSlot.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/UIControlHoldItem.h"

namespace Game::Tidewend {

void UIControlHoldItemHost::Clear() {
    UIControlHoldItem* control = mControl.Get();
    // Emptied before the death hook runs, so that a call to Current() or Clear() from within the
    // hook finds no control and cannot free this one twice.
    mControl = {};
    if (control == nullptr)
        return;
    control->OnDied();
    if (PrefabMap* map = PrefabMap::GInstance.Get())
        map->TFree(control);
}

UIControlHoldItem* UIControlHoldItemHost::Change(ItemSlot* rSlot, tw::Transform* rParent) {
    Clear();
    if (rSlot == nullptr)
        return nullptr;
    if (rParent == nullptr) {
        tw::Log::Error("held tool control needs a parent to be placed under");
        return nullptr;
    }
    auto* hold = dynamic_cast<ItemBehaviorHold*>(rSlot->Behavior.get());
    if (hold == nullptr)
        return nullptr;
    // An empty name means that the item has no control and passes silently; a name that yields no
    // control is logged below.
    const std::string name = hold->UIControlPrefabName();
    if (name.empty())
        return nullptr;
    PrefabMap* map = PrefabMap::GInstance.Get();
    UIControlHoldItem* control = map ? map->TAlloc<UIControlHoldItem>(name) : nullptr;
    if (control == nullptr) {
        tw::Log::Warning("held tool control '" + name + "' is not a known control template");
        return nullptr;
    }
    // The slot, the parent and the placement are set before OnSpawn, so the spawn hook can use
    // them. Current() still returns null during that hook, since mControl is set after it.
    control->SetData(rSlot);
    tw::Transform* t = control->GetTransform();
    t->SetParent(rParent, false);
    // A pooled control may still carry the placement of its last use, so position and scale are
    // reset each time.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    control->OnSpawn();
    mControl = tw::Ref<UIControlHoldItem>(control);
    return control;
}

}  // namespace Game::Tidewend
