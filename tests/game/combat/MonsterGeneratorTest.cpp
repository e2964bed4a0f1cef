/*
 * Runs DoGenerator on a monster component and checks how a table row turns into live stats at a
 * given level, which affixes join it, and what an unknown id leaves alone. The fixture fills the
 * tables, starts the world and creates the monster, in that order. The tests then call DoGenerator
 * and read back Properties, health, level, name and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/stats/EFXTarget.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

constexpr int32_t kBoar = 2001;
constexpr int32_t kFierce = 1;  // affixes for monsters
constexpr int32_t kTough = 2;
constexpr int32_t kSharp = 3;  // an affix for weapons only

class MonsterGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataMonster boar;
        boar.Id = kBoar;
        boar.Name = "野猪";
        boar.Atk = 25;
        boar.HP = 120;
        boar.Def = 3;
        world.Data().MonsterTable.push_back(boar);
        world.AddFXRow(kFierce, "凶猛", "攻击+{0}", "Game.Tidewend.FXCharAtk", 1, 2,
                       EFXTarget::Monster);
        // Sits between the two monster rows in table order. Were it not filtered out by target,
        // the second pick of 0 in the affix test would take this row instead of kTough.
        world.AddFXRow(kSharp, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk", 1, 2,
                       EFXTarget::Wuqi);
        world.AddFXRow(kTough, "坚硬", "防御+{0}", "Game.Tidewend.FXCharDef", 1, 2,
                       EFXTarget::Monster);
        world.Start();
        // The last two numbers are the range [2, 3) the affix count is drawn from, so a monster
        // with affixes gets exactly two.
        world.Setting().FXNumGen = {FXGenNum{0, 200, 2, 3}};
        monster =
            tw::GameObject::Create("Boar(Clone)")->AddComponent<DestructibleMonsterComponent>();
    }
    // Runs before the fixture's members are destroyed, so the monster goes while the world is
    // still there.
    void TearDown() override { tw::Object::DestroyImmediate(monster->GetGameObject()); }

    std::vector<int32_t> AffixIds() const {
        std::vector<int32_t> ids;
        for (const auto& fx : monster->Properties->FXList)
            ids.push_back(fx->Id);
        return ids;
    }

    // Declared before the world, so it is built first and destroyed last.
    tw::LogCapture capture;
    Testing::ItemTestWorld world;
    DestructibleMonsterComponent* monster = nullptr;
};

struct LevelCase {
    const char* name;
    int32_t lv;
    int32_t atk, hp, def;
};

class MonsterLevelTest : public MonsterGeneratorTest,
                         public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MonsterLevelTest, ScalesTheRowByTheLevelInSinglePrecision) {
    const LevelCase& c = GetParam();
    monster->Properties->CritRate = 0.25f;  // not touched
    monster->DoGenerator(kBoar, c.lv, false);
    EXPECT_EQ(monster->Properties->Atk, c.atk);
    EXPECT_EQ(monster->Properties->HP, c.hp);
    EXPECT_EQ(monster->Properties->Def, c.def);
    EXPECT_EQ(monster->GetHealth(), c.hp);
    EXPECT_EQ(monster->Lv, c.lv);
    EXPECT_FLOAT_EQ(monster->Properties->CritRate, 0.25f);
    EXPECT_TRUE(capture.Contains(
        tw::LogLevel::Info,
        tw::Format("【Boar(Clone)】怪物属性(Atk:{0}, HP: {1}, Lv:{2})", c.atk, c.hp, c.lv)));
}

// The factor is lv / 100 and halves round to the even neighbour. At 50, Atk 12.5 gives 12 while
// Def 1.5 gives 2; at 150, Atk 37.5 gives 38 while Def 4.5 gives 4. Levels above 100 are not
// capped, and a low level can bring a stat to 0: Def 3 * 0.1 = 0.3.
INSTANTIATE_TEST_SUITE_P(Levels, MonsterLevelTest,
                         ::testing::Values(LevelCase{"FullAtOneHundred", 100, 25, 120, 3},
                                           LevelCase{"HalfAtFiftyWithHalvesToEven", 50, 12, 60, 2},
                                           LevelCase{"SixtyPercent", 60, 15, 72, 2},
                                           LevelCase{"ALowLevel", 10, 2, 12, 0},
                                           LevelCase{"TheSharksLevelAboveTheRow", 150, 38, 180, 4}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return info.param.name;
                         });

TEST_F(MonsterGeneratorTest, AffixesAreDrawnForMonstersOnlyAndReplaceThoseOfAnEarlierLife) {
    tw::ScriptedRandom random;
    // Two affixes (2 + 0 of [2, 3)), each picked first among those left, each V1 1.
    random.PushUInts({0, 0, 0, 0, 0});
    monster->DoGenerator(kBoar, 50, true);
    EXPECT_EQ(AffixIds(), (std::vector<int32_t>{kFierce, kTough}));
    EXPECT_EQ(monster->Name(), "凶猛的坚硬 野猪");
    // One draw for the count, two picks and two values make five; a remainder would mean that a
    // step was left out.
    EXPECT_EQ(random.PendingUInts(), 0u);

    // Spawned again from the pool without affixes: none of the first life's stay.
    monster->DoGenerator(kBoar, 50, false);
    EXPECT_EQ(AffixIds(), std::vector<int32_t>{});
    EXPECT_EQ(monster->Name(), "野猪");
}

TEST_F(MonsterGeneratorTest, AnUnknownIdChangesNothing) {
    monster->DoGenerator(kBoar, 100, false);
    // Neither the full 120 nor the 60 of level 50, so a refill by the failed call would show.
    monster->SetHealth(7);
    monster->DoGenerator(9999, 50, false);
    EXPECT_EQ(monster->Properties->Atk, 25);
    EXPECT_EQ(monster->GetHealth(), 7);
    EXPECT_EQ(monster->Lv, 100);
}

}  // namespace
}  // namespace Game::Tidewend
