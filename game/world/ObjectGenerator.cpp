/*
 * Picks one weighted variant per spawn and lets it decide the pooled object, its items and its
 * health. OnSpawn stores the choice in mCurrentSetting, which the other overrides read, and
 * RecvMode decides whether a hit or the death hands out the items.
 */
#include "game/world/ObjectGenerator.h"

#include "engine/core/Random.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/objects/IItemContainer.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void ObjectGenerator::OnSpawn() {
    const ObjectGeneratorSetting* chosen = Skerrow::ProbabilityGenerator::DoGenerator(ObjectList);
    // Stored as a copy before the base OnSpawn runs, so the overrides see this spawn's variant. An
    // empty choice is reset, or the previous variant would be used again.
    if (chosen != nullptr)
        mCurrentSetting = *chosen;
    else
        mCurrentSetting.reset();
    GeneratorItemContainerPrefab::OnSpawn();
}

IItemContainer* ObjectGenerator::AllocItem() {
    PrefabMap* map = PrefabMap::Instance();
    if (map == nullptr || !mCurrentSetting)
        return nullptr;
    return map->TAlloc<IItemContainer>(mCurrentSetting->PrefabName);
}

std::vector<Item> ObjectGenerator::GeneratorItem() {
    if (!mCurrentSetting)
        return {};
    const int32_t count = tw::Random::Range(mCurrentSetting->GeneratorItemMinCount,
                                            mCurrentSetting->GeneratorItemMaxCount);
    return ItemGenerator::DoGenerator(mCurrentSetting->GeneratorItems, count);
}

void ObjectGenerator::RefreshProperties() {
    DestructibleObjectComponent* destructible = ContainerDestructible();
    if (destructible == nullptr || !mCurrentSetting)
        return;
    // HP has to be written before the refresh, which works from the finished properties.
    destructible->Properties->HP =
        tw::Random::Range(mCurrentSetting->HealthMin, mCurrentSetting->HealthMax);
    destructible->RefreshFromFinishProperties();
}

void ObjectGenerator::OnIObjectHit(DestructibleComponent*, DestructibleComponent*,
                                   const Hurt& rHurt) {
    if (RecvMode != ERecvItemMode::Hit || rHurt.Value <= 0)
        return;
    IItemContainer* container = Container();
    if (container == nullptr || container->GetItemList().empty())
        return;
    // Spilled once: every later hit would give the same items again without end.
    Recv();
    container->GetItemList().clear();
}

void ObjectGenerator::OnIObjectDied(DestructibleComponent*, DestructibleComponent*) {
    if (RecvMode == ERecvItemMode::Died)
        Recv();
    // Runs in both modes, and after the spill, so the items are handed out before the spawner's
    // own removal.
    GeneratorItemContainerPrefab::OnDied();
}

}  // namespace Game::Tidewend
