/*
 * Finds the dropped items in the scene afresh at each call and turns each into a position and a
 * list of item and count pairs; nothing is kept between dumps.
 */
#include "app/DropState.h"

#include "engine/app/StateDump.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/objects/ItemPrefab.h"

namespace Game::Tidewend {

tw::JsonValue DropState::Collect() {
    tw::JsonValue drops = tw::JsonValue::MakeArray();
    for (const ItemPrefab* drop : tw::SceneManager::FindObjectsOfType<ItemPrefab>()) {
        tw::JsonValue items = tw::JsonValue::MakeArray();
        for (const Item& item : drop->ItemList) {
            tw::JsonValue entry = tw::JsonValue::MakeObject();
            entry.Add("item", tw::JsonValue::MakeInt(item.Id));
            entry.Add("count", tw::JsonValue::MakeInt(item.Count));
            items.Push(std::move(entry));
        }
        // A second entry, for the drop itself; the one above lives only inside the inner loop. A
        // drop with an empty ItemList is still listed, with an empty items array.
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("position", tw::StateDump::VectorValue(drop->GetTransform()->GetPosition()));
        entry.Add("items", std::move(items));
        drops.Push(std::move(entry));
    }
    return drops;
}

void DropState::Register() {
    tw::StateDump::Register(kSection, &DropState::Collect);
}

}  // namespace Game::Tidewend
