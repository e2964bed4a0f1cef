#pragma once

#include <cstdint>
#include <map>

#include "engine/core/InspectorEvent.h"
#include "engine/core/Math.h"
#include "engine/physics/IContactReceiver.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/characters/IMonsterGenerator.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

class CharacterMonster;
class DataMonster;
class DestructibleComponent;
class DestructibleMonsterComponent;

// The base of the monster spawners: a pack placed on the island ground around the
// spawner, at once or when the player first enters its trigger; the loot of each monster
// as it dies, and OnAllMonsterDied once the last one died (or when a spawn placed none,
// so that a chest bound to it is never locked for good). Its monsters stand and wander
// within Radius of its position.
class MonsterGeneratorBase : public Skerrow::GameObjectPrefab,
                             public IMonsterGenerator,
                             public tw::IContactReceiver {
  public:
    static constexpr int32_t kPhysicCheckMaxNum = 1000;
    // Every island monster has this level.
    static constexpr int32_t kMonsterLevel = 100;

    // The monster count is drawn in [TotalMin, TotalMax).
    int32_t TotalMin = 3;
    int32_t TotalMax = 6;
    float Radius = 3.0f;
    // Waits for the player instead of spawning at once.
    bool IsTrigger = false;
    // Sent as by-name messages (a chest spawner's "Unlock").
    tw::InspectorEvent OnAllMonsterDied;

    // A point fRadius from rCenter at its height, in a random horizontal direction, above
    // island ground at least fMinHight high (not above an object on the island); after
    // kPhysicCheckMaxNum + 1 failed tries one more direction, untested.
    static tw::Vector3 Sphere(const tw::Vector3& rCenter, float fRadius, float fMinHight);

    tw::Vector3 GeneratorPosition() const override;
    float GeneratorRadius() const override { return Radius; }

    void OnSpawn() override;
    void OnDied() override;
    void SpawnMonster();
    void DoClearMonster();
    void CreateMonster(const tw::Vector3& rPosition, DataMonster* rDataMonster, int32_t nLv);
    void OnIObjectHit(DestructibleComponent* rAttack, DestructibleComponent* rSelf,
                      const Hurt& rHurt);
    void OnIObjectDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf);
    void OnTriggerEnter(tw::Collider* rOther) override;

    bool SpawnedMonster() const { return mSpawnMonster; }
    size_t LiveMonsterCount() const { return mMonsterTable.size(); }
    // The live monsters in placing order.
    std::vector<CharacterMonster*> Monsters() const;

  protected:
    // The chest spawners at spawn and removal; the base has none.
    virtual void SpawnChests() {}
    virtual void ChestsDied() {}
    // The row of the next monster of a pack; none skips it (the base places none).
    virtual DataMonster* NextMonsterRow() { return nullptr; }
    virtual bool AllowFX() const { return false; }

    bool mSpawnMonster = false;

  private:
    struct Entry {
        tw::Ref<DestructibleMonsterComponent> Destructible;
        tw::Ref<CharacterMonster> Monster;
        uint64_t Order = 0;
    };
    void RaiseAllMonsterDied();
    void Unsubscribe(DestructibleMonsterComponent& rDestructible);
    // Keyed by the component's address; the entry's handles tell whether it still lives.
    std::map<const DestructibleComponent*, Entry> mMonsterTable;
    uint64_t mNextOrder = 0;
};

}  // namespace Game::Tidewend
