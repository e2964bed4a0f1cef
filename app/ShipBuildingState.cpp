/*
 * Describes the ship's saved building pieces for the state dump. Collect walks BuildingStateList
 * once and fills three arrays side by side: one row for each piece, one for each piece with a
 * crafting queue, and one for each collecting net. Queue and net rows point back to their piece by
 * its index in that list, and the helpers above Collect turn cells, queues and catches into JSON.
 */
#include "app/ShipBuildingState.h"

#include <string>

#include "engine/app/StateDump.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/objects/PickablePrefab.h"

namespace Game::Tidewend {

namespace {

tw::JsonValue CellValue(const Vector3Int& rCell) {
    tw::JsonValue cell = tw::JsonValue::MakeArray();
    for (int32_t v : {rCell.x, rCell.y, rCell.z})
        cell.Push(tw::JsonValue::MakeInt(v));
    return cell;
}

tw::JsonValue QueueValue(const MBuildingState& rState) {
    tw::JsonValue entries = tw::JsonValue::MakeArray();
    // Finished and waiting entries are not told apart here; the State number and the Progress
    // value carry that.
    for (const auto& entry : rState.CreatingCraftItems) {
        if (!entry)
            continue;
        tw::JsonValue row = tw::JsonValue::MakeObject();
        row.Add("ItemId", tw::JsonValue::MakeInt(entry->ItemId));
        row.Add("Num", tw::JsonValue::MakeInt(entry->Num));
        row.Add("State", tw::JsonValue::MakeInt(static_cast<int32_t>(entry->State)));
        row.Add("Progress", tw::JsonValue::MakeFloat(entry->Progress()));
        entries.Push(std::move(row));
    }
    return entries;
}

// The first item id of each caught object, in catch order.
tw::JsonValue CatchValue(const BuildingShoujiwang& rNet) {
    tw::JsonValue items = tw::JsonValue::MakeArray();
    for (const auto& entry : rNet.ObjectList()) {
        auto* pickable = dynamic_cast<PickablePrefab*>(entry.Get());
        // A null entry or an object of another type fails the cast and is left out, so the array
        // can be shorter than ObjectList.
        if (pickable == nullptr)
            continue;
        const std::vector<Item>& list = pickable->GetItemList();
        // A pickable without items still takes its place in the order, as id 0.
        items.Push(tw::JsonValue::MakeInt(list.empty() ? 0 : list.front().Id));
    }
    return items;
}

}  // namespace

tw::JsonValue ShipBuildingState::Collect() {
    // The module as it is: a dump never makes one.
    const MBuilding* building = MBuilding::GInstance.Get();
    if (building == nullptr)
        return {};
    tw::JsonValue pieces = tw::JsonValue::MakeArray();
    tw::JsonValue queues = tw::JsonValue::MakeArray();
    tw::JsonValue nets = tw::JsonValue::MakeArray();
    const auto& states = building->BuildingStateList;
    for (size_t i = 0; i < states.size(); ++i) {
        const MBuildingState* state = states[i].get();
        if (state == nullptr)
            continue;
        // The index counts null entries too: in a list of piece, null, piece, the last one has
        // index 2 although it is the second row of "pieces". Renumbering it would break the match
        // with the "storage" section, which counts the same way.
        const int index = static_cast<int>(i);
        tw::JsonValue piece = tw::JsonValue::MakeObject();
        piece.Add("item", tw::JsonValue::MakeInt(state->BuildingItemId));
        piece.Add("cell", CellValue(BuildingManager::PositionToGPosition(state->Position)));
        piece.Add("rotation", tw::JsonValue::MakeInt(static_cast<int32_t>(state->Rotation)));
        pieces.Push(std::move(piece));
        // Pieces with nothing queued get no row, so an empty "queues" array means that no crafting
        // is pending anywhere.
        if (!state->CreatingCraftItems.empty()) {
            tw::JsonValue queue = tw::JsonValue::MakeObject();
            queue.Add("piece", tw::JsonValue::MakeInt(index));
            queue.Add("entries", QueueValue(*state));
            queues.Push(std::move(queue));
        }
        // The live object decides whether a piece is a net, not its item id. A saved piece whose
        // object is absent gives a null pointer here and so has no net row.
        if (const auto* net =
                dynamic_cast<const BuildingShoujiwang*>(state->BuildingObject.Get())) {
            tw::JsonValue row = tw::JsonValue::MakeObject();
            row.Add("piece", tw::JsonValue::MakeInt(index));
            row.Add("caught", tw::JsonValue::MakeInt(net->CaughtCount()));
            row.Add("items", CatchValue(*net));
            nets.Push(std::move(row));
        }
    }
    tw::JsonValue section = tw::JsonValue::MakeObject();
    section.Add("pieces", std::move(pieces));
    const GameBuildingManager* manager = building->BuildingManager.Get();
    // The manager is looked up apart from the pieces; without one the key stays and reads 0.
    section.Add("tracks",
                tw::JsonValue::MakeInt(
                    manager != nullptr ? static_cast<int>(manager->BuildingTrackList.size()) : 0));
    section.Add("queues", std::move(queues));
    section.Add("nets", std::move(nets));
    return section;
}

void ShipBuildingState::Register() {
    tw::StateDump::Register(kSection, &ShipBuildingState::Collect);
}

}  // namespace Game::Tidewend
