/*
 * Keeps a 3 by 3 block of world chunks around a position. RefreshAllChunk finds the centre index,
 * fills the nine named slots from MapChunk or the pool, then freezes the known chunks outside the
 * block and frees those of them that are dead. MapChunk holds the chunks by index, ChunkList
 * mirrors the slots, and FreezeChunkList is rebuilt on each refresh. The grid that refreshed last
 * also provides the "chunks" section of the state dump.
 */
#include "game/world/WorldChunkGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/StateDump.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/WorldChunkSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kDumpSection = "chunks";
constexpr size_t kBlockSize = 9;
// Room for the block and the chunks frozen around it before the lists must grow.
constexpr size_t kMapCapacity = 32;

// The grid whose callback fills the dump section, or null. It is compared by address to decide who
// may unregister.
const WorldChunkGrid* gDumpedGrid = nullptr;

// Ties a named member to its offset from the centre, so loops can fill and read the nine members
// without naming each.
struct Slot {
    tw::Ref<WorldChunkPrefab> WorldChunkGrid::*Member;
    int X;
    int Z;
};

// "Top" is +1 on the z index, "Right" +1 on x.
constexpr std::array<Slot, kBlockSize> kSlots{{
    {&WorldChunkGrid::LeftTop, -1, 1},
    {&WorldChunkGrid::Top, 0, 1},
    {&WorldChunkGrid::RightTop, 1, 1},
    {&WorldChunkGrid::Left, -1, 0},
    {&WorldChunkGrid::Center, 0, 0},
    {&WorldChunkGrid::Right, 1, 0},
    {&WorldChunkGrid::LeftBottom, -1, -1},
    {&WorldChunkGrid::Bottom, 0, -1},
    {&WorldChunkGrid::RightBottom, 1, -1},
}};

tw::JsonValue IndexJson(const Vector3Int& rIndex) {
    tw::JsonValue value = tw::JsonValue::MakeArray();
    value.Push(tw::JsonValue::MakeInt(rIndex.x));
    value.Push(tw::JsonValue::MakeInt(rIndex.y));
    value.Push(tw::JsonValue::MakeInt(rIndex.z));
    return value;
}

// Centimetres are enough to tell objects apart and keep the dump readable.
tw::JsonValue PositionJson(const tw::Vector3& rPosition) {
    tw::JsonValue value = tw::JsonValue::MakeArray();
    // 12.3456 becomes 1235 after scaling and rounding, and is written as 12.35.
    for (float axis : {rPosition.x, rPosition.y, rPosition.z})
        value.Push(tw::JsonValue::MakeFloat(std::round(axis * 100.0f) / 100.0f));
    return value;
}

}  // namespace

WorldChunkGrid::WorldChunkGrid() {
    ChunkList.reserve(kBlockSize);
    FreezeChunkList.reserve(kBlockSize);
    MapChunk.reserve(kMapCapacity);
}

// Starts from the default constructor, so the slots, the lists and the centre index are not taken
// over.
WorldChunkGrid::WorldChunkGrid(const WorldChunkGrid& rOther) : WorldChunkGrid() {
    Water = rOther.Water;
}

// A copy is a new grid on the same water: the chunks stay with the grid that made them.
WorldChunkGrid& WorldChunkGrid::operator=(const WorldChunkGrid& rOther) {
    // Chunks this grid already holds stay in it; only the water is replaced, and chunks spawned
    // earlier keep the water they were given.
    Water = rOther.Water;
    return *this;
}

WorldChunkGrid::~WorldChunkGrid() {
    // The registered callback holds a raw pointer to its grid, so it must go before the grid does.
    // A grid that no longer owns the section leaves it alone, or it would remove another grid's
    // callback.
    if (gDumpedGrid == this) {
        tw::StateDump::Unregister(kDumpSection);
        gDumpedGrid = nullptr;
    }
}

// Moving the centre from x 0 to x 1 shifts the block from -1..1 to 0..2: the three chunks at -1
// are frozen, and the three at 2 are taken from MapChunk if still there, else from the pool.
void WorldChunkGrid::RefreshAllChunk(tw::Transform* rWorldTransform, const tw::Vector3& rPosition) {
    ClaimStateDump();
    const Vector3Int ref = WorldChunkPrefab::ChunkSetting().PositionToIndex(rPosition);
    mCenterIndex = ref;
    for (const Slot& slot : kSlots)
        this->*slot.Member = RecvWorldChunk(rWorldTransform, ref, slot.X, slot.Z);
    // Has to run before the loop below, since InChunkList decides from this list which chunks stay
    // awake.
    UpdateChunkList();
    FreezeChunkList.clear();
    for (size_t i = 0; i < MapChunk.size();) {
        WorldChunkPrefab* chunk = MapChunk[i].second.Get();
        if (chunk == nullptr) {
            // Destroyed behind the grid's back: nothing is left to freeze or free.
            MapChunk.erase(MapChunk.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (InChunkList(chunk)) {
            chunk->SetFreeze(false);
        } else {
            chunk->SetFreeze(true);
            FreezeChunkList.emplace_back(chunk);
        }
        // Advances only when nothing was erased; after an erase the next entry already sits at i.
        ++i;
    }
    for (size_t i = 0; i < FreezeChunkList.size();) {
        WorldChunkPrefab* chunk = FreezeChunkList[i].Get();
        // Only frozen chunks are looked at, so a dead chunk inside the block stays until the block
        // moves away from it.
        if (chunk == nullptr || !chunk->IsDead()) {
            ++i;
            continue;
        }
        FreezeChunkList.erase(FreezeChunkList.begin() + static_cast<std::ptrdiff_t>(i));
        // Without this, FindChunk would go on handing out a chunk that is back in the pool. It
        // leaves both lists before OnDied and the free.
        EraseFromMap(chunk);
        chunk->OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->FreeWorldChunk(chunk);
    }
}

WorldChunkPrefab* WorldChunkGrid::RecvWorldChunk(tw::Transform* rWorldTransform,
                                                 const Vector3Int& rRefIndex, int nOffsetX,
                                                 int nOffsetZ) {
    // The y index comes from the centre unchanged; the block spreads only over x and z.
    const Vector3Int key{rRefIndex.x + nOffsetX, rRefIndex.y, rRefIndex.z + nOffsetZ};
    // Finds frozen chunks as well, so a player who turns back gets the same chunk with its
    // contents; RefreshAllChunk then unfreezes it.
    if (WorldChunkPrefab* found = FindChunk(key))
        return found;
    PrefabMap* map = PrefabMap::Instance();
    WorldChunkPrefab* chunk = map != nullptr ? map->AllocWorldChunk() : nullptr;
    // The slot stays null, and the next refresh tries again because nothing was entered in
    // MapChunk.
    if (chunk == nullptr)
        return nullptr;
    tw::Transform* transform = chunk->GetTransform();
    transform->SetParent(rWorldTransform, false);
    // A local position, which equals the world position only while the parent sits at the origin
    // without rotation or scale; CheckWorldTransform tests for that.
    transform->SetLocalPosition(WorldChunkPrefab::ChunkSetting().IndexToPosition(key));
    // Set before OnSpawn, so the chunk already has its water when it starts up.
    chunk->Water = Water;
    chunk->OnSpawn();
    MapChunk.emplace_back(key, chunk);
    return chunk;
}

// Follows the order of kSlots, with LeftTop at 0 and Center at 4. Null slots are copied too, which
// keeps these positions fixed.
void WorldChunkGrid::UpdateChunkList() {
    ChunkList.clear();
    for (const Slot& slot : kSlots)
        ChunkList.push_back(this->*slot.Member);
}

WorldChunkPrefab* WorldChunkGrid::Item(int nIndex) const {
    if (nIndex < 0 || nIndex >= Length()) {
        tw::Log::Error(tw::Format("WorldChunkGrid: no chunk slot {0} of {1}", nIndex, Length()));
        return nullptr;
    }
    // May be null without an error when the slot itself is empty.
    return ChunkList[static_cast<size_t>(nIndex)].Get();
}

void WorldChunkGrid::SetItem(int nIndex, WorldChunkPrefab* rChunk) {
    if (nIndex < 0 || nIndex >= Length()) {
        tw::Log::Error(tw::Format("WorldChunkGrid: no chunk slot {0} of {1}", nIndex, Length()));
        return;
    }
    // Changes the list only, not the named member or MapChunk, so the next refresh overwrites it.
    ChunkList[static_cast<size_t>(nIndex)] = rChunk;
}

WorldChunkPrefab* WorldChunkGrid::FindChunk(const Vector3Int& rIndex) const {
    // A destroyed chunk still matches its key but yields null, so RecvWorldChunk adds a new entry
    // beside it; the same refresh then drops the dead one.
    for (const auto& [key, chunk] : MapChunk)
        if (key == rIndex)
            return chunk.Get();
    return nullptr;
}

bool WorldChunkGrid::InChunkList(const WorldChunkPrefab* rChunk) const {
    for (const tw::Ref<WorldChunkPrefab>& entry : ChunkList)
        if (entry.Get() == rChunk)
            return true;
    return false;
}

void WorldChunkGrid::EraseFromMap(const WorldChunkPrefab* rChunk) {
    auto it = std::find_if(MapChunk.begin(), MapChunk.end(),
                           [rChunk](const auto& rEntry) { return rEntry.second.Get() == rChunk; });
    if (it != MapChunk.end())
        MapChunk.erase(it);
}

bool WorldChunkGrid::CheckWorldTransform(const tw::Transform* rWorldTransform) {
    // Chunks without a parent are placed directly in the world, so null passes.
    if (rWorldTransform == nullptr)
        return true;
    const tw::Vector3 position = rWorldTransform->GetPosition();
    const tw::Quaternion rotation = rWorldTransform->GetRotation();
    const tw::Vector3 scale = rWorldTransform->GetLossyScale();
    constexpr float kTolerance = 1e-4f;
    // The squared lengths are compared with the squared tolerance, which saves a root. The
    // rotation is tested through the absolute value of w, because a quaternion and its negative
    // describe the same turn and both 1 and -1 mean none.
    const bool identity = position.SqrMagnitude() <= kTolerance * kTolerance &&
                          std::abs(std::abs(rotation.w) - 1.0f) <= kTolerance &&
                          (scale - tw::Vector3::One()).SqrMagnitude() <= kTolerance * kTolerance;
    if (!identity)
        tw::Log::Error(
            tw::Format("WorldChunkGrid: the world transform must sit at the origin "
                       "without rotation or scale, or chunks are freed under the "
                       "wrong index (position {0}, {1}, {2})",
                       position.x, position.y, position.z));
    return identity;
}

tw::JsonValue WorldChunkGrid::DumpState() const {
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("center", IndexJson(mCenterIndex));
    tw::JsonValue chunks = tw::JsonValue::MakeArray();
    for (const auto& [key, ref] : MapChunk) {
        const WorldChunkPrefab* chunk = ref.Get();
        // The method is const and only skips destroyed chunks; removing them is left to the
        // refresh.
        if (chunk == nullptr)
            continue;
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("index", IndexJson(key));
        entry.Add("frozen", tw::JsonValue::MakeBool(chunk->IsFreeze()));
        tw::JsonValue floating = tw::JsonValue::MakeArray();
        for (const auto& child : chunk->ObjectList()) {
            const auto* object = dynamic_cast<const FloatingPrefab*>(child.Get());
            if (object == nullptr)
                continue;
            tw::JsonValue item = tw::JsonValue::MakeObject();
            item.Add("kind", tw::JsonValue::MakeString(object->PrefabName()));
            item.Add("position", PositionJson(object->GetTransform()->GetPosition()));
            floating.Push(std::move(item));
        }
        // Counts every entry of the object list, while "floating" holds only those that are a
        // FloatingPrefab, so the two numbers can differ.
        entry.Add("floatingCount",
                  tw::JsonValue::MakeInt(static_cast<int64_t>(chunk->ObjectList().size())));
        entry.Add("floating", std::move(floating));
        chunks.Push(std::move(entry));
    }
    state.Add("chunks", std::move(chunks));
    return state;
}

void WorldChunkGrid::ClaimStateDump() {
    if (gDumpedGrid == this)
        return;
    // Taking the section over also changes whose destructor may unregister it. Later refreshes of
    // the same grid return above without registering again.
    gDumpedGrid = this;
    tw::StateDump::Register(kDumpSection, [this]() { return DumpState(); });
}

}  // namespace Game::Tidewend
