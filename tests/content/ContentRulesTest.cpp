/*
 * Tests the rules of the content check on small tables written out here, so a failure points at a
 * rule and not at the game's content. The weight and task rules run as parameterized suites, where
 * each case carries its table and the expected result. The others build their input in the test
 * body, with Recipe and Task filling in just the fields the rules read. Only the class lookup
 * depends on shared state, the type registry, which has to be filled first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameRegistration.h"
#include "game/data/DataTask.h"
#include "game/data/GameData.h"
#include "tests/content/ContentRules.h"
#include "tests/content/JsonLines.h"

namespace Game::Tidewend::Content {
namespace {

struct WeightCase {
    // Becomes part of the test's name through the lambda of the suite, so it has to be unique
    // within the suite and hold only letters, digits or underscores.
    const char* Name;
    std::vector<int32_t> Weights;
    bool AnyMayBeLast;
    std::vector<size_t> Flagged;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const WeightCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class WeightProblemsTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightProblemsTest, FlagsEntriesThatAreNeverChosen) {
    const WeightCase& c = GetParam();
    std::vector<size_t> flagged;
    for (const auto& [index, why] : WeightProblems(c.Weights, c.AnyMayBeLast)) {
        flagged.push_back(index);
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(flagged, c.Flagged);
}

// MiddleOne and AnyOneWhenAnyMayBeLast are the pair that shows the flag at work: a 1 ahead of
// other entries is fine until any entry may end up last. SingleOne guards the exception for a list
// of one.
INSTANTIATE_TEST_SUITE_P(
    Lists, WeightProblemsTest,
    ::testing::Values(WeightCase{"Empty", {}, false, {}}, WeightCase{"SingleOne", {1}, false, {}},
                      WeightCase{"LastOne", {3, 1}, false, {1}},
                      WeightCase{"MiddleOne", {3, 1, 2}, false, {}},
                      WeightCase{"AnyOneWhenAnyMayBeLast", {1, 3}, true, {0}},
                      WeightCase{"ZeroAndNegative", {0, 4, -2, 5}, false, {0, 2}}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.Name); });

// The text "a,b]" holds a comma and a closing bracket inside quotes. If those were taken for
// structure, the entries and members after them would be located wrongly.
TEST(JsonLinesTest, LocatesMembersAndListEntries) {
    const JsonLines lines(
        "{\n"
        "  \"A\": 1,\n"
        "  \"List\": [\n"
        "    {\"Id\": 1},\n"
        "    {\"Id\": 2, \"Text\": \"a,b]\"}\n"
        "  ],\n"
        "  \"B\": {\"C\": [3,\n"
        "    4]}\n"
        "}\n");
    EXPECT_EQ(lines.LineOf("A"), 2);
    EXPECT_EQ(lines.LineOf("List"), 3);
    EXPECT_EQ(lines.LineOf("List[0]"), 4);
    EXPECT_EQ(lines.LineOf("List[1].Text"), 5);
    EXPECT_EQ(lines.LineOf("B.C[1]"), 8);
    EXPECT_EQ(lines.LineOf("List[1].Missing"), 5);  // the nearest known value
    // No part of this path is known, so the answer falls back to the line of the root.
    EXPECT_EQ(lines.LineOf("Nothing"), 1);
}

// Takes at most four parts, one for each pair of fields. The parts fill the pairs from the first
// on, and nBuilding 0 makes it a hand recipe.
DataItemCraft Recipe(int32_t nId, std::vector<std::pair<int32_t, int32_t>> parts,
                     int32_t nBuilding = 0) {
    DataItemCraft craft;
    craft.Id = nId;
    craft.RequireBuildingItemId = nBuilding;
    int32_t* slots[4][2] = {{&craft.Compose0ItemId, &craft.Compose0ItemNum},
                            {&craft.Compose1ItemId, &craft.Compose1ItemNum},
                            {&craft.Compose2ItemId, &craft.Compose2ItemNum},
                            {&craft.Compose3ItemId, &craft.Compose3ItemNum}};
    for (size_t i = 0; i < parts.size(); ++i) {
        *slots[i][0] = parts[i].first;
        *slots[i][1] = parts[i].second;
    }
    return craft;
}

TEST(ComputeReachTest, SeparatesWhatTheSeaGivesFromWhatWaitsForIslands) {
    GameData data;
    data.CraftTable.push_back(Recipe(3, {{1, 2}}));          // from the sea
    data.CraftTable.push_back(Recipe(4, {{3, 1}, {2, 1}}));  // needs an island item
    data.CraftTable.push_back(Recipe(5, {{1, 1}}, 9));       // at a building nobody has
    data.CraftTable.push_back(Recipe(6, {{7, 1}}));          // no source at all
    data.CraftTable.push_back(Recipe(9, {{4, 1}}));          // the building, after 4
    data.CraftTable.push_back(Recipe(10, {{1, 1}}, 9));      // at that building

    // From 1 alone only 3 can be made. Once 2 is added, the first pass makes 4, then the building
    // 9, then 10. Recipe 5 stands before 9 in the table and is made only in the second pass, which
    // is what proves that the passes repeat.
    const Reach reach = ComputeReach(data, {1}, {2});
    EXPECT_EQ(reach.Now, (std::set<int32_t>{1, 3}));
    EXPECT_EQ(reach.WithPending, (std::set<int32_t>{1, 2, 3, 4, 5, 9, 10}));
}

DataTask Task(int32_t nId, int32_t nGroup, int32_t nReq) {
    DataTask task;
    task.Id = nId;
    task.Group = nGroup;
    task.ReqGroupCompleted = nReq;
    return task;
}

struct TaskCase {
    const char* Name;
    std::vector<DataTask> Table;
    std::set<int32_t> Listed;
};

void PrintTo(const TaskCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class TasksEverListedTest : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TasksEverListedTest, FollowsTheListAsThePlayerClearsIt) {
    const TaskCase& c = GetParam();
    // Group 0 is the default group and group 1 the sequence group in all the cases below.
    EXPECT_EQ(TasksEverListed(c.Table, 0, 1), c.Listed);
}

// The last three cases cover tasks that never come up. A group that requires itself stays shut,
// two groups that require each other stay shut together, and the default group counts as completed
// before its task could be listed.
INSTANTIATE_TEST_SUITE_P(
    Tables, TasksEverListedTest,
    ::testing::Values(
        TaskCase{"SequenceThenSide", {Task(1, 1, 0), Task(2, 1, 0), Task(3, 2, 0)}, {1, 2, 3}},
        TaskCase{"SideAfterTheLineWaitsForIt", {Task(1, 1, 0), Task(2, 2, 1)}, {1, 2}},
        TaskCase{"OwnGroupNeverOpens", {Task(1, 1, 0), Task(2, 2, 2)}, {1}},
        TaskCase{"GroupsWaitingForEachOther", {Task(1, 2, 3), Task(2, 3, 2), Task(3, 1, 0)}, {3}},
        TaskCase{"DefaultGroupNeverOpens", {Task(1, 0, 0), Task(2, 1, 0)}, {2}}),
    [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.Name); });

TEST(LookupClassTest, TellsFoundMissingWrongBaseAndAbstractApart) {
    // LookupClass asks the type registry, so without this call the lookups would find no
    // registered game class.
    RegisterGameTypes();
    struct Case {
        const char* Class;
        const char* Base;
        ClassState State;
    };
    for (const Case& c :
         {Case{"Game.Tidewend.IBItem", "Game.Tidewend.ItemBehaviorUse", ClassState::Found},
          Case{"Game.Tidewend.IBItem", "Game.Tidewend.ItemBehaviorHold", ClassState::WrongBase},
          Case{"Game.Tidewend.ItemBehaviorHold", "Game.Tidewend.ItemBehavior",
               ClassState::Abstract},
          Case{"Game.Tidewend.NoSuchBehaviour", "Game.Tidewend.ItemBehavior", ClassState::Missing},
          Case{"Game.Tidewend.IBItem", "Game.Tidewend.NoSuchBase", ClassState::WrongBase}}) {
        ClassLookup lookup = LookupClass(c.Class, c.Base);
        EXPECT_EQ(lookup.State, c.State) << c.Class << " / " << c.Base;
        // A note is expected for every state except Found, because the content tests use it as the
        // text of their failure.
        EXPECT_EQ(lookup.Note.empty(), c.State == ClassState::Found) << c.Class;
    }
}

TEST(TextTest, DecodesUtf8AndFindsChinese) {
    bool ok = false;
    EXPECT_EQ(DecodeUtf8("a木", ok), (std::vector<char32_t>{U'a', U'木'}));
    EXPECT_TRUE(ok);
    // These are the first two bytes of a three-byte character, so the text breaks off inside it.
    DecodeUtf8("\xE6\x9C", ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasChinese("钩子Hook"));
    EXPECT_FALSE(HasChinese("Hook"));
    EXPECT_FALSE(HasChinese(""));
}

}  // namespace
}  // namespace Game::Tidewend::Content
