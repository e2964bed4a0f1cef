/*
 * Runs a pooled island from spawn to death. Spawning announces the encounter, generates the
 * island, scatters its objects and then lays a square grid of navigation tiles, each stage awaited
 * before the next begins. The coroutines are free functions that hold a reference to the island
 * and look it up again after waiting, since it may be destroyed in between. Dying strips the
 * children and leaves the container.
 */
#include "game/world/IslandPrefab.h"

#include <cmath>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

namespace {

// Far more children than a tile set ever has; the loop cannot run away.
constexpr int kMaxNavChildren = 1'000'000;

tw::Routine SpawnSteps(tw::Ref<IslandPrefab> rSelf) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastEncounterIsland();
    co_await tw::WaitForSecondsRealtime{0.1f};
    IslandPrefab* self = rSelf.Get();
    if (self == nullptr)
        co_return;
    // The low 32 bits of the clock's ticks make the seed, so a respawned island normally comes out
    // different.
    const auto seed = static_cast<uint32_t>(tw::Time::LocalNow().Ticks() & 0xFFFFFFFFLL);
    std::shared_ptr<Skerrow::WorldGenerator::IslandGenerateOperation> generation =
        self->ForceStyleIndex == -1 ? self->DoGeneratorAsync(self->Setting.Get(), seed, false)
                                    : self->DoGeneratorForceStyleAsync(
                                          self->Setting.Get(), seed, self->ForceStyleIndex, false);
    // A null operation is not waited for, and scattering still goes ahead.
    if (generation != nullptr)
        co_await generation;
    self = rSelf.Get();
    if (self == nullptr)
        co_return;
    co_await self->DoGeneratorSpawnAsync(self->SpawnSpaceTime);
    self = rSelf.Get();
    if (self == nullptr)
        co_return;
    // Comes last so that the tiles are built over finished ground and scattered objects.
    co_await self->DoBuildNavMeshAsync();
}

tw::Routine NavSteps(tw::Ref<IslandPrefab> rSelf) {
    IslandPrefab* self = rSelf.Get();
    if (self == nullptr)
        co_return;
    const float size = self->Size();
    tw::Log::Info(tw::Format("Size: {0}", size));
    const float tile = self->NavMeshSize;
    const int32_t rows = IslandPrefab::NavMeshRows(size, tile);
    tw::GameObject* root = self->GetChild("NavMesh", nullptr);
    if (root == nullptr)
        co_return;
    tw::Transform* rootTransform = root->GetTransform();
    // Clears the tiles of an earlier build. Taking child 0 each time works because immediate
    // destruction lowers the count at once.
    for (int i = 0; i < kMaxNavChildren && rootTransform->ChildCount() > 0; ++i)
        tw::Object::DestroyImmediate(rootTransform->GetChild(0)->GetGameObject());
    const tw::GameObject* prefab = self->NavMeshPrefab.Get();
    if (prefab == nullptr) {
        tw::Log::Warning("IslandPrefab: no navigation tile template, no tiles", self);
        co_return;
    }
    tw::Ref<tw::GameObject> rootRef(root);
    // Distance from the centre of the grid to the centre of its first tile. Five tiles of 60 give
    // 150 - 30 = 120, so the tile centres run from -120 to 120 around the root.
    const float half = tile * static_cast<float>(rows) * 0.5f - tile * 0.5f;
    for (int32_t x = 0; x < rows; ++x) {
        for (int32_t z = 0; z < rows; ++z) {
            tw::GameObject* parent = rootRef.Get();
            // Root and template are looked up again for each tile, because the waits below let
            // other code destroy either of them in the meantime.
            prefab = rSelf ? rSelf->NavMeshPrefab.Get() : nullptr;
            if (parent == nullptr || prefab == nullptr)
                co_return;
            tw::GameObject* copy = tw::Instantiate(prefab, parent->GetTransform(), false);
            if (copy == nullptr)
                co_return;
            copy->GetTransform()->SetLocalPositionAndRotation(
                tw::Vector3(tile * static_cast<float>(x) - half, 0.0f,
                            tile * static_cast<float>(z) - half),
                tw::Quaternion::Identity());
            if (auto* surface = copy->GetComponent<tw::NavMeshSurface>()) {
                // The tile's side replaces the authored width and depth, while the authored height
                // is kept.
                const tw::Vector3 authored = surface->GetSize();
                surface->SetSize(tw::Vector3(tile, authored.y, tile));
                // Building one tile at a time, with a pause after each, spreads the cost over many
                // frames.
                co_await surface->BuildAsync();
            }
            co_await tw::WaitForSeconds{0.1f};
        }
    }
}

}  // namespace

int32_t IslandPrefab::NavMeshRows(float fIslandSize, float fTileSize) {
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes,
    // before the divisions below.
    if (!(fTileSize > 0.0f)) {
        tw::Log::Error(
            tw::Format("IslandPrefab: a navigation tile size of {0} builds one tile", fTileSize));
        return 1;
    }
    // The stretch from the edge of the centre tile to the edge of the island. An island of 300
    // with tiles of 60 gives 120, which is 2 tiles a side and 5 rows. An island of 200 gives 70,
    // where the remainder adds a tile: about 2.17 a side, 5.33 in all, cut to 5. An island of 10
    // gives -25, which comes to 0 rows and is raised to 1.
    const float a = fIslandSize * 0.5f - fTileSize * 0.5f;
    const float whole = a / fTileSize + (std::fmod(a, fTileSize) > 0.0f ? 1.0f : 0.0f);
    const auto rows = static_cast<int32_t>(whole * 2.0f + 1.0f);
    // Small islands would get no row at all, and their monsters could not walk.
    return rows < 1 ? 1 : rows;
}

void IslandPrefab::OnSpawn() {
    StartCoroutine(HandleOnSpawn());
}

tw::Routine IslandPrefab::HandleOnSpawn() {
    // Passes a reference rather than this, so the routine can notice that the island has gone.
    return SpawnSteps(tw::Ref<IslandPrefab>(this));
}

tw::Routine IslandPrefab::DoBuildNavMeshAsync() {
    return NavSteps(tw::Ref<IslandPrefab>(this));
}

void IslandPrefab::OnDied() {
    if (tw::GameObject* go = GetGameObject()) {
        const tw::GameObject* keep = LODPrefab.Get();
        // The children are gathered first because destroying them while walking the transform
        // would shift the indices and skip some.
        std::vector<tw::Ref<tw::GameObject>> children;
        tw::Transform* transform = go->GetTransform();
        for (int i = 0; i < transform->ChildCount(); ++i)
            children.emplace_back(transform->GetChild(i)->GetGameObject());
        for (tw::Ref<tw::GameObject>& child : children) {
            // The reference is tested again, as destroying one child may have taken another with
            // it.
            if (child && child.Get() != keep)
                tw::Object::DestroyImmediate(child.Get());
        }
    }
    if (Skerrow::IGenerateObjectContainer* container = mContainer.Get())
        container->Remove(this);
}

void IslandPrefab::SetContainer(Skerrow::IGenerateObjectContainer* rContainer) {
    // Leaving comes before the new container is stored, so the island is not listed in two at
    // once. Passing the current container again removes and re-adds it.
    if (Skerrow::IGenerateObjectContainer* old = mContainer.Get())
        old->Remove(this);
    mContainer = rContainer;
    if (Skerrow::IGenerateObjectContainer* container = mContainer.Get())
        container->Add(this);
}

}  // namespace Game::Tidewend
