#pragma once

#include <array>

namespace Game::Tidewend {

// The spawners an island scatters: a guarded chest (a trigger monster spawner holding a
// locked chest), a resource spawner, a free-standing chest, and a group of resource and
// monster spawners of which a few switch on.
inline constexpr std::array<const char*, 4> kIslandSpawnerTemplateNames{
    "IslandMonsterSpawner",
    "IslandResourceSpawner",
    "IslandChestSpawner",
    "IslandSpawnerGroup",
};

// Registers every spawner template above; the resource objects and chests they take from
// the pools are registered with the other world objects.
void RegisterIslandSpawnerTemplates();

}  // namespace Game::Tidewend
