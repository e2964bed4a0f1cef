#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/items/Item.h"
#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {

class DataFX;
class DataItem;

// The equipment and material drops of monsters. The drop lists come from the item table
// when it is made; its saved form is an empty record.
class ItemDropGenerator {
  public:
    ItemDropGenerator();

    const std::vector<DataItem*>& MstEquipList() const { return mMstEquipList; }
    const std::vector<DataItem*>& MstMaterialList() const { return mMstMaterialList; }

    // Counts from the settings' DropMonster.
    std::vector<Item> DoMonsterGenerator();
    // nEquipCount weighted equipment picks, then nMaterialCount weighted material picks
    // with a count in [1, StackMax / 4); entries are not merged.
    std::vector<Item> DoGenerator(int32_t nEquipCount, int32_t nMaterialCount,
                                  const std::vector<DataItem*>& rEquipList,
                                  const std::vector<DataItem*>& rMaterialList);
    // One piece of equipment: its fixed affix first, then, for dynamic equipment, a level
    // around the player's average equipment level and drawn affixes.
    Item DoEquipGenerator(int32_t nItemId);

    // An affix of the class the row names with a strength drawn in [V1Min, V1Max); null
    // without a row or for a class that resolves to nothing.
    static std::shared_ptr<FXBehavior> CreateFX(const DataFX* rFX);
    // Up to nCount different affixes for level nLv and the target mask, appended to
    // rFXList; a pick that yields no row still counts.
    static void CreateFXList(int32_t nLv, int32_t nMask, int32_t nCount, FXBehaviorList& rFXList);

  private:
    std::vector<DataItem*> mMstEquipList;
    std::vector<DataItem*> mMstMaterialList;
};

}  // namespace Game::Tidewend
