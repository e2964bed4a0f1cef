/*
 * Describes hits, stat records, affixes, affix rows and buffs to the engine's reflection by name.
 * RegisterStatsTypes is the entry point: it registers the enums before the classes that use them
 * and base classes before derived ones, and calls RegisterAffixes once FXBehavior is in place. The
 * text names are written separately from the C++ names, so renaming a member leaves its registered
 * name unchanged until the string is edited too. A field without an entry here is not described to
 * reflection, even if the C++ code uses it.
 */
#include "game/stats/StatsRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/stats/Buff.h"
#include "game/stats/DataFX.h"
#include "game/stats/EFXTarget.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/FXCharAtk.h"
#include "game/stats/FXCharAttackSpeed.h"
#include "game/stats/FXCharCrit.h"
#include "game/stats/FXCharCritDamage.h"
#include "game/stats/FXCharDef.h"
#include "game/stats/FXCharDodge.h"
#include "game/stats/FXCharHP.h"
#include "game/stats/FXCharImmunity.h"
#include "game/stats/FXCharLucky.h"
#include "game/stats/FXCharMoveSpeed.h"
#include "game/stats/FXCharPackSize.h"
#include "game/stats/FXCharRecoveryHealth.h"
#include "game/stats/FXCharSuckblood.h"
#include "game/stats/FXFieldModifyFloatRate.h"
#include "game/stats/FXFieldModifyInt.h"
#include "game/stats/Hurt.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/PropertiesCharacter.h"
#include "game/stats/PropertiesMonster.h"
#include "game/stats/PropertiesPlayer.h"

namespace Game::Tidewend {

namespace {

// The affix kinds that affix rows name. Each speed and stat class sets its own field,
// because an affix made from a row gets only its Id and V1.
void RegisterAffixes() {
    // The two general kinds come first because the kinds below name one of them as Base. FieldName
    // is registered on these two only; the derived kinds inherit the member and don't repeat it.
    tw::Class<FXFieldModifyInt>("Game.Tidewend.FXFieldModifyInt")
        .Base<FXBehavior>()
        .Ctor<>()
        .Field("FieldName", &FXFieldModifyInt::FieldName);
    tw::Class<FXFieldModifyFloatRate>("Game.Tidewend.FXFieldModifyFloatRate")
        .Base<FXBehavior>()
        .Ctor<>()
        .Field("FieldName", &FXFieldModifyFloatRate::FieldName);
    // The derived kinds add no fields here, just a class name of their own and a constructor, so
    // that each can be told apart and made by name.
    tw::Class<FXCharMoveSpeed>("Game.Tidewend.FXCharMoveSpeed")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();
    tw::Class<FXCharAttackSpeed>("Game.Tidewend.FXCharAttackSpeed")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();
    // Base has to match the C++ base class. The kinds built on FXFieldModifyInt stand for stats
    // the records hold as int32_t, such as Atk or PackSize.
    tw::Class<FXCharAtk>("Game.Tidewend.FXCharAtk").Base<FXFieldModifyInt>().Ctor<>();
    tw::Class<FXCharDef>("Game.Tidewend.FXCharDef").Base<FXFieldModifyInt>().Ctor<>();
    tw::Class<FXCharHP>("Game.Tidewend.FXCharHP").Base<FXFieldModifyInt>().Ctor<>();
    tw::Class<FXCharLucky>("Game.Tidewend.FXCharLucky").Base<FXFieldModifyInt>().Ctor<>();
    tw::Class<FXCharPackSize>("Game.Tidewend.FXCharPackSize").Base<FXFieldModifyInt>().Ctor<>();
    // From here on the kinds use the float variant again, in line with records that hold rates
    // such as CritRate and DodgeRate as float.
    tw::Class<FXCharCrit>("Game.Tidewend.FXCharCrit").Base<FXFieldModifyFloatRate>().Ctor<>();
    tw::Class<FXCharCritDamage>("Game.Tidewend.FXCharCritDamage")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();
    tw::Class<FXCharSuckblood>("Game.Tidewend.FXCharSuckblood")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();
    tw::Class<FXCharDodge>("Game.Tidewend.FXCharDodge").Base<FXFieldModifyFloatRate>().Ctor<>();
    tw::Class<FXCharImmunity>("Game.Tidewend.FXCharImmunity")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();
    tw::Class<FXCharRecoveryHealth>("Game.Tidewend.FXCharRecoveryHealth")
        .Base<FXFieldModifyFloatRate>()
        .Ctor<>();

    // Registered with its two fields and neither Base nor Ctor, so it does not count as an affix
    // kind although it sits in this function.
    tw::Class<Buff>("Game.Tidewend.Buff")
        .Field("TDelay", &Buff::TDelay)
        .Field("TLength", &Buff::TLength);
}

}  // namespace

void RegisterStatsTypes() {
    // Comes before Hurt, whose Type field uses this enum. The spelling Crite is the same in the
    // string and the enumerator.
    tw::Enum<EHurtType>("Game.Tidewend.EHurtType")
        .Value("Normal", EHurtType::Normal)
        .Value("Dodge", EHurtType::Dodge)
        .Value("Crite", EHurtType::Crite);
    tw::Class<Hurt>("Game.Tidewend.Hurt")
        .Field("Value", &Hurt::Value)
        .Field("Suckblood", &Hurt::Suckblood)
        .Field("Type", &Hurt::Type);

    // Base of the affixes and element type of FXList, so it precedes both PropertiesCharacter and
    // RegisterAffixes. Id and V1 are registered once here for the affix kinds that derive from it.
    tw::Class<FXBehavior>("Game.Tidewend.FXBehavior")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("Id", &FXBehavior::Id)
        .Field("V1", &FXBehavior::V1);

    // Root of the record chain: PropertiesCharacter builds on it, and PropertiesPlayer and
    // PropertiesMonster branch from there. Each level registers just the fields it declares
    // itself, so a field moved to another class has to move here as well.
    tw::Class<PropertiesBase>("Game.Tidewend.PropertiesBase")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("DodgeRate", &PropertiesBase::DodgeRate)
        .Field("CritRate", &PropertiesBase::CritRate)
        .Field("CritDamageRate", &PropertiesBase::CritDamageRate)
        .Field("Atk", &PropertiesBase::Atk)
        .Field("Def", &PropertiesBase::Def)
        .Field("HP", &PropertiesBase::HP)
        .Field("SuckbloodRate", &PropertiesBase::SuckbloodRate)
        .Field("ImmunityRate", &PropertiesBase::ImmunityRate);
    // FXList is the one field with explicit flags: its entries are FXBehavior pointers to objects
    // of derived kinds, so the declared element type alone does not tell the class of an entry.
    tw::Class<PropertiesCharacter>("Game.Tidewend.PropertiesCharacter")
        .Base<PropertiesBase>()
        .Ctor<>()
        .Field("AttackSpeedRate", &PropertiesCharacter::AttackSpeedRate)
        .Field("MoveSpeedRate", &PropertiesCharacter::MoveSpeedRate)
        .Field("FXList", &PropertiesCharacter::FXList, tw::kPublic | tw::kPolymorphic);
    // A new player stat needs a line here in addition to its handling in Zero, Default, CloneTo
    // and AddTo.
    tw::Class<PropertiesPlayer>("Game.Tidewend.PropertiesPlayer")
        .Base<PropertiesCharacter>()
        .Ctor<>()
        .Field("PackSize", &PropertiesPlayer::PackSize)
        .Field("StorageSize", &PropertiesPlayer::StorageSize)
        .Field("AvgLv", &PropertiesPlayer::AvgLv)
        .Field("RecoveryHealthInterval", &PropertiesPlayer::RecoveryHealthInterval)
        .Field("RecoveryHealthRate", &PropertiesPlayer::RecoveryHealthRate)
        .Field("Lucky", &PropertiesPlayer::Lucky)
        .Field("Weight", &PropertiesPlayer::Weight)
        .Field("Shoujiwang", &PropertiesPlayer::Shoujiwang);
    // Adds no field, but its own name keeps a monster record distinct from a plain character
    // record.
    tw::Class<PropertiesMonster>("Game.Tidewend.PropertiesMonster")
        .Base<PropertiesCharacter>()
        .Ctor<>();

    // The affix rows: the data folder's tables hold them.
    tw::Enum<EFXTarget>("Game.Tidewend.EFXTarget")
        .Value("Toukui", EFXTarget::Toukui)
        .Value("Hujia", EFXTarget::Hujia)
        .Value("Hutui", EFXTarget::Hutui)
        .Value("Xiezi", EFXTarget::Xiezi)
        .Value("Hujian", EFXTarget::Hujian)
        .Value("Shoutao", EFXTarget::Shoutao)
        .Value("Yaodai", EFXTarget::Yaodai)
        .Value("Hubi", EFXTarget::Hubi)
        .Value("Jiezhi", EFXTarget::Jiezhi)
        .Value("Xianglian", EFXTarget::Xianglian)
        .Value("Zhuangbei", EFXTarget::Zhuangbei)
        .Value("Wuqi", EFXTarget::Wuqi)
        .Value("Monster", EFXTarget::Monster)
        .Value("None", EFXTarget::None)
        .Value("All", EFXTarget::All);
    // Fields only, as with Hurt, without Base or Ctor. A row holds the pair V1Min and V1Max,
    // whereas a finished affix carries the single V1 registered on FXBehavior.
    tw::Class<DataFX>("Game.Tidewend.DataFX")
        .Field("Id", &DataFX::Id)
        .Field("RequireLv", &DataFX::RequireLv)
        .Field("Name", &DataFX::Name)
        .Field("DescFormat", &DataFX::DescFormat)
        .Field("Icon", &DataFX::Icon)
        .Field("BehaviorClass", &DataFX::BehaviorClass)
        .Field("V1Min", &DataFX::V1Min)
        .Field("V1Max", &DataFX::V1Max)
        .Field("Target", &DataFX::Target)
        .Field("Probability", &DataFX::Probability);

    // Kept after FXBehavior, which both general affix kinds name as their Base.
    RegisterAffixes();
}

}  // namespace Game::Tidewend
