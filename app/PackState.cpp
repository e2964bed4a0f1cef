/*
 * Writes the player's three slot lists, the held slot and the weight as JSON. Collect reads the
 * player module and uses SlotListValue for each list and HeldValue for the held slot. The held
 * slot is described by its place in those lists, so its index can be looked up in the arrays of
 * the same dump.
 */
#include "app/PackState.h"

#include <string>

#include "engine/app/StateDump.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

// Where the held slot sits, by list name and index; null when nothing is held or the
// slot is in none of the lists.
tw::JsonValue HeldValue(const MPlayer& rPlayer) {
    const ItemSlot* held = rPlayer.HoldSlot.get();
    if (held == nullptr)
        return {};
    const std::pair<const char*, const ItemSlotList*> lists[] = {
        {"quick", &rPlayer.QuickSlotList},
        {"pocket", &rPlayer.PocketSlotList},
        {"equip", &rPlayer.EquipSlotList},
    };
    for (const auto& [name, list] : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            // Compares the slot objects, not their items, so two slots with the same item are told
            // apart. Lists are tried in the order above and the first match wins: if the held slot
            // is the third of the pocket list, the result is list "pocket", index 2. A null slot
            // never matches, as held is not null here.
            if ((*list)[i].get() != held)
                continue;
            tw::JsonValue value = tw::JsonValue::MakeObject();
            value.Add("list", tw::JsonValue::MakeString(name));
            value.Add("index", tw::JsonValue::MakeInt(static_cast<int64_t>(i)));
            value.Add("item", tw::JsonValue::MakeInt(held->ItemId));
            return value;
        }
    }
    return {};
}

}  // namespace

tw::JsonValue PackState::SlotListValue(const ItemSlotList& rList) {
    tw::JsonValue slots = tw::JsonValue::MakeArray();
    for (const auto& slot : rList) {
        tw::JsonValue value = tw::JsonValue::MakeObject();
        // Missing and empty slots still get an entry, with item and count 0, so positions in the
        // array stay equal to slot indices.
        const bool filled = slot && !slot->IsEmpty();
        value.Add("item", tw::JsonValue::MakeInt(filled ? slot->ItemId : 0));
        value.Add("count", tw::JsonValue::MakeInt(filled ? slot->Count : 0));
        slots.Push(std::move(value));
    }
    return slots;
}

tw::JsonValue PackState::Collect() {
    // The module as it is: a dump never makes one.
    const MPlayer* player = MPlayer::GInstance.Get();
    if (player == nullptr)
        return {};
    tw::JsonValue section = tw::JsonValue::MakeObject();
    section.Add("quick", SlotListValue(player->QuickSlotList));
    section.Add("pocket", SlotListValue(player->PocketSlotList));
    section.Add("equip", SlotListValue(player->EquipSlotList));
    section.Add("held", HeldValue(*player));
    section.Add("weight", tw::JsonValue::MakeFloat(player->Weight));
    return section;
}

void PackState::Register() {
    tw::StateDump::Register(kSection, &PackState::Collect);
}

}  // namespace Game::Tidewend
