#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/ERandom.h"
#include "framework/core/IGenerator.h"

namespace Skerrow::WorldGenerator {

// One kind of scattered object: its weight among the entries of its kind, its template, how
// many to place, where they may stand and what is set on each instance.
class PrefabSpawn : public Skerrow::IGenerator {
  public:
    // What a count, condition or setter may read during one entry's scattering.
    class IGeneratrContext {
      public:
        virtual ~IGeneratrContext() = default;
        virtual int32_t IslandSize() const = 0;
        // The island's shared generator.
        virtual ERandom& Random() = 0;
        virtual const std::vector<tw::Vector3>& SpawnPointList() const = 0;
    };
    class ISpawnCondition : public tw::Reflected {
      public:
        virtual bool IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3 rPointNormal,
                                     IGeneratrContext& rContext) const = 0;
    };
    class IInstanceSet : public tw::Reflected {
      public:
        virtual void OnSpawned(tw::GameObject& rInstance, IGeneratrContext& rContext) const = 0;
    };
    class ISpawnNum : public tw::Reflected {
      public:
        virtual int32_t GetSpawnNum(IGeneratrContext& rContext) const = 0;
    };

    int32_t Probability = 0;
    tw::Ref<tw::GameObject> Prefab;
    // Missing: no instances.
    std::shared_ptr<ISpawnNum> SpawnNum;
    // Missing entries count as none.
    std::vector<std::shared_ptr<ISpawnCondition>> SpawnConditions;
    std::vector<std::shared_ptr<IInstanceSet>> InstanceSets;

    int GetProbability() const override { return Probability; }

    int32_t GetSpawnNum(IGeneratrContext& rContext) const;
    // The conditions in order; the first failure stops.
    bool IsValidPosition(tw::Vector3 rSpawnPosition, tw::Vector3 rPointNormal,
                         IGeneratrContext& rContext) const;
    // The setters in order.
    void OnSpawnInstanceSet(tw::GameObject& rInstance, IGeneratrContext& rContext) const;
};

}  // namespace Skerrow::WorldGenerator
