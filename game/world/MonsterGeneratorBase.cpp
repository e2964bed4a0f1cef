/*
 * Runs a pack from placing to clearing. OnSpawn or the trigger leads to SpawnMonster, which draws
 * a count, asks NextMonsterRow for each row and passes a position from Sphere to CreateMonster.
 * That takes a pooled monster, binds its events to this spawner and records it in mMonsterTable. A
 * death comes back through OnIObjectDied, which spills the loot, frees the monster and raises
 * OnAllMonsterDied once the table is empty. DoClearMonster frees the rest with neither loot nor
 * event. mSpawnMonster lets one pack through until it is reset.
 */
#include "game/world/MonsterGeneratorBase.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/core/Delegate.h"
#include "framework/core/GameObjectExtension.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterMonster.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/data/DataMonster.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/player/ESkillID.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

using DiedHandler = Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>;
using HitHandler =
    Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>;

// Turns the forward vector about the up axis, so the result has length 1 and no height; times
// fRadius it lands exactly that far from the centre, at the centre's height.
tw::Vector3 RandomDirection() {
    const float angle = tw::Random::Range(0.0f, 360.0f);
    return tw::Quaternion::AngleAxis(angle, tw::Vector3::Up()) * tw::Vector3(0.0f, 0.0f, 1.0f);
}

}  // namespace

tw::Vector3 MonsterGeneratorBase::Sphere(const tw::Vector3& rCenter, float fRadius,
                                         float fMinHight) {
    const int islandLayer = tw::LayerMask::NameToLayer("Island");
    const int mask = tw::LayerMask::GetMask({"Island", "IslandCollider"});
    for (int i = 0; i <= kPhysicCheckMaxNum; ++i) {
        const tw::Vector3 candidate = rCenter + RandomDirection() * fRadius;
        tw::RaycastHit hit;
        if (!tw::Physics::Raycast(candidate, tw::Vector3(0.0f, -1.0f, 0.0f), hit, 100.0f, mask))
            continue;
        const tw::Transform* hitTransform = hit.GetTransform();
        // The ray stops at the first collider of either layer. A hit on the Island layer counts as
        // an object and rejects the spot, so ground has to be on IslandCollider to pass.
        const bool onObject =
            hitTransform != nullptr && hitTransform->GetGameObject()->GetLayer() == islandLayer;
        if (hit.point.y >= fMinHight && !onObject)
            return candidate;
    }
    return rCenter + RandomDirection() * fRadius;
}

tw::Vector3 MonsterGeneratorBase::GeneratorPosition() const {
    return GetTransform()->GetPosition();
}

void MonsterGeneratorBase::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    // Reset here so that a reused spawner can place a new pack. The chests come before the
    // monsters because SpawnMonster may raise OnAllMonsterDied at once, and a chest bound to it
    // should be spawned by then.
    mSpawnMonster = false;
    SpawnChests();
    if (!IsTrigger)
        SpawnMonster();
}

void MonsterGeneratorBase::OnDied() {
    Skerrow::GameObjectPrefab::OnDied();
    ChestsDied();
    DoClearMonster();
}

void MonsterGeneratorBase::OnTriggerEnter(tw::Collider* rOther) {
    if (rOther == nullptr || !IsTrigger)
        return;
    // Entering again is harmless: SpawnMonster returns early once mSpawnMonster is set.
    if (rOther->GetGameObject()->GetLayer() == tw::LayerMask::NameToLayer("Player"))
        SpawnMonster();
}

void MonsterGeneratorBase::SpawnMonster() {
    if (mSpawnMonster)
        return;
    mSpawnMonster = true;
    // Leftovers of an earlier pack must go first, or they would stay in the table and hold back
    // OnAllMonsterDied for the new one.
    DoClearMonster();
    // The defaults 3 and 6 give 3, 4 or 5 tries; a null row or a failed allocation makes the pack
    // smaller, as neither is tried again.
    const int32_t count = tw::Random::Range(TotalMin, TotalMax);
    const tw::Vector3 center = GetTransform()->GetPosition();
    for (int32_t i = 0; i < count; ++i) {
        DataMonster* row = NextMonsterRow();
        if (row == nullptr)
            continue;
        // Keeps monsters out of the middle: with Radius 3 they land between 1.5 and 3 from the
        // centre.
        const float radius = tw::Random::Range(Radius * 0.5f, Radius);
        CreateMonster(Sphere(center, radius, 0.0f), row, kMonsterLevel);
    }
    // A pack of none would keep a bound chest locked for ever.
    if (mMonsterTable.empty())
        RaiseAllMonsterDied();
}

void MonsterGeneratorBase::CreateMonster(const tw::Vector3& rPosition, DataMonster* rDataMonster,
                                         int32_t nLv) {
    if (rDataMonster == nullptr)
        return;
    PrefabMap* map = PrefabMap::Instance();
    CharacterMonster* monster =
        map != nullptr ? map->TAlloc<CharacterMonster>(rDataMonster->Prefab) : nullptr;
    if (monster == nullptr)
        return;
    // Checked before anything is bound or recorded, so a template without the component can go
    // straight back to the pool with nothing to undo.
    auto* destructible = monster->GetGameObject()->GetComponent<DestructibleMonsterComponent>();
    if (destructible == nullptr) {
        tw::Log::Error(tw::Format("MonsterGenerator: the template {0} has no destructible monster",
                                  rDataMonster->Prefab),
                       this);
        map->TFree(monster);
        return;
    }
    tw::Transform* transform = monster->GetTransform();
    transform->SetParent(GetTransform(), true);
    transform->SetPosition(Character::HighAlignScene(rPosition));
    const auto degrees = static_cast<float>(tw::Random::Range(0, 360));
    transform->SetLocalRotation(tw::Quaternion::AngleAxis(degrees, tw::Vector3::Up()));
    Skerrow::GameObjectExtension::SetLayer(monster->GetGameObject(), GetGameObject()->GetLayer());
    MPlayer* player = MPlayer::Instance();
    // The list is set on both paths, so a pooled monster does not depend on the one it carried
    // before.
    if (player != nullptr && player->DropItem)
        monster->SetItemList(player->DropItem->DoMonsterGenerator());
    else
        monster->SetItemList({});
    destructible->DoGenerator(rDataMonster, nLv, AllowFX());
    destructible->OnDied.Subscribe(DiedHandler(this, &MonsterGeneratorBase::OnIObjectDied));
    destructible->OnHit.Subscribe(HitHandler(this, &MonsterGeneratorBase::OnIObjectHit));
    // Gives the monster access to GeneratorPosition and GeneratorRadius, the area it belongs to.
    monster->Generator = tw::Ref<IMonsterGenerator>(static_cast<IMonsterGenerator*>(this));
    monster->OnSpawn();
    monster->DoWakeUp();
    Entry entry;
    entry.Destructible = tw::Ref<DestructibleMonsterComponent>(destructible);
    entry.Monster = tw::Ref<CharacterMonster>(monster);
    // The map is sorted by address, so this rising number is what lets Monsters() restore the
    // placing order.
    entry.Order = mNextOrder++;
    // Assignment replaces a stale entry if a reused component comes back at the same address.
    mMonsterTable[destructible] = entry;
}

void MonsterGeneratorBase::OnIObjectHit(DestructibleComponent*, DestructibleComponent*,
                                        const Hurt&) {}

// The delegates are built anew from the same object and method pairs that CreateMonster
// subscribed. Change both places together, or a handler stays bound to a pooled monster.
void MonsterGeneratorBase::Unsubscribe(DestructibleMonsterComponent& rDestructible) {
    rDestructible.OnDied.Unsubscribe(DiedHandler(this, &MonsterGeneratorBase::OnIObjectDied));
    rDestructible.OnHit.Unsubscribe(HitHandler(this, &MonsterGeneratorBase::OnIObjectHit));
}

void MonsterGeneratorBase::OnIObjectDied(DestructibleComponent*, DestructibleComponent* rSelf) {
    auto found = mMonsterTable.find(rSelf);
    if (found == mMonsterTable.end())
        return;
    // A copy, because the handles are still needed while the calls below may change the table.
    Entry entry = found->second;
    DestructibleMonsterComponent* destructible = entry.Destructible.Get();
    CharacterMonster* monster = entry.Monster.Get();
    if (destructible == nullptr || monster == nullptr) {
        mMonsterTable.erase(found);
        return;
    }
    // Read now, since the monster is back in the pool by the time the kill is broadcast; 0 stands
    // for a monster without data.
    const int32_t id = destructible->Data != nullptr ? destructible->Data->Id : 0;
    std::vector<Item> items = monster->GetItemList();
    const MPlayer* player = MPlayer::Instance();
    // The Hunting skill may add one more of the first item. At a rate of 0.5 a roll of 0.3 adds it
    // and a roll of 0.7 does not; an empty list gets no bonus.
    if (!items.empty() && player != nullptr &&
        player->IsSkillUnlock(static_cast<int32_t>(ESkillID::Hunting))) {
        const GameSetting* setting = GameSetting::Instance();
        const float rate = setting != nullptr ? setting->HuntingRate : 0.5f;
        if (tw::Random::Value() <= rate)
            items.emplace_back(items.front().Id, 1);
    }
    const tw::Vector3 lift(0.0f, 2.0f, 0.0f);
    if (IWorldModel* world = IWorldModel::Get())
        world->DoSpawnSpileItem(destructible->GetTransform()->GetPosition() + lift, lift, items,
                                true, 0.0f);
    // Must come before the monster is freed: the pool can hand it to another spawner, whose events
    // would otherwise still reach this one.
    Unsubscribe(*destructible);
    monster->OnDied();
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(monster);
    // Erased by key instead of through the iterator, which would be invalid if a call above had
    // already removed the entry; a missing key does nothing.
    mMonsterTable.erase(rSelf);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastStatKillMonster(id);
    if (mMonsterTable.empty())
        RaiseAllMonsterDied();
}

void MonsterGeneratorBase::DoClearMonster() {
    // The table is emptied before any monster is told to die, so a call back into this spawner
    // finds no entries and the loop's own map cannot change under it.
    auto table = std::move(mMonsterTable);
    mMonsterTable.clear();
    for (auto& [key, entry] : table) {
        DestructibleMonsterComponent* destructible = entry.Destructible.Get();
        CharacterMonster* monster = entry.Monster.Get();
        if (destructible == nullptr || monster == nullptr)
            continue;
        Unsubscribe(*destructible);
        monster->OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(monster);
    }
}

std::vector<CharacterMonster*> MonsterGeneratorBase::Monsters() const {
    // Pointers into the map are enough, as nothing alters it here. Monsters whose handle has gone
    // are left out, so the result can be shorter than LiveMonsterCount().
    std::vector<const Entry*> entries;
    for (const auto& [key, entry] : mMonsterTable)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->Order < b->Order; });
    std::vector<CharacterMonster*> out;
    for (const Entry* entry : entries) {
        if (CharacterMonster* monster = entry->Monster.Get())
            out.push_back(monster);
    }
    return out;
}

void MonsterGeneratorBase::RaiseAllMonsterDied() {
    if (!OnAllMonsterDied.Empty())
        OnAllMonsterDied.Invoke();
}

}  // namespace Game::Tidewend
