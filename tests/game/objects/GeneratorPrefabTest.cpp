/*
 * Checks how a group chooses which of its child spawners to turn on, using scripted random draws
 * and spawners that count their calls. Member builds the children under the group, OnSpawn makes
 * the choice, and State reports each child as on or off with its number of spawns. The random
 * source also tells whether the group drew more numbers than were queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/objects/GeneratorPrefab.h"
#include "game/objects/IGeneratorPrefab.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// A spawner of a given weight that counts its spawns.
class CountingSpawner : public Skerrow::GameObjectPrefab, public virtual IGeneratorPrefab {
  public:
    int Weight = 0;
    int Spawns = 0;
    int Deaths = 0;
    int GetProbability() const override { return Weight; }
    void OnSpawn() override { ++Spawns; }
    void OnDied() override {
        // The base class still handles the death; the count is added on top.
        Skerrow::GameObjectPrefab::OnDied();
        ++Deaths;
    }
};

class GeneratorPrefabTest : public ObjectsTest {
  protected:
    // The child is switched on or off before its component is added, so a group has to find
    // components that were added to inactive objects.
    CountingSpawner* Member(GeneratorPrefab& rGroup, const std::string& rName, int nWeight,
                            bool bActive = true) {
        tw::GameObject* go = tw::GameObject::Create(rName, rGroup.GetTransform());
        go->SetActive(bActive);
        auto* member = go->AddComponent<CountingSpawner>();
        member->Weight = nWeight;
        return member;
    }
    std::string State(const CountingSpawner* rMember) const {
        // A member started on and never spawned reads "on 0", one spawned once reads "on 1".
        return tw::Format("{0} {1}", rMember->GetGameObject()->ActiveSelf() ? "on" : "off",
                          rMember->Spawns);
    }
};

TEST_F(GeneratorPrefabTest, AGroupOfOneToTwoTurnsOnOneDrawnMemberAndEveryZeroWeightOne) {
    auto* group = tw::GameObject::Create("Group")->AddComponent<GeneratorPrefab>();
    group->ActiveMinCount = 1;
    group->ActiveMaxCount = 2;
    CountingSpawner* a = Member(*group, "A", 5, false);
    CountingSpawner* b = Member(*group, "B", 5);
    CountingSpawner* zero = Member(*group, "Zero", 0, false);
    CountingSpawner* negative = Member(*group, "Negative", -1, false);
    // Placed without a pool: no allocation hook ran, the first spawn gathers the members.
    // Count 1 (the range's only value); the weight draw 6 of 9 falls on B.
    random.PushUInts({0, 6});
    group->OnSpawn();
    EXPECT_EQ(random.Missing(), 0);
    EXPECT_EQ(group->IObjectGeneratorArray.size(), 4u) << "inactive members included";
    // A loses the draw and stays off. Zero is spawned besides the drawn member and does not use up
    // the count of 1. Negative ends up on but is not spawned.
    EXPECT_EQ(State(a), "off 0");
    EXPECT_EQ(State(b), "on 1");
    EXPECT_EQ(State(zero), "on 1");
    EXPECT_EQ(State(negative), "on 0");

    // Death is passed to all four members, including A and Negative, which were never spawned.
    group->OnDied();
    for (const CountingSpawner* member : {a, b, zero, negative})
        EXPECT_EQ(member->Deaths, 1) << member->GetGameObject()->GetName();
}

TEST_F(GeneratorPrefabTest, TheDrawStopsWhenNoCandidateIsLeft) {
    auto* group = tw::GameObject::Create("Group")->AddComponent<GeneratorPrefab>();
    // The upper bound is excluded, so the count is 5 although one candidate exists.
    group->ActiveMinCount = 5;
    group->ActiveMaxCount = 6;
    CountingSpawner* only = Member(*group, "Only", 3, false);
    // Here the allocation hook runs before the spawn, the way a pooled group is prepared.
    group->OnAlloc();
    random.PushUInts({0, 0});
    group->OnSpawn();
    EXPECT_EQ(State(only), "on 1");
    // Both queued numbers are used, one for the count and one for the weight. A second weight draw
    // would show up as missing.
    EXPECT_EQ(random.PendingUInts(), 0u);
    EXPECT_EQ(random.Missing(), 0) << "one weight draw, then none";
}

}  // namespace
}  // namespace Game::Tidewend::Testing
