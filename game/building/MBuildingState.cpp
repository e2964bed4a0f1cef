/*
 * Keeps the storage slots and the craft queue of one placed piece. A queue entry starts out
 * pending, UpdateCraft turns it to crafting and then moves its units one at a time into a finished
 * entry of the same item, and CollectCreateCraft or RemoveCreateCraft takes an entry out again.
 * CreateCraft charges nothing, so its caller has to test with CanCreateCraft and take the
 * ingredients. Changes to the queue end in OnCraftChanged, which marks the building module dirty
 * before it broadcasts. Whatever goes to the player is tested against the pack as a whole first,
 * so nothing is handed over in part.
 */
#include "game/building/MBuildingState.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/building/MBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

bool IsFinished(const ItemSlotCreating& rEntry) {
    return rEntry.State == EItemSlotCreatingType::Finished;
}

// Finished first, then crafting, then pending; equal states keep their order.
void SortByState(std::vector<std::shared_ptr<ItemSlotCreating>>& rQueue) {
    // The descending order rests on the numeric values of the enum, so renumbering its states
    // would reorder the queue.
    std::stable_sort(rQueue.begin(), rQueue.end(), [](const auto& a, const auto& b) {
        return static_cast<int32_t>(a->State) > static_cast<int32_t>(b->State);
    });
}

void Tip(const char* rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

DataItemBuilding* MBuildingState::Data() {
    GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return nullptr;
    return setting->RefDataItemBuilding(mData, BuildingItemId);
}

void MBuildingState::InitSlotList() {
    MPlayer* player = MPlayer::Instance();
    const PropertiesPlayer* properties = player != nullptr ? player->GetProperties() : nullptr;
    if (properties == nullptr) {
        tw::Log::Warning("MBuildingState.InitSlotList: no player properties");
        return;
    }
    // A negative size has to become 0 before the cast; as an unsigned number it would be huge and
    // the loop below would keep adding slots.
    const size_t size = static_cast<size_t>(std::max(properties->StorageSize, 0));
    // The size alone is not enough: restored slots may already have the right number but still
    // need binding once in this run. A list longer than the size, say 12 slots for a size of 10,
    // never matches and is bound again on each call.
    if (IsInitSlotList && SlotList.size() == size)
        return;
    IsInitSlotList = true;
    while (SlotList.size() < size)
        SlotList.push_back(std::make_shared<ItemSlot>());
    for (auto& slot : SlotList) {
        if (!slot)
            slot = std::make_shared<ItemSlot>();
    }
    ItemSlotExtension::InitializeSlot(SlotList, EItemSlotType::Storage, MBuilding::Instance());
}

void MBuildingState::DoSplitItem(ItemSlot* rSlot, int32_t nNum) {
    if (rSlot == nullptr || rSlot->IsEmpty() || nNum <= 0)
        return;
    const bool own = std::any_of(SlotList.begin(), SlotList.end(),
                                 [rSlot](const auto& slot) { return slot.get() == rSlot; });
    // The test for an empty slot comes before anything is removed, because units taken from the
    // stack with nowhere to go would be lost.
    if (!own || !ItemSlotExtension::IsContainEmpty(SlotList))
        return;
    // A stale amount must not make items: never more than the stack.
    nNum = std::min(nNum, rSlot->Count);
    Item item(rSlot->ItemId, nNum);
    // The emptied slot would drop the dynamic data, so a whole stack takes it along.
    if (nNum >= rSlot->Count)
        item.DyData = rSlot->DyData;
    rSlot->RemoveCount(nNum);
    ItemSlot* last = nullptr;
    ItemSlotExtension::AddItemInEmpty(SlotList, item, last);
}

// Entries made by CreateCraft and UpdateCraft get their owner on creation, so this is for entries
// that came into the list another way.
void MBuildingState::InitCraft() {
    for (const auto& entry : CreatingCraftItems) {
        if (entry)
            entry->SetOwner(this);
    }
}

ItemSlotCreating* MBuildingState::GetCreateCraft(int32_t nItemId, bool bFinished) const {
    for (const auto& entry : CreatingCraftItems) {
        if (entry && entry->ItemId == nItemId && IsFinished(*entry) == bFinished)
            return entry.get();
    }
    return nullptr;
}

bool MBuildingState::CanCreateCraft(int32_t nItemId) {
    const std::optional<std::vector<Item>> require = GetCreateCraftRequire(nItemId);
    // A recipe that lists no ingredients is refused just like a missing one, so nothing can be
    // queued for free.
    if (!require || require->empty())
        return false;
    const MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return false;
    return std::all_of(require->begin(), require->end(), [player](const Item& rItem) {
        return player->GetItemCount(rItem.Id, true) >= rItem.Count;
    });
}

ItemSlotCreating* MBuildingState::CreateCraft(int32_t nItemId) {
    if (nItemId <= 0) {
        tw::Log::Warning(tw::Format("MBuildingState.CreateCraft: bad item id {0}", nItemId));
        return nullptr;
    }
    // The match may be pending or already crafting. Raising Num leaves StartTime alone, so a unit
    // under way keeps its progress: a crafting entry with 2 units simply becomes one with 3.
    ItemSlotCreating* entry = GetCreateCraft(nItemId, false);
    if (entry != nullptr) {
        entry->Num += 1;
    } else {
        auto created = std::make_shared<ItemSlotCreating>();
        created->ItemId = nItemId;
        created->Num = 1;
        created->State = EItemSlotCreatingType::Pending;
        created->StartTime = tw::Time::LocalNow().Ticks();
        created->SetOwner(this);
        CreatingCraftItems.push_back(created);
        entry = created.get();
    }
    OnCraftChanged();
    return entry;
}

void MBuildingState::RemoveCreateCraft(ItemSlotCreating* rEntry) {
    // Until the entry is found in this queue its pointer is only compared, not read, so a pointer
    // to an entry that has since gone ends here.
    std::shared_ptr<ItemSlotCreating>* found = FindEntry(rEntry);
    if (found == nullptr)
        return;
    // Worked out before the erase, which may free the entry that rEntry points to.
    std::vector<Item> refund = CraftRefund(rEntry->ItemId, rEntry->Num);
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return;
    if (!player->CalcAddItemOverflowList(refund).empty()) {
        Tip(kPackFullTip);
        return;
    }
    // The found pointer points into the vector's own storage, so its distance from data() is the
    // index to erase.
    CreatingCraftItems.erase(CreatingCraftItems.begin() + (found - CreatingCraftItems.data()));
    if (!refund.empty())
        player->AddItem(refund, true);
    OnCraftChanged();
}

void MBuildingState::CollectCreateCraft(ItemSlotCreating* rEntry) {
    std::shared_ptr<ItemSlotCreating>* found = FindEntry(rEntry);
    if (found == nullptr)
        return;
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return;
    const int32_t id = rEntry->ItemId;
    const int32_t num = rEntry->Num;
    std::vector<Item> items;
    // An entry without units hands over nothing but still leaves the queue.
    if (num > 0)
        items.emplace_back(id, num);
    if (!player->CalcAddItemOverflowList(items).empty()) {
        Tip(kPackFullTip);
        return;
    }
    // The entry goes before anything is announced.
    std::shared_ptr<ItemSlotCreating> keep = *found;
    CreatingCraftItems.erase(CreatingCraftItems.begin() + (found - CreatingCraftItems.data()));
    if (!items.empty())
        player->AddItem(items, false);
    OnCraftChanged();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastStatCraftItem(id, num);
}

void MBuildingState::UpdateCraft(int64_t nNowTicks) {
    auto& queue = CreatingCraftItems;
    if (queue.empty())
        return;
    // The loops and sorts below read entries without a null check.
    std::erase(queue, nullptr);
    bool finished = false;
    // New finished entries wait here, since adding to the queue inside the loop would invalidate
    // its iterators.
    std::vector<std::shared_ptr<ItemSlotCreating>> aside;
    for (const auto& entry : queue) {
        if (entry->State != EItemSlotCreatingType::Creating || entry->Progress(nNowTicks) < 1.0)
            continue;
        finished = true;
        entry->Num -= 1;
        // The next unit starts from now and surplus time is not carried over. If a unit is due
        // after 10 seconds and this call comes after 25, one unit is finished and the next one
        // begins at 25.
        entry->StartTime = nNowTicks;
        if (ItemSlotCreating* done = GetCreateCraft(entry->ItemId, true)) {
            done->Num += 1;
            continue;
        }
        auto created = std::make_shared<ItemSlotCreating>();
        created->ItemId = entry->ItemId;
        created->Num = 1;
        created->State = EItemSlotCreatingType::Finished;
        created->StartTime = 0;
        created->SetOwner(this);
        aside.push_back(std::move(created));
    }
    if (finished) {
        queue.insert(queue.end(), aside.begin(), aside.end());
        // Entries whose last unit was just finished go before the count below, so their place is
        // free within this same call. With a limit of 1, a crafting entry with 1 unit completes
        // and a pending one starts at once; with 2 units it stays crafting and the pending one
        // waits.
        std::erase_if(queue, [](const auto& entry) { return entry->Num <= 0; });
        SortByState(queue);
    }
    int32_t creating =
        static_cast<int32_t>(std::count_if(queue.begin(), queue.end(), [](const auto& e) {
            return e->State == EItemSlotCreatingType::Creating;
        }));
    bool started = false;
    for (const auto& entry : queue) {
        if (creating >= MaxCreatingCount)
            break;
        if (entry->State != EItemSlotCreatingType::Pending)
            continue;
        entry->State = EItemSlotCreatingType::Creating;
        entry->StartTime = nNowTicks;
        ++creating;
        started = true;
    }
    // A call that neither finishes nor starts anything leaves the module's dirty mark alone and
    // announces nothing.
    if (finished || started) {
        SortByState(queue);
        OnCraftChanged();
    }
}

// Only reports and leaves slots and queue as they are, so the caller must remove the state once
// the items are handed over.
std::vector<Item> MBuildingState::GetContentRefund() const {
    std::vector<Item> items;
    for (const auto& slot : SlotList) {
        if (!slot || slot->IsEmpty() || slot->Count <= 0)
            continue;
        Item item(slot->ItemId, slot->Count);
        item.DyData = slot->DyData;
        items.push_back(std::move(item));
    }
    for (const auto& entry : CreatingCraftItems) {
        if (!entry || entry->Num <= 0)
            continue;
        // Finished units come back as the item itself, the others as ingredients: 2 finished units
        // give 2 items, while 2 pending units of a recipe that takes 3 of something give 6 of
        // that.
        if (IsFinished(*entry)) {
            items.emplace_back(entry->ItemId, entry->Num);
            continue;
        }
        for (Item& item : CraftRefund(entry->ItemId, entry->Num))
            items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<Item>> MBuildingState::GetCreateCraftRequire(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    DataItemCraft* craft = tables ? tables->GetDataItemCraftFromItemId(nItemId) : nullptr;
    // No value means there is no recipe, which differs from the empty list of a recipe without
    // ingredients.
    if (craft == nullptr)
        return std::nullopt;
    std::vector<Item> items;
    const std::pair<int32_t, int32_t> pairs[] = {
        {craft->Compose0ItemId, craft->Compose0ItemNum},
        {craft->Compose1ItemId, craft->Compose1ItemNum},
        {craft->Compose2ItemId, craft->Compose2ItemNum},
        {craft->Compose3ItemId, craft->Compose3ItemNum},
    };
    for (const auto& [id, num] : pairs) {
        if (id > 0)
            items.emplace_back(id, num);
    }
    return items;
}

// The result is the address of a vector element, valid only until the queue is next changed.
std::shared_ptr<ItemSlotCreating>* MBuildingState::FindEntry(const ItemSlotCreating* rEntry) {
    if (rEntry == nullptr)
        return nullptr;
    for (auto& entry : CreatingCraftItems) {
        if (entry.get() == rEntry)
            return &entry;
    }
    return nullptr;
}

void MBuildingState::OnCraftChanged() {
    if (MBuilding* building = MBuilding::Instance())
        building->SetDirty();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastCreatingCraftChange();
}

std::vector<Item> MBuildingState::CraftRefund(int32_t nItemId, int32_t nNum) {
    std::vector<Item> items;
    const std::optional<std::vector<Item>> require = GetCreateCraftRequire(nItemId);
    if (!require || nNum <= 0)
        return items;
    for (const Item& ingredient : *require) {
        // Multiplied in 64 bits and then capped, because the product can exceed an int32_t: 3
        // times 1,000,000,000 would overflow, but here gives 2,147,483,647.
        const int64_t count = static_cast<int64_t>(ingredient.Count) * nNum;
        if (count > 0)
            items.emplace_back(ingredient.Id,
                               static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
    }
    return items;
}

}  // namespace Game::Tidewend
