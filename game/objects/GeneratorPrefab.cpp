/*
 * Switches on a weighted random choice of the spawners below this object at each spawn. Spawning
 * works on a copy of the gathered list and takes picked members out of it; what is left is settled
 * by the sign of its weight. Dying is passed to every gathered member, whether switched on or not.
 */
#include "game/objects/GeneratorPrefab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/objects/IGeneratorPrefab.h"

namespace Game::Tidewend {

namespace {

void SetActive(IGeneratorPrefab& rMember, bool bActive) {
    if (tw::GameObject* go = rMember.GO())
        go->SetActive(bActive);
}

}  // namespace

void GeneratorPrefab::Gather() {
    IObjectGeneratorArray = GetGameObject()->GetComponentsInChildren<IGeneratorPrefab>(true);
    mGathered = true;
}

void GeneratorPrefab::OnAlloc() {
    Skerrow::GameObjectPrefab::OnAlloc();
    Gather();
}

void GeneratorPrefab::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    if (!mGathered)
        Gather();
    // With the defaults this is 10 to 19 tries.
    const int count = tw::Random::Range(ActiveMinCount, ActiveMaxCount);
    std::vector<IGeneratorPrefab*> candidates = IObjectGeneratorArray;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        IGeneratorPrefab* picked = Skerrow::ProbabilityGenerator::DoGenerator(candidates);
        // A failed pick still uses up a try, so fewer members may come on.
        if (picked == nullptr)
            continue;
        // Taken out so it cannot be picked twice or switched off below.
        candidates.erase(std::find(candidates.begin(), candidates.end(), picked));
        picked->OnSpawn();
        SetActive(*picked, true);
    }
    for (IGeneratorPrefab* member : candidates) {
        const int weight = member->GetProbability();
        if (weight == 0)
            member->OnSpawn();
        SetActive(*member, weight <= 0);
    }
}

void GeneratorPrefab::OnDied() {
    Skerrow::GameObjectPrefab::OnDied();
    for (IGeneratorPrefab* member : IObjectGeneratorArray)
        member->OnDied();
}

}  // namespace Game::Tidewend
