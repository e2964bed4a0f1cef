/*
 * Tests affixes, which add their strength V1 to a field of a properties record, and the way from a
 * row of the affix table to an affix object and its text. AffixTest calls RefreshProperties
 * directly and looks at the changed field or the logged error. AffixRowTest fills the table of a
 * test world, has ItemDropGenerator make affixes from its rows, and reads names and descriptions
 * back through Id. In both fixtures the log capture shows whether a bad class or field was
 * reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/stats/FXBehaviorExtension.h"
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
#include "game/stats/PropertiesMonster.h"
#include "game/stats/PropertiesPlayer.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using tw::LogCapture;
using tw::LogLevel;

class AffixTest : public ::testing::Test {
  protected:
    void SetUp() override { world.Start(); }
    LogCapture capture;
    Testing::ItemTestWorld world;
};

TEST_F(AffixTest, EveryStatAffixChangesItsOwnPlayerField) {
    struct Case {
        const char* className;
        int32_t v1;
        std::function<float(const PropertiesPlayer&)> read;
        float expected;  // from a record reset with Default()
    };
    // Integer stats grow by V1 itself, rates by V1 / 100. Some rates do not start at 0: critical
    // damage starts at 2.0, so 50 gives 2.0 + 0.5 = 2.5, and dodge starts at 0.01, so 4 gives
    // 0.05.
    const std::vector<Case> cases = {
        {"Game.Tidewend.FXCharAtk", 12, [](auto& p) { return float(p.Atk); }, 12.0f},
        {"Game.Tidewend.FXCharDef", 5, [](auto& p) { return float(p.Def); }, 5.0f},
        {"Game.Tidewend.FXCharHP", 40, [](auto& p) { return float(p.HP); }, 40.0f},
        {"Game.Tidewend.FXCharLucky", 3, [](auto& p) { return float(p.Lucky); }, 3.0f},
        {"Game.Tidewend.FXCharPackSize", 4, [](auto& p) { return float(p.PackSize); }, 4.0f},
        {"Game.Tidewend.FXCharCrit", 15, [](auto& p) { return p.CritRate; }, 0.15f},
        {"Game.Tidewend.FXCharCritDamage", 50, [](auto& p) { return p.CritDamageRate; }, 2.5f},
        {"Game.Tidewend.FXCharSuckblood", 8, [](auto& p) { return p.SuckbloodRate; }, 0.08f},
        {"Game.Tidewend.FXCharDodge", 4, [](auto& p) { return p.DodgeRate; }, 0.01f + 0.04f},
        {"Game.Tidewend.FXCharImmunity", 10, [](auto& p) { return p.ImmunityRate; }, 0.1f},
        {"Game.Tidewend.FXCharRecoveryHealth", 5, [](auto& p) { return p.RecoveryHealthRate; },
         0.1f + 0.05f},
        {"Game.Tidewend.FXCharMoveSpeed", 15, [](auto& p) { return p.MoveSpeedRate; }, 0.15f},
        {"Game.Tidewend.FXCharAttackSpeed", 20, [](auto& p) { return p.AttackSpeedRate; }, 0.2f},
    };
    for (const Case& c : cases) {
        // Made through the registry by full name, as table rows name their classes, so a class
        // that is not registered fails here as well.
        const tw::TypeInfo* type = tw::TypeRegistry::Get().FindByFullName(c.className);
        ASSERT_NE(type, nullptr) << c.className;
        std::shared_ptr<FXBehavior> fx(dynamic_cast<FXBehavior*>(type->New()));
        ASSERT_NE(fx, nullptr) << c.className;
        fx->V1 = c.v1;
        PropertiesPlayer player;
        // The expected sums start from these defaults. The change is applied on top of `player`,
        // while `base` stays as constructed.
        player.Default();
        PropertiesPlayer base;
        fx->RefreshProperties(player, base);
        EXPECT_FLOAT_EQ(c.read(player), c.expected) << c.className;
        // The capture is not cleared between cases, so one logged error also fails this check for
        // the cases after it.
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << c.className;
    }
}

TEST_F(AffixTest, AttackSpeedOfTwentyGivesAFinishedFactorOfOnePointTwo) {
    FXCharAttackSpeed fx;
    fx.V1 = 20;
    PropertiesPlayer player;
    player.Default();
    PropertiesPlayer base;
    fx.RefreshProperties(player, base);
    EXPECT_FLOAT_EQ(player.AttackSpeedRate, 0.2f);
    // The field stores only the bonus; the finished factor adds it to 1, so 1 + 0.2 = 1.2.
    EXPECT_FLOAT_EQ(player.FinishAttackSpeedRate(), 1.2f);
}

TEST_F(AffixTest, AMissingOrMistypedFieldIsReportedAndChangesNothing) {
    struct Case {
        std::shared_ptr<FXBehavior> fx;
        const char* error;
    };
    // The general affix classes take any field name, which lets a case point at a field that is
    // missing or of the wrong type.
    auto intNamed = [](const char* name) {
        auto fx = std::make_shared<FXFieldModifyInt>();
        fx->FieldName = name;
        fx->V1 = 3;
        return std::shared_ptr<FXBehavior>(fx);
    };
    auto floatNamed = [](const char* name) {
        auto fx = std::make_shared<FXFieldModifyFloatRate>();
        fx->FieldName = name;
        fx->V1 = 3;
        return std::shared_ptr<FXBehavior>(fx);
    };
    // The messages say that the class has no such variable, that the field is not an integer, or
    // that it is not a floating-point number. An empty name is reported as a missing variable,
    // with nothing where the name would stand.
    const std::vector<Case> cases = {
        {intNamed("Nope"), "FXFieldModifyInt 无法找到Game.Tidewend.PropertiesPlayer类的Nope变量"},
        {intNamed("Weight"), "FXFieldModifyInt Game.Tidewend.PropertiesPlayer.Weight 不是整形"},
        {intNamed("FXList"), "FXFieldModifyInt Game.Tidewend.PropertiesPlayer.FXList 不是整形"},
        {floatNamed("Atk"), "FXFieldModifyFloatRate Game.Tidewend.PropertiesPlayer.Atk 不是浮点数"},
        {floatNamed(""), "FXFieldModifyFloatRate 无法找到Game.Tidewend.PropertiesPlayer类的变量"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        PropertiesPlayer player;
        player.Default();
        PropertiesPlayer base;
        c.fx->RefreshProperties(player, base);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error)) << c.error;
        // A second default record is the reference for the two number fields that the cases aim
        // at.
        PropertiesPlayer untouched;
        untouched.Default();
        EXPECT_EQ(player.Atk, untouched.Atk);
        EXPECT_EQ(player.Weight, untouched.Weight);
    }

    // A monster record has no pocket slots; the class in the error is the affix's own.
    capture.Clear();
    FXCharPackSize pack;
    pack.V1 = 2;
    PropertiesMonster monster;
    PropertiesPlayer base;
    pack.RefreshProperties(monster, base);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "FXCharPackSize 无法找到Game.Tidewend.PropertiesMonster类的PackSize变量"));
}

TEST_F(AffixTest, CloneKeepsClassFieldNameIdAndStrength) {
    FXCharMoveSpeed fx;
    fx.Id = 9;
    fx.V1 = 15;
    std::shared_ptr<FXBehavior> copy = fx.Clone();
    auto* speed = dynamic_cast<FXCharMoveSpeed*>(copy.get());
    ASSERT_NE(speed, nullptr);
    // The copy gets this name from its own class, not from the original. That is why the general
    // affix below, whose name was set by hand, comes out with an empty one and has to be given it
    // again.
    EXPECT_EQ(speed->FieldName, "MoveSpeedRate");
    EXPECT_EQ(speed->Id, 9);
    EXPECT_EQ(speed->V1, 15);

    // CloneTo copies Id and V1 only.
    FXFieldModifyInt custom;
    custom.FieldName = "Atk";
    custom.Id = 1;
    custom.V1 = 2;
    std::shared_ptr<FXBehavior> plain = custom.Clone();
    EXPECT_EQ(static_cast<FXFieldModifyInt*>(plain.get())->FieldName, "");
    EXPECT_EQ(plain->V1, 2);
}

TEST_F(AffixTest, AnUnregisteredClassCannotBeClonedAndIsReported) {
    // A class local to the test that is never registered, so Clone() cannot make another object of
    // it. It returns null and logs once; it does not fall back to a plain FXBehavior.
    class Stray : public FXBehavior {};
    Stray stray;
    EXPECT_EQ(stray.Clone(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

class AffixRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last two arguments are the bounds of V1. Row 2 has equal bounds, row 3 names a class
        // that is no affix, and row 4 names the affix base class.
        world.AddFXRow(1, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk", 3, 8);
        world.AddFXRow(2, "迅捷", "移速+{0}%", "Game.Tidewend.FXCharMoveSpeed", 5, 5);
        world.AddFXRow(3, "坏", "", "Game.Tidewend.PropertiesPlayer", 1, 2);
        world.AddFXRow(4, "抽象", "", "Game.Tidewend.FXBehavior", 1, 2);
        world.Start();
    }
    LogCapture capture;
    Testing::ItemTestWorld world;
};

TEST_F(AffixRowTest, RowsMakeAffixesOfTheirClassOnlyAmongAffixClasses) {
    tw::ScriptedRandom random;
    // The scripted value is the offset from the lower bound: row 1 runs from 3 to 8, so V1 becomes
    // 3 + 4 = 7.
    random.PushUInt(4);
    std::shared_ptr<FXBehavior> sharp =
        ItemDropGenerator::CreateFX(world.Data().GetDataFXFromId(1));
    ASSERT_NE(dynamic_cast<FXCharAtk*>(sharp.get()), nullptr);
    EXPECT_EQ(sharp->Id, 1);
    EXPECT_EQ(sharp->V1, 7);
    std::shared_ptr<FXBehavior> swift =
        ItemDropGenerator::CreateFX(world.Data().GetDataFXFromId(2));
    ASSERT_NE(dynamic_cast<FXCharMoveSpeed*>(swift.get()), nullptr);
    EXPECT_EQ(swift->V1, 5) << "equal bounds give V1Min";

    // A refused row yields null, so callers have to check the result. The bracketed end of the
    // message names the table, the row id and the column at fault.
    EXPECT_EQ(ItemDropGenerator::CreateFX(world.Data().GetDataFXFromId(3)), nullptr);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Class \"Game.Tidewend.PropertiesPlayer\" is not a Game.Tidewend.FXBehavior "
        "(词缀表 FX(3).BehaviorClass)"));
    // The base itself is a registered affix class and may be named.
    EXPECT_NE(ItemDropGenerator::CreateFX(world.Data().GetDataFXFromId(4)), nullptr);
}

TEST_F(AffixRowTest, DataIsTheRowOfIdAndFormatTextFillsItsDescription) {
    FXCharAtk fx;
    fx.Id = 1;
    ASSERT_NE(fx.Data(), nullptr);
    EXPECT_EQ(fx.GetData()->Name, "锋利");
    // The placeholder takes the argument of the call, not the affix's own V1, which is not set
    // here.
    EXPECT_EQ(fx.FormatText(9), "攻击+9");
    fx.Id = 2;
    EXPECT_EQ(fx.Data()->Name, "迅捷") << "a changed id looks the row up again";
    fx.Id = 99;
    // An id without a row gives null, and FormatText then returns an empty text.
    EXPECT_EQ(fx.Data(), nullptr);
    EXPECT_EQ(fx.FormatText(9), "");
}

TEST_F(AffixRowTest, InfoLinesMergeEqualIdsWithoutChangingTheList) {
    auto make = [](int32_t id, int32_t v1) {
        auto fx = std::make_shared<FXCharAtk>();
        fx->Id = id;
        fx->V1 = v1;
        return std::shared_ptr<FXBehavior>(fx);
    };
    // The two affixes with id 1 merge into 3 + 4 = 7, on the line of the first. The null is
    // skipped, and id 99, which has no row, still gives a line with just the separator. All are
    // FXCharAtk, yet id 2 prints the move speed text, because name and description come from the
    // row and not from the class.
    FXBehaviorList list = {make(1, 3), make(2, 10), make(1, 4), nullptr, make(99, 1)};
    std::vector<std::string> lines;
    FXBehaviorExtension::AddToInfoTextList(list, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"锋利：攻击+7", "迅捷：移速+10%", "："}));
    // The list shares its affixes with whoever else holds them, so the sum must not be stored in
    // the first one: V1 would grow from 3 to 7, and again each time the text is built.
    EXPECT_EQ(list[0]->V1, 3);
    EXPECT_EQ(list[2]->V1, 4);
}

}  // namespace
}  // namespace Game::Tidewend
