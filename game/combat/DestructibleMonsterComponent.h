#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/combat/DestructibleCharacterComponent.h"
#include "game/data/DataMonster.h"
#include "game/stats/FXBehaviorExtension.h"
#include "game/stats/PropertiesMonster.h"

namespace Game::Tidewend {

// An island monster's or the shark's destructible; its stats come from its monster row and
// level.
class DestructibleMonsterComponent : public DestructibleCharacterComponent {
  public:
    std::shared_ptr<PropertiesMonster> Properties = std::make_shared<PropertiesMonster>();
    // The monster's row, or none before its stats are generated.
    DataMonster* Data = nullptr;
    int32_t Lv = 0;

    PropertiesBase* FinishProperties() override { return Properties.get(); }
    PropertiesCharacter* FinishCharProperties() override { return Properties.get(); }
    // The row's name with the names of its first affixes in front.
    std::string Name() const override {
        return FXBehaviorExtension::GenNameFromFX(&Properties->FXList,
                                                  Data != nullptr ? Data->Name : std::string());
    }

    // Atk, HP and Def of the row scaled by nLv / 100, affixes for the level when allowed,
    // then full health. The affixes of an earlier life are dropped first, so that a pooled
    // monster generated again does not gather them.
    void DoGenerator(DataMonster* rDataMonster, int32_t nLv, bool bAllowFX);
    // The row of that id; nothing when there is none.
    void DoGenerator(int32_t nMonsterId, int32_t nLv, bool bAllowFX);
};

}  // namespace Game::Tidewend
