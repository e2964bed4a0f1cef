/*
 * Copies, sums, resets and lists character records, and passes hits through their affixes. Most
 * overrides run the PropertiesBase step first and then handle the two speed rates and FXList.
 * Copying and adding both go through AppendClones, so the target gets affix objects of its own.
 * Attack and Hit call no base version: they walk FXList in order and hand every affix the same
 * Hurt, so a later affix sees what an earlier one changed.
 */
#include "game/stats/PropertiesCharacter.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/stats/FXBehaviorExtension.h"

namespace Game::Tidewend {

namespace {

// Keeps the order but not the gaps: null entries and failed clones are dropped, so the target can
// gain fewer entries than the source has. A record with two affixes added to itself ends with
// four.
void AppendClones(const FXBehaviorList& rSource, FXBehaviorList& rTarget) {
    // Count first: the target may be the source itself.
    const size_t count = rSource.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<FXBehavior> fx = rSource[i];
        if (!fx)
            continue;
        if (auto copy = fx->Clone())
            rTarget.push_back(std::move(copy));
    }
}

// Callers have already handled the base part, so null only means that the character fields are
// left out. Monster and player records both pass the cast, so copying between them logs nothing
// here.
PropertiesCharacter* AsCharacter(PropertiesBase& rTarget, const char* operation) {
    auto* target = dynamic_cast<PropertiesCharacter*>(&rTarget);
    if (!target) {
        tw::Log::Error(
            tw::Format("PropertiesCharacter.{0}：目标不是角色属性，只处理了基础属性", operation));
    }
    return target;
}

}  // namespace

PropertiesCharacter::PropertiesCharacter(const PropertiesCharacter& rOther)
    : PropertiesBase(rOther),
      AttackSpeedRate(rOther.AttackSpeedRate),
      MoveSpeedRate(rOther.MoveSpeedRate) {
    AppendClones(rOther.FXList, FXList);
}

PropertiesCharacter& PropertiesCharacter::operator=(const PropertiesCharacter& rOther) {
    if (this != &rOther) {
        PropertiesBase::operator=(rOther);
        AttackSpeedRate = rOther.AttackSpeedRate;
        MoveSpeedRate = rOther.MoveSpeedRate;
        // The self check above protects this line: otherwise the source would be emptied before it
        // is cloned.
        FXList.clear();
        AppendClones(rOther.FXList, FXList);
    }
    return *this;
}

void PropertiesCharacter::Attack(PropertiesBase& rHit, Hurt& rHurt) {
    // Each entry is held while its hook runs, in case the hook edits the list.
    for (size_t i = 0; i < FXList.size(); ++i) {
        std::shared_ptr<FXBehavior> fx = FXList[i];
        if (fx)
            fx->Attack(*this, rHit, rHurt);
    }
}

void PropertiesCharacter::Hit(PropertiesBase& rHit, Hurt& rHurt) {
    // The size is read again on each pass, so a hook that shortens the list cannot lead to an
    // index past its end.
    for (size_t i = 0; i < FXList.size(); ++i) {
        std::shared_ptr<FXBehavior> fx = FXList[i];
        if (fx)
            fx->Hit(*this, rHit, rHurt);
    }
}

void PropertiesCharacter::Zero() {
    PropertiesBase::Zero();
    AttackSpeedRate = 0.0f;
    MoveSpeedRate = 0.0f;
    FXList.clear();
}

// Same values as Zero at this level: a bonus of 0 becomes a factor of 1 in FinishAttackSpeedRate
// and FinishMoveSpeedRate.
void PropertiesCharacter::Default() {
    PropertiesBase::Default();
    AttackSpeedRate = 0.0f;
    MoveSpeedRate = 0.0f;
    FXList.clear();
}

void PropertiesCharacter::CloneTo(PropertiesBase& rTarget) const {
    PropertiesBase::CloneTo(rTarget);
    PropertiesCharacter* target = AsCharacter(rTarget, "CloneTo");
    // A record copied onto itself must not lose its affixes by emptying its own list.
    if (!target || target == this)
        return;
    target->AttackSpeedRate = AttackSpeedRate;
    target->MoveSpeedRate = MoveSpeedRate;
    target->FXList.clear();
    AppendClones(FXList, target->FXList);
}

void PropertiesCharacter::AddTo(PropertiesBase& rTarget) const {
    PropertiesBase::AddTo(rTarget);
    PropertiesCharacter* target = AsCharacter(rTarget, "AddTo");
    // No self check as in CloneTo: nothing is cleared, so adding a record to itself doubles its
    // rates.
    if (!target)
        return;
    target->AttackSpeedRate += AttackSpeedRate;
    target->MoveSpeedRate += MoveSpeedRate;
    // No merging by id: equal affixes are combined only for display.
    AppendClones(FXList, target->FXList);
}

void PropertiesCharacter::AddToInfoTextList(std::vector<std::string>& rInfoList) const {
    PropertiesBase::AddToInfoTextList(rInfoList);
    // Empty here; PropertiesPlayer overrides it to place its lines without rebuilding the whole
    // list.
    AddToInfoTextListPrevFX(rInfoList);
    FXBehaviorExtension::AddToInfoTextList(FXList, rInfoList);
}

void PropertiesCharacter::AddToInfoTextListPrevFX(std::vector<std::string>&) const {}

}  // namespace Game::Tidewend
