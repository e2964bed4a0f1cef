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
};

}  // namespace Game::Tidewend
