#include "game/tools/IBItemFood.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/data/DataItem.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IPlayerModel.h"
#include "game/inventory/ItemName.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {

void IBItemFood::Use() {
    ItemSlot* slot = mSlot;
    IPlayerModel* player = IPlayerModel::Current();
    if (!slot || !player)
        return;
    GameEvent* events = GameEvent::Instance();
    if (!player->CanEatFood(*slot)) {
        DataItem* row = slot->Data();
        if (events)
            events->BroadcastTips("你已经不能再吃" + (row ? row->Name : std::string()) + "了");
        return;
    }
    ItemBehaviorUse::Use();
    const int32_t itemId = slot->ItemId;
    // Named before eating: the last item takes the name with it.
    const std::string name = ItemName::GetName(*slot);
    // Eating may empty the slot and drop this behaviour; keep it alive to the end.
    std::shared_ptr<ItemBehavior> self = slot->Behavior;
    if (events)
        events->BroadcastStatEatFood(itemId);
    player->DoEatFood(*slot);
    if (GameSetting* setting = GameSetting::Instance()) {
        if (setting->Sfx.Eating)
            setting->Sfx.Eating->Play();
    }
    tw::Log::Info("EatFood(Name:" + name + ")");
}

}  // namespace Game::Tidewend
