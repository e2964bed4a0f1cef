/*
 * Checks the monster templates against the monster table and then against the behaviour a spawned
 * monster must show. The table's prefab names come from the CSV and are compared, as sets, with
 * the names the template code lists. The parameterized tests look at a template twice: first as
 * the unspawned original, for its components, layers and animation states, then as a live copy
 * driven from walking to death. A last suite compares elite originals with their normal kind in
 * size and colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/MonsterTemplates.h"
#include "game/characters/SharkTemplate.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// Failed rows show their names, not their bytes.
template <class C>
requires requires(const C& c) {
    // Matches any type that has a member called name, so TemplateCase prints by name. EliteCase
    // has only normal and elite and does not match.
    c.name;
}
void PrintTo(const C& c, std::ostream* os) {
    *os << c.name;
}

// The Prefab column of the monster table.
std::vector<std::string> TablePrefabs() {
    // If the file cannot be opened the read loop ends at once and the list stays empty, which the
    // callers notice through their counts of 10 and 1.
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/Tables/MonsterTable.csv");
    std::vector<std::string> prefabs;
    std::string line;
    // Negative means the heading row has not been met yet. Looking the column up by its heading
    // lets the table's columns be reordered without touching this reader.
    int column = -1;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        // This is a bare split at commas that knows no quoting, so the cells up to Prefab must not
        // contain a comma of their own.
        for (std::string cell; std::getline(cellsIn, cell, ',');)
            cells.push_back(cell);
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "Prefab")
                    column = static_cast<int>(i);
            }
            continue;
        }
        // A blank line gives no cells and is dropped here, as is a row that ends before the Prefab
        // column.
        if (column < static_cast<int>(cells.size()))
            prefabs.push_back(cells[static_cast<size_t>(column)]);
    }
    return prefabs;
}

// Appends the object itself and then its children, depth first, without clearing rOut. The order
// depends only on the hierarchy, so two walks over an unchanged tree line up entry by entry, which
// Poses relies on.
void CollectObjects(const tw::GameObject& rObject, std::vector<const tw::GameObject*>& rOut) {
    rOut.push_back(&rObject);
    for (size_t i = 0, n = rObject.ChildCount(); i < n; ++i)
        CollectObjects(*rObject.ChildAt(i), rOut);
}

// An unweighted sum of the three channels that leaves alpha out. It serves only to rank two
// colours, not as a perceived luminance.
float Brightness(tw::Color c) {
    return c.r + c.g + c.b;
}

class MonsterTemplatesTest : public CreatureTest {};

TEST_F(MonsterTemplatesTest, EveryIslandMonsterOfTheTableHasATemplate) {
    // A set, because several rows of the table may name the same prefab while the template exists
    // once.
    std::set<std::string> expected;
    for (const std::string& prefab : TablePrefabs()) {
        // The shark is a creature of the sea, not of a spawner.
        if (prefab != "Monster_Shark")
            expected.insert(prefab);
    }
    // Pins the size first, so that an unread table cannot pass by comparing two empty sets. A new
    // island monster in the table means raising this number.
    ASSERT_EQ(expected.size(), 10u);
    const std::vector<std::string> names = MonsterTemplates::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    std::set<EAttackMode> modes;
    for (const std::string& name : names) {
        EXPECT_TRUE(TemplateLibrary::Contains(name)) << name;
        modes.insert(MonsterTemplates::AttackModeOf(name));
    }
    // Four distinct modes must turn up among the names; the parameter list further down shows them
    // as None, Passive, Active and PassiveFarAway.
    EXPECT_EQ(modes.size(), 4u);
    EXPECT_TRUE(TemplateLibrary::Contains(MonsterTemplates::kDeathEffect));
}

TEST_F(MonsterTemplatesTest, TheSharkRowsTemplateIsTheShark) {
    const std::vector<std::string> prefabs = TablePrefabs();
    // The island test leaves the shark's row out, so its presence, exactly once, is checked here.
    ASSERT_EQ(std::count(prefabs.begin(), prefabs.end(), SharkTemplate::kName), 1);
    const tw::GameObject* original = TemplateLibrary::Get(SharkTemplate::kName);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original->GetComponent<CharacterShark>(), nullptr);
}

// One monster and the attack mode expected of it. The same mode is compared with the original's
// and handed to SpawnMonster for the live copy.
struct TemplateCase {
    const char* name;
    EAttackMode mode;
};

class MonsterTemplateTest : public CreatureTest,
                            public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(MonsterTemplateTest, IsAMonsterOnItsLayerWithAnAnimatedModel) {
    const TemplateCase& c = GetParam();
    const tw::GameObject* original = TemplateLibrary::Get(c.name);
    ASSERT_NE(original, nullptr);
    const auto* controller = original->GetComponent<tw::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_GT(controller->GetRadius(), 0.0f);
    const auto* monster = original->GetComponent<CharacterMonster>();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->AttackMode, c.mode);
    // The spawner hands out the loot before OnSpawn, which would roll it again.
    EXPECT_EQ(monster->ItemSpawn, nullptr);
    EXPECT_EQ(monster->DestructionEffectPrefab, MonsterTemplates::kDeathEffect);
    // A reach the monster can stand in: beyond the two capsules touching.
    EXPECT_GT(monster->AttackDistance, controller->GetRadius() + 0.5f);
    EXPECT_NE(original->GetComponent<DestructibleMonsterComponent>(), nullptr);

    std::vector<const tw::GameObject*> objects;
    // Layer and tag are checked on the root and on all its descendants, and a failure names the
    // object that differs.
    CollectObjects(*original, objects);
    const int monsterLayer = tw::LayerMask::NameToLayer("Monster");
    int shapes = 0;
    for (const tw::GameObject* go : objects) {
        EXPECT_EQ(go->GetLayer(), monsterLayer) << go->GetName();
        EXPECT_EQ(go->GetTag(), "Monster") << go->GetName();
        if (go->GetComponent<tw::MeshRenderer>() != nullptr)
            ++shapes;
    }
    EXPECT_GE(shapes, 8);

    const tw::Transform* model = original->GetTransform()->Find("Model");
    ASSERT_NE(model, nullptr);
    const auto* animator = model->GetGameObject()->GetComponent<tw::Animator>();
    ASSERT_NE(animator, nullptr);
    // The event component is expected on Model, the same object that carries the Animator, and not
    // on the root with the controller.
    EXPECT_NE(model->GetGameObject()->GetComponent<CharacterOnAnimEvent>(), nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    // FindState answers with an index, so 0 counts as found and only a negative value means that
    // the state is missing.
    for (const char* state : {"Idle", "Walk", "Sleep", "Death", "Attack"})
        EXPECT_GE(animator->GetController()->FindState(state), 0) << state;
}

// The parts' local poses, to see that something moved.
std::vector<tw::Vector3> Poses(const tw::GameObject& rRoot) {
    std::vector<const tw::GameObject*> objects;
    CollectObjects(rRoot, objects);
    std::vector<tw::Vector3> poses;
    for (const tw::GameObject* go : objects) {
        // Each object adds two entries, position then angles. Both are local, so a root that
        // merely travels through the world leaves its children's entries unchanged and only
        // animated parts make a difference.
        poses.push_back(go->GetTransform()->GetLocalPosition());
        poses.push_back(go->GetTransform()->GetLocalEulerAngles());
    }
    return poses;
}

// Drives one live monster through its states in sequence. Each part starts from the Idle that the
// part before it ended in, so the order matters, and Death comes last.
TEST_P(MonsterTemplateTest, WalksSleepsStrikesOnHitTargetAndDies) {
    const TemplateCase& c = GetParam();
    CharacterMonster* monster = SpawnMonster(c.name, {0.0f, StandingHeight(c.name), 0.0f}, c.mode);
    int hits = 0;
    monster->SubscribeAnimEvent(Character::AnimEventHandler([&](const std::string& rEvent) {
        if (rEvent == "HitTarget")
            ++hits;
    }));
    const auto state = [monster] { return monster->GetAnimator()->GetCurrentStateInfo().name; };
    const tw::GameObject& model = *monster->GetAnimator()->GetGameObject();

    monster->MoveToDirection({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(state(), "Walk");
    // Taken after the first step of the walk, so the comparison after the second shows the
    // animation advancing and not just the change from Idle to Walk.
    const std::vector<tw::Vector3> stride = Poses(model);
    Step();
    EXPECT_NE(Poses(model), stride) << "the walk moves no part";

    monster->ResetMoveDirection();
    Step();
    EXPECT_EQ(state(), "Idle");
    monster->PlayAnimator("Attack");
    Step();
    // The first step must not fire the event yet and the second must, which places HitTarget
    // inside the swing and not at its start.
    EXPECT_EQ(hits, 0);
    Step();
    // 0.4 s into the attack.
    EXPECT_EQ(hits, 1);
    // The attack has to run out into Idle by itself, and the count staying at 1 shows that one
    // play gives one hit.
    Step(2);
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(hits, 1);

    monster->DoSleep();
    Step();
    EXPECT_EQ(state(), "Sleep");
    monster->DoWakeUp();
    Step();
    EXPECT_EQ(state(), "Idle");
    // Zero health alone must lead to Death; the test never plays that state itself.
    monster->GetComponent<DestructibleComponent>()->SetHealth(0);
    Step();
    EXPECT_EQ(state(), "Death");
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(tw::LogLevel::Warning), 0);
}

// These rows are written by hand and are not compared with the table, so a monster added there
// needs a row here to be covered by both parameterized tests.
INSTANTIATE_TEST_SUITE_P(
    Monsters, MonsterTemplateTest,
    ::testing::Values(TemplateCase{"Monster_Boar", EAttackMode::Passive},
                      TemplateCase{"Monster_Snake", EAttackMode::Active},
                      TemplateCase{"Monster_Wolf", EAttackMode::Active},
                      TemplateCase{"Monster_Crocodile", EAttackMode::Active},
                      TemplateCase{"Monster_Bear", EAttackMode::Passive},
                      TemplateCase{"Monster_Scorpion", EAttackMode::PassiveFarAway},
                      TemplateCase{"Monster_Crab", EAttackMode::None},
                      TemplateCase{"Monster_BoarElite", EAttackMode::Active},
                      TemplateCase{"Monster_WolfElite", EAttackMode::Active},
                      TemplateCase{"Monster_CrocodileElite", EAttackMode::Active}),
    [](const auto& info) { return std::string(info.param.name); });

struct EliteCase {
    const char* normal;
    const char* elite;
};

class MonsterEliteTest : public CreatureTest, public ::testing::WithParamInterface<EliteCase> {};

// Compares the originals, without spawning. Radius and height must both be strictly greater, so an
// elite that grew in only one of them fails.
TEST_P(MonsterEliteTest, AnEliteIsLargerAndDarkerThanItsKind) {
    const EliteCase& c = GetParam();
    const tw::GameObject* normal = TemplateLibrary::Get(c.normal);
    const tw::GameObject* elite = TemplateLibrary::Get(c.elite);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(elite, nullptr);
    const auto* small = normal->GetComponent<tw::CharacterController>();
    const auto* large = elite->GetComponent<tw::CharacterController>();
    EXPECT_GT(large->GetRadius(), small->GetRadius());
    EXPECT_GT(large->GetHeight(), small->GetHeight());
    const auto torsoColor = [](const tw::GameObject* rRoot) {
        // The path is part of what the test expects: both templates need a Torso under Model/Body
        // with a renderer on it.
        const tw::Transform* torso = rRoot->GetTransform()->Find("Model/Body/Torso");
        EXPECT_NE(torso, nullptr);
        return torso->GetGameObject()
            ->GetComponent<tw::MeshRenderer>()
            ->GetSharedMaterial()
            ->GetMainColor();
    };
    EXPECT_LT(Brightness(torsoColor(elite)), Brightness(torsoColor(normal)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterEliteTest,
                         ::testing::Values(EliteCase{"Monster_Boar", "Monster_BoarElite"},
                                           EliteCase{"Monster_Wolf", "Monster_WolfElite"},
                                           EliteCase{"Monster_Crocodile",
                                                     "Monster_CrocodileElite"}),
                         [](const auto& info) { return std::string(info.param.elite); });

}  // namespace
}  // namespace Game::Tidewend::Testing
