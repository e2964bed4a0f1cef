#pragma once

#include <string>
#include <vector>

#include "game/stats/FXBehavior.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

// A record of something that moves and fights: speed bonuses and its affixes.
class PropertiesCharacter : public PropertiesBase {
  public:
    float AttackSpeedRate = 0.0f;
    float MoveSpeedRate = 0.0f;
    // The record's affixes; empty entries (a class a save no longer knows) are skipped.
    FXBehaviorList FXList;

    PropertiesCharacter() = default;
    // Copies clone the affixes, like CloneTo: two records never share affix objects.
    PropertiesCharacter(const PropertiesCharacter& rOther);
    PropertiesCharacter& operator=(const PropertiesCharacter& rOther);
    PropertiesCharacter(PropertiesCharacter&&) = default;
    PropertiesCharacter& operator=(PropertiesCharacter&&) = default;
    ~PropertiesCharacter() override = default;

    float FinishAttackSpeedRate() const { return AttackSpeedRate + 1.0f; }
    float FinishMoveSpeedRate() const { return MoveSpeedRate + 1.0f; }

    void Attack(PropertiesBase& rHit, Hurt& rHurt) override;
    void Hit(PropertiesBase& rHit, Hurt& rHurt) override;
    void Zero() override;
    void Default() override;
    void CloneTo(PropertiesBase& rTarget) const override;
    void AddTo(PropertiesBase& rTarget) const override;
    void AddToInfoTextList(std::vector<std::string>& rInfoList) const override;
    // Lines shown between the stat lines and the affix lines.
    virtual void AddToInfoTextListPrevFX(std::vector<std::string>& rInfoList) const;
};

}  // namespace Game::Tidewend
