/*
 * Reports how many copies each template pool has made and how many are free. Collect gathers the
 * pools of the existing map, sorts them, and turns each into a small object through PoolValue; the
 * world chunk pool is added last, outside the sorted names.
 */
#include "app/PoolState.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/StateDump.h"
#include "framework/core/GOPool.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {
tw::JsonValue PoolValue(const Skerrow::GOPool& pool) {
    tw::JsonValue value = tw::JsonValue::MakeObject();
    value.Add("made", tw::JsonValue::MakeInt(static_cast<int64_t>(pool.MadeCount())));
    value.Add("free", tw::JsonValue::MakeInt(static_cast<int64_t>(pool.FreeCount())));
    return value;
}
}  // namespace

tw::JsonValue PoolState::Collect() {
    // The map as it is: a dump never makes it.
    const PrefabMap* map = PrefabMap::GInstance.Get();
    if (map == nullptr)
        return {};
    // By name, so that two dumps list the pools alike.
    std::vector<std::pair<std::string, const Skerrow::GOPool*>> pools;
    // Entries without a pool are skipped, so PoolValue can take a reference. The list only borrows
    // raw pointers, which is enough because the map keeps owning the pools while Collect runs.
    for (const auto& [name, pool] : map->NameToPrefabs) {
        if (pool)
            pools.emplace_back(name, pool.get());
    }
    std::sort(pools.begin(), pools.end());
    tw::JsonValue state = tw::JsonValue::MakeObject();
    for (const auto& [name, pool] : pools)
        state.Add(name, PoolValue(*pool));
    // The chunk pool has no template name, so it gets a fixed key in parentheses, and no key at
    // all when there is no such pool.
    if (const Skerrow::GOPool* chunks = map->WorldChunkPool())
        state.Add("(world chunks)", PoolValue(*chunks));
    return state;
}

void PoolState::Register() {
    tw::StateDump::Register(kSection, &PoolState::Collect);
}

}  // namespace Game::Tidewend
