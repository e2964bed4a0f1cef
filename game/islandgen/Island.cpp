/*
 * Generates an island under this component: a height map, a collider grid, a visible grid with a
 * coarser far level, and scattered objects. MakeContext fixes setting, seed and style; the ground
 * is then built either in one call through GenerateSteps or by a background job whose result
 * AttachAsync attaches once it has finished. Both orders put the height map before the grids and
 * the collider before the scattering, which casts rays onto it. mContext is shared by the steps,
 * and mPending names the one running operation, so a newer request can displace it.
 */
#include "game/islandgen/Island.h"

#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/GameObjectExtension.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/islandgen/HightMapMeshComputeShader.h"

namespace Skerrow::WorldGenerator {
namespace {

// Bounds the clearing loop in BeginSpawn, which would otherwise never end if a destroyed child
// stayed in the list.
constexpr int kMaxDestroyedChildren = 1000000;
// Placement rays start this far above the island's origin and run kRayLength down, so they reach
// ground from 1000 above to 9000 below it.
constexpr float kRayLift = 1000.0f;
constexpr float kRayLength = 10000.0f;

// The full ground grid draws while the island's land fills at least this share of the view
// height: at the medium quality, within about 0.9 land widths of its centre, which from a
// ship is about the island's range. Farther off, its vertices cost software drawing most
// of a frame for detail a few pixels wide.
constexpr float kGroundNearHeight = 1.0f;

// The collider and the renderer each hold their own copy of the generated mesh.
tw::Mesh* CopyMesh(const tw::Mesh& rSource, const char* name) {
    tw::Mesh* copy = tw::Mesh::Create(name);
    copy->SetVertices(rSource.GetVertices());
    copy->SetNormals(rSource.GetNormals());
    copy->SetUVs(0, rSource.GetUVs(0));
    copy->SetUVs(1, rSource.GetUVs(1));
    // Carried over along with the triangles, because vertex indices past 65535 do not fit the
    // 16-bit format.
    copy->SetIndexFormat(rSource.GetIndexFormat());
    copy->SetTriangles(rSource.GetTriangles());
    copy->RecalculateBounds();
    return copy;
}

// Lets a repeated generation reuse the component of the previous one instead of stacking a second
// on the same object.
template <class T>
T* GetOrAdd(tw::GameObject& rObject) {
    T* c = rObject.GetComponent<T>();
    return c != nullptr ? c : rObject.AddComponent<T>();
}

}  // namespace

Island::Island()
    : mHightMapGen(std::make_unique<CPUHightMapGenerator>()),
      mHightMapMeshGen(std::make_unique<GPUHightMapMeshGenerator>()) {}

// Ends a running operation, so its job is told to stop and whoever holds the operation sees it
// completed.
Island::~Island() {
    CancelPending();
}

float Island::Size() const {
    if (mContext)
        return static_cast<float>(mContext->IslandSize());
    return mStandInSize ? static_cast<float>(*mStandInSize) : 1.0f;
}

void Island::MakeContext(IslandGeneratorSetting& rSetting, uint32_t nSeed, bool bForce,
                         int32_t nStyleIndex) {
    // First, because the pending operation was started for the context that is about to be
    // replaced.
    CancelPending();
    Setting = tw::Ref<IslandGeneratorSetting>(&rSetting);
    Seed = nSeed;
    mContext = std::make_unique<IslandGeneratorContext>(rSetting, nSeed, tw::Vector2{0, 0});
    if (!bForce)
        return;
    if (nStyleIndex >= 0 && static_cast<size_t>(nStyleIndex) < rSetting.Styles.size()) {
        // The constructor has already drawn a style from the seed; this replaces it. With three
        // styles the indices 0 to 2 are accepted, and another index keeps the drawn style.
        mContext->Reset({0, 0}, &rSetting.Styles[static_cast<size_t>(nStyleIndex)]);
    } else {
        tw::Log::Error(
            tw::Format("Island: style index {0} is outside the {1} styles of '{2}'; "
                       "the drawn style is kept",
                       nStyleIndex, rSetting.Styles.size(), rSetting.GetName()));
    }
}

// Runs the steps before returning and ignores a null setting without a message, unlike the
// asynchronous variant.
void Island::DoGenerator(IslandGeneratorSetting* rSetting, uint32_t nSeed, bool bGenSpawn) {
    if (rSetting == nullptr)
        return;
    MakeContext(*rSetting, nSeed, false, 0);
    GenerateSteps(bGenSpawn);
}

void Island::DoGeneratorForceStyle(IslandGeneratorSetting* rSetting, uint32_t nSeed,
                                   int32_t nStyleIndex, bool bGenSpawn) {
    if (rSetting == nullptr)
        return;
    MakeContext(*rSetting, nSeed, true, nStyleIndex);
    GenerateSteps(bGenSpawn);
}

std::shared_ptr<IslandGenerateOperation> Island::DoGeneratorAsync(IslandGeneratorSetting* rSetting,
                                                                  uint32_t nSeed, bool bGenSpawn) {
    if (rSetting == nullptr) {
        tw::Log::Error("Island: no setting to generate from");
        // A refused request still returns an operation, already completed, so a caller waiting on
        // it does not wait forever.
        auto refused = std::make_shared<IslandGenerateOperation>();
        refused->Complete();
        return refused;
    }
    MakeContext(*rSetting, nSeed, false, 0);
    return StartAsync(bGenSpawn);
}

std::shared_ptr<IslandGenerateOperation> Island::DoGeneratorForceStyleAsync(
    IslandGeneratorSetting* rSetting, uint32_t nSeed, int32_t nStyleIndex, bool bGenSpawn) {
    if (rSetting == nullptr) {
        tw::Log::Error("Island: no setting to generate from");
        auto refused = std::make_shared<IslandGenerateOperation>();
        refused->Complete();
        return refused;
    }
    MakeContext(*rSetting, nSeed, true, nStyleIndex);
    return StartAsync(bGenSpawn);
}

// Copies what the job needs into its input while still in this call, so the job does not have to
// read the setting or the context. A later edit of either does not change a map already under way.
std::shared_ptr<IslandGenerateOperation> Island::StartAsync(bool bGenSpawn) {
    auto operation = std::make_shared<IslandGenerateOperation>();
    if (!CheckContext()) {
        operation->Complete();
        return operation;
    }
    const IslandGeneratorSetting& setting = *mContext->Setting();
    IslandGroundJob::Input input;
    input.HightMap = setting.HightMap;
    input.Offsets = mContext->OctavesOffsets();
    // Halving lowers the number of samples, not the extent of the ground: an island of size 400 is
    // sampled 200 x 200 and still spans 400.
    input.MapSize = setting.HightMapHalfSize ? mContext->IslandSize() / 2 : mContext->IslandSize();
    input.Mesh = setting.Mesh;
    input.IslandSize = mContext->IslandSize();
    // The narrowing loses nothing, as CheckContext has already held both sides within 2 to
    // MaxDensityPow2.
    input.ColliderSide = static_cast<int32_t>(
        HightMapMeshGenerator::DensityPow2(input.IslandSize, setting.ColliderDensity));
    input.MeshSide = static_cast<int32_t>(
        HightMapMeshGenerator::DensityPow2(input.IslandSize, setting.MeshDensity));
    // Stops before the job is started. GetRandomOctaveOffset, for one, returns an empty list when
    // the octave count exceeds its limit.
    if (input.HightMap.Octaves > 0 &&
        input.Offsets.size() < static_cast<size_t>(input.HightMap.Octaves)) {
        tw::Log::Error("Island: the context has fewer octave offsets than octaves");
        operation->Complete();
        return operation;
    }
    operation->mJob = std::make_shared<IslandGroundJob>(std::move(input));
    operation->mJob->Start();
    // Set before the coroutine starts, since AttachAsync compares mPending with its own operation
    // and would otherwise take itself for a displaced one.
    mPending = operation;
    StartCoroutine(AttachAsync(tw::Ref<Island>(this), operation, bGenSpawn));
    return operation;
}

// Takes the operation out of mPending before completing it. The coroutine of the cancelled
// operation then finds a mismatch when it resumes and leaves without attaching anything.
void Island::CancelPending() {
    std::shared_ptr<IslandGenerateOperation> pending = std::move(mPending);
    mPending.reset();
    if (pending == nullptr)
        return;
    if (pending->mJob)
        pending->mJob->Cancel();
    pending->Complete();
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// perhaps the island too; rSelf is resolved again after each wait.
tw::Routine Island::AttachAsync(tw::Ref<Island> rSelf,
                                std::shared_ptr<IslandGenerateOperation> rOperation,
                                bool bGenSpawn) {
    std::shared_ptr<IslandGroundJob> job = rOperation->mJob;
    // A plain pointer: the frame's own reference keeps the job alive.
    const IslandGroundJob* worker = job.get();
    co_await tw::WaitUntil{[worker] { return worker->Finished(); }};
    // An island queued for destruction ends the operation from its destructor.
    auto current = [&rSelf, &rOperation]() -> Island* {
        Island* self = rSelf.Get();
        // A different mPending means that this operation was cancelled or that a newer request
        // took its place.
        if (self == nullptr || self->mPending != rOperation || self->IsDestroyQueued() ||
            self->GetGameObject()->IsDestroyQueued())
            return nullptr;
        return self;
    };
    // Returns without completing the operation: CancelPending does that, whether called for a
    // newer request or from the destructor.
    Island* self = current();
    if (self == nullptr || job->Cancelled())
        co_return;
    self->AttachGround(*job);
    if (bGenSpawn) {
        // Spreads the ground and the scattering over two frames. The island can disappear or start
        // another generation in between, hence the second lookup of self.
        co_await tw::WaitForNextFrame{};
        self = current();
        if (self == nullptr)
            co_return;
        self->DoGeneratorSpawn();
    }
    // The pending slot is cleared and the attached flag set before Complete, so that anyone
    // reacting to completion finds both in their final state.
    self->mPending.reset();
    rOperation->mAttached = true;
    rOperation->Complete();
}

// Turns the arrays of a finished job into meshes and components. The arrays are moved out, so a
// job can be attached only once.
void Island::AttachGround(IslandGroundJob& rJob) {
    const IslandGroundJob::Input& input = rJob.GetInput();
    const HightMapSetting& hightMap = input.HightMap;
    if (rJob.NonFiniteSamples() > 0)
        tw::Log::Error(
            tw::Format("CPUHightMapGenerator: {0} noise samples had a non-finite point "
                       "and count as 0 (Scale {1}, {2} octaves)",
                       rJob.NonFiniteSamples(), hightMap.Scale, hightMap.Octaves));
    if (input.MapSize != mHightMapGen->Size())
        mHightMapGen->Reset(input.MapSize);
    // The map is also handed to the island's own generator, so a later DoGeneratorCollider or
    // DoGeneratorMesh works from the heights of this job.
    mHightMapGen->SetData(input.MapSize, std::move(rJob.Heights()));
    auto makeMesh = [](IslandGroundJob::Grid& g, const char* name) -> tw::Mesh* {
        // An empty grid gives no mesh, and the matching child keeps what it had.
        if (g.Positions.empty())
            return nullptr;
        tw::Mesh* mesh = tw::Mesh::Create(name);
        mesh->SetVertices(std::move(g.Positions));
        mesh->SetNormals(std::move(g.Normals));
        mesh->SetUVs(0, std::move(g.UVs));
        // Decided by the number of indices rather than vertices, and before the list is moved into
        // the mesh below, which would leave no count to read.
        mesh->SetIndexFormat(g.Indices.size() >= 65536 ? tw::IndexFormat::UInt32
                                                       : tw::IndexFormat::UInt16);
        mesh->SetTriangles(std::move(g.Indices));
        mesh->RecalculateBounds();
        return mesh;
    };
    // Kept in a local because the same mesh serves twice: for the collider and as the far level of
    // the visible ground.
    tw::Mesh* collider = makeMesh(rJob.Collider(), "IslandCollider");
    if (collider != nullptr) {
        tw::GameObject* child = GetChild("Collider", nullptr);
        GameObjectExtension::SetLayerFromName(child, "IslandCollider");
        GetOrAdd<tw::MeshCollider>(*child)->SetSharedMesh(collider, rJob.TakeColliderShape());
    }
    if (tw::Mesh* ground = makeMesh(rJob.Ground(), "IslandMesh")) {
        tw::GameObject* child = GetChild("Mesh", LODPrefab.Get());
        GetOrAdd<tw::MeshFilter>(*child)->SetSharedMesh(ground);
        GetOrAdd<tw::MeshRenderer>(*child)->SetSharedMaterial(
            mContext->Setting()->MainMaterial.Get());
        ShowGroundByDistance(*child, collider);
    }
}

// Sets up two levels of detail: the full grid up close and the collider's mesh farther away, drawn
// with the same material. With no renderer or no triangles for the far level it changes nothing,
// and the full grid is left to draw by itself.
void Island::ShowGroundByDistance(tw::GameObject& rGround, tw::Mesh* rFar) {
    auto* nearRenderer = rGround.GetComponent<tw::MeshRenderer>();
    if (nearRenderer == nullptr || rFar == nullptr || rFar->GetTriangles().empty())
        return;
    tw::GameObject* far = GetChild("MeshFar", nullptr);
    // The far child has to be on the same layer as the near one, or a camera could show one level
    // and not the other.
    far->SetLayer(rGround.GetLayer());
    GetOrAdd<tw::MeshFilter>(*far)->SetSharedMesh(rFar);
    auto* farRenderer = GetOrAdd<tw::MeshRenderer>(*far);
    farRenderer->SetSharedMaterial(nearRenderer->GetSharedMaterial());
    tw::LOD nearLevel;
    nearLevel.screenRelativeTransitionHeight = kGroundNearHeight;
    nearLevel.renderers.emplace_back(nearRenderer);
    tw::LOD farLevel;
    farLevel.renderers.emplace_back(farRenderer);
    auto* group = GetOrAdd<tw::LODGroup>(*GetGameObject());
    if (!group->SetLODs({nearLevel, farLevel}))
        return;
    group->RecalculateBounds();
    // Sized by the land rather than by the grid, most of which lies under the sea.
    const float land = mContext != nullptr ? mContext->Setting()->Mesh.Radius *
                                                 static_cast<float>(mContext->IslandSize())
                                           : 0.0f;
    // Comes after RecalculateBounds so that the size of the land replaces the one taken from the
    // renderers. Mesh.Radius is a fraction of half the island, so its product with the full size
    // is the land's diameter: 0.6 at size 400 gives 240.
    if (land > 0.0f)
        group->SetSize(land);
}

// Decides whether generation can go ahead before anything is changed. A missing context or setting
// returns false silently; a missing style, a size below 1 or an unusable grid is logged.
bool Island::CheckContext() const {
    const IslandGeneratorContext* c = mContext.get();
    IslandGeneratorSetting* setting = c != nullptr ? c->Setting() : nullptr;
    if (setting == nullptr)
        return false;
    if (c->GetStyle() == nullptr) {
        tw::Log::Error(tw::Format("Island: no style of '{0}' can be drawn; nothing is generated",
                                  setting->GetName()));
        return false;
    }
    const int32_t size = c->IslandSize();
    if (size < 1) {
        tw::Log::Error(
            tw::Format("Island: island size {0} of '{1}' is below 1; nothing is "
                       "generated",
                       size, setting->GetName()));
        return false;
    }
    // Both grids are tested up front, because a refusal found halfway would leave a new collider
    // beside an old or missing visible mesh.
    for (int32_t density : {setting->MeshDensity, setting->ColliderDensity}) {
        const int64_t side = HightMapMeshGenerator::DensityPow2(size, density);
        if (side < 2 || side > HightMapMeshGenerator::MaxDensityPow2) {
            tw::Log::Error(
                tw::Format("Island: a ground grid of {0} vertices per side (size {1}, "
                           "density {2}) is outside 2..{3}; nothing is generated",
                           side, size, density, HightMapMeshGenerator::MaxDensityPow2));
            return false;
        }
    }
    return true;
}

// The order matters: both grids sample the height map, DoGeneratorMesh takes the collider's mesh
// as its far level, and the scattering needs the collider for its rays.
void Island::GenerateSteps(bool bGenSpawn) {
    if (!CheckContext())
        return;
    DoGeneratorHightMap(0);
    DoGeneratorCollider();
    DoGeneratorMesh();
    if (bGenSpawn)
        DoGeneratorSpawn();
}

void Island::DoGeneratorHightMap(int32_t nForceSize) {
    // Called on its own, this step can build a context from the stored setting and seed. An
    // existing context is only tested quietly.
    if (!mContext) {
        if (Setting.Get() == nullptr) {
            tw::Log::Error("Island: no setting to generate from");
            return;
        }
        mContext =
            std::make_unique<IslandGeneratorContext>(*Setting.Get(), Seed, tw::Vector2{0, 0});
        // A context that fails stays in mContext, so the collider, mesh and spawn steps test style
        // and size again for themselves.
        if (!CheckContext())
            return;
    } else if (mContext->GetStyle() == nullptr || mContext->IslandSize() < 1) {
        return;
    }
    // A forced size replaces the island size but is halved as well when the setting asks for it:
    // 512 becomes 256.
    int32_t n = nForceSize > 0 ? nForceSize : mContext->IslandSize();
    const IslandGeneratorSetting& setting = *mContext->Setting();
    if (setting.HightMapHalfSize)
        n /= 2;
    if (mHightMapGen->Size() != n)
        mHightMapGen->Reset(n);
    mHightMapGen->DoGenerator(setting.HightMap, mContext->OctavesOffsets());
}

// Needs a context. One generator makes the collider grid and the visible grid in turn and replaces
// its Data each time, which is why both callers take a copy of the mesh.
void Island::GenerateGround(int32_t nDensity) {
    // Made on first need and then kept; a shader assigned to the field beforehand is used instead.
    if (CSHightMapMesh.Get() == nullptr)
        CSHightMapMesh = tw::Ref<tw::ComputeShader>(HightMapMeshComputeShader::Create());
    mHightMapMeshGen->CSHightMapMesh = CSHightMapMesh;
    mHightMapMeshGen->DoGenerator(mContext->Setting()->Mesh, *mHightMapGen, mContext->IslandSize(),
                                  nDensity);
}

void Island::DoGeneratorCollider() {
    // Without a context the height map step has to run first: it makes the context and the heights
    // this grid is sampled from.
    if (!mContext)
        DoGeneratorHightMap(0);
    if (!mContext || mContext->GetStyle() == nullptr || mContext->IslandSize() < 1)
        return;
    GenerateGround(mContext->Setting()->ColliderDensity);
    const tw::Mesh* mesh = mHightMapMeshGen->Data().Get();
    if (mesh == nullptr)
        return;
    tw::GameObject* child = GetChild("Collider", nullptr);
    // DoGeneratorPosition casts its rays against this layer alone, so a collider left on another
    // layer would give no spawn points.
    GameObjectExtension::SetLayerFromName(child, "IslandCollider");
    GetOrAdd<tw::MeshCollider>(*child)->SetSharedMesh(CopyMesh(*mesh, "IslandCollider"));
}

void Island::DoGeneratorMesh() {
    if (!mContext)
        DoGeneratorHightMap(0);
    if (!mContext || mContext->GetStyle() == nullptr || mContext->IslandSize() < 1)
        return;
    GenerateGround(mContext->Setting()->MeshDensity);
    const tw::Mesh* mesh = mHightMapMeshGen->Data().Get();
    if (mesh == nullptr)
        return;
    tw::GameObject* child = GetChild("Mesh", LODPrefab.Get());
    GetOrAdd<tw::MeshFilter>(*child)->SetSharedMesh(CopyMesh(*mesh, "IslandMesh"));
    GetOrAdd<tw::MeshRenderer>(*child)->SetSharedMaterial(mContext->Setting()->MainMaterial.Get());
    // Looked up with Find because GetChild would create an empty collider child when none exists.
    // Without a collider the far level is left out.
    const tw::Transform* colliderChild = GetTransform()->Find("Collider");
    const tw::MeshCollider* collider =
        colliderChild != nullptr ? colliderChild->GetGameObject()->GetComponent<tw::MeshCollider>()
                                 : nullptr;
    ShowGroundByDistance(*child, collider != nullptr ? collider->GetSharedMesh() : nullptr);
}

// Searches direct children by name and creates the child if none matches. An existing child is
// returned as it is, so the prefab has an effect only at creation.
tw::GameObject* Island::GetChild(std::string_view rChildName, const tw::GameObject* rPrefab) {
    tw::Transform* self = GetTransform();
    for (int i = 0; i < self->ChildCount(); ++i) {
        tw::GameObject* child = self->GetChild(i)->GetGameObject();
        if (child->GetName() == rChildName)
            return child;
    }
    tw::GameObject* child = rPrefab != nullptr ? tw::Instantiate(rPrefab)
                                               : tw::GameObject::Create(std::string(rChildName));
    // Covers a prefab that could not be instantiated: the caller gets an empty object rather than
    // null.
    if (child == nullptr)
        child = tw::GameObject::Create(std::string(rChildName));
    // An instance need not carry the requested name, and without the renaming the next search
    // would miss it and add a second child.
    child->SetName(std::string(rChildName));
    child->GetTransform()->SetParent(self, true);
    // Set after the parent, because the local position is relative to it; this puts the child at
    // the island's origin.
    child->GetTransform()->SetLocalPosition({0, 0, 0});
    GameObjectExtension::SetLayer(child, GetGameObject()->GetLayer());
    return child;
}

// Prepares both forms of the scattering and returns the parent for the new objects, or null when
// the context has no usable style or size.
tw::Transform* Island::BeginSpawn() {
    if (!mContext)
        DoGeneratorCollider();
    if (!mContext || mContext->GetStyle() == nullptr || mContext->IslandSize() < 1)
        return nullptr;
    tw::Transform* root = GetChild("Spawn", nullptr)->GetTransform();
    // Destroying immediately makes the next child move up to index 0, so the loop empties the
    // root. Objects of an earlier run would otherwise remain among the new ones.
    for (int n = 0; root->ChildCount() > 0 && n < kMaxDestroyedChildren; ++n)
        tw::Object::DestroyImmediate(root->GetChild(0)->GetGameObject());
    // Placed before the first chest or spawn draw, in the one-call form and the spread-out form
    // alike.
    mContext->SetSpawnInitializeSeed();
    return root;
}

void Island::SpawnChest(tw::Transform& rRoot) {
    // The draw may yield nothing, for instance from an empty list, and this chest is then left
    // out.
    const PrefabSpawn* chest =
        ProbabilityGenerator::DoGenerator(mContext->TreasureChestSpawnList());
    if (chest == nullptr)
        return;
    // A context of its own for this chest: DoSpawn places every point a context holds, so a shared
    // one would put the earlier chests down again.
    auto context = mContext->CreateSpawnGeneratorContext();
    DoGeneratorPosition(*chest, *context, 1);
    DoSpawn(rRoot, *chest, *context);
}

void Island::DoGeneratorSpawn() {
    tw::Transform* root = BeginSpawn();
    if (root == nullptr)
        return;
    for (int32_t i = 0; i < mContext->GetStyle()->TreasureChestNum; ++i)
        SpawnChest(*root);
    const auto& total = mContext->TotalSpawnList();
    std::vector<std::unique_ptr<PrefabSpawnGeneratorContext>> contexts;
    contexts.reserve(total.size());
    for (const PrefabSpawn* spawn : total) {
        // contexts runs parallel to total, entry by entry. Positions are found for the whole list
        // before the first of its objects is created, so choosing a place comes before any OnSpawn
        // of this list.
        contexts.push_back(mContext->CreateSpawnGeneratorContext());
        DoGeneratorPosition(*spawn, *contexts.back());
    }
    for (size_t i = 0; i < total.size(); ++i)
        DoSpawn(*root, *total[i], *contexts[i]);
}

// Hands over a reference instead of the bare this, since the routine can outlive the island.
tw::Routine Island::DoGeneratorSpawnAsync(float fSpaceTime) {
    return SpawnAsync(tw::Ref<Island>(this), fSpaceTime);
}

tw::Routine Island::SpawnAsync(tw::Ref<Island> rSelf, float fSpaceTime) {
    Island* self = rSelf.Get();
    tw::Transform* root = self != nullptr ? self->BeginSpawn() : nullptr;
    if (root == nullptr)
        co_return;
    tw::Ref<tw::Transform> rootRef(root);
    const IslandGeneratorContext* context = self->mContext.get();
    // The island, its context and the root may all go between frames.
    auto alive = [&]() {
        // Both pointers are fetched anew, as the old ones may dangle after a wait. A context made
        // in the meantime also ends the run, because the stored pointer then refers to one that is
        // gone.
        self = rSelf.Get();
        root = rootRef.Get();
        return self != nullptr && root != nullptr && self->mContext.get() == context;
    };
    const int32_t chests = context->GetStyle()->TreasureChestNum;
    for (int32_t i = 0; i < chests; ++i) {
        self->SpawnChest(*root);
        // A spacing of 0 or less still waits a frame, so a single frame creates at most one chest.
        if (fSpaceTime > 0.0f)
            co_await tw::WaitForSeconds{fSpaceTime};
        else
            co_await tw::WaitForNextFrame{};
        if (!alive())
            co_return;
    }
    // Held by value, so the loops below do not depend on the list inside the context across waits.
    const std::vector<const PrefabSpawn*> total = context->TotalSpawnList();
    std::vector<std::unique_ptr<PrefabSpawnGeneratorContext>> contexts;
    contexts.reserve(total.size());
    // The positions are settled within one frame, without a wait; only the creation of the objects
    // is spread out.
    for (const PrefabSpawn* spawn : total) {
        contexts.push_back(self->mContext->CreateSpawnGeneratorContext());
        self->DoGeneratorPosition(*spawn, *contexts.back());
    }
    for (size_t i = 0; i < total.size(); ++i) {
        // One wait per entry, not per object: an entry with 20 points creates its 20 objects in
        // the same frame.
        self->DoSpawn(*root, *total[i], *contexts[i]);
        if (fSpaceTime > 0.0f)
            co_await tw::WaitForSeconds{fSpaceTime};
        else
            co_await tw::WaitForNextFrame{};
        if (!alive())
            co_return;
    }
}

void Island::DoGeneratorPosition(const PrefabSpawn& rSpawn, PrefabSpawnGeneratorContext& rContext) {
    DoGeneratorPosition(rSpawn, rContext, rSpawn.GetSpawnNum(rContext));
}

// Looks for up to nNum points, with at most kPositionTries attempts for each. A point that finds
// no valid place is dropped, so the context can end up with fewer than asked for, or none.
void Island::DoGeneratorPosition(const PrefabSpawn& rSpawn, PrefabSpawnGeneratorContext& rContext,
                                 int32_t nNum) {
    if (!mContext)
        return;
    ERandom& random = rContext.Random();
    // The same radius inside which the ground follows the height map, though halved as an integer:
    // size 401 with Radius 0.6 gives 200 x 0.6 = 120.
    const float reach =
        mContext->Setting()->Mesh.Radius * static_cast<float>(rContext.IslandSize() / 2);
    // Restricts the rays to the ground collider, so objects on other layers do not catch them.
    const int mask = tw::LayerMask::GetMask({"IslandCollider"});
    const tw::Vector3 center = GetTransform()->GetPosition();
    for (int32_t k = 0; k < nNum; ++k) {
        for (int t = 0; t < kPositionTries; ++t) {
            // Whole degrees from 0 to 359, as the upper bound of the integer range is excluded.
            const float angle = static_cast<float>(random.Range(0, 360));
            const tw::Vector3 direction =
                tw::Quaternion::AngleAxis(angle, tw::Vector3::Up()) * tw::Vector3::Forward();
            // Uniform in distance, not in area, so points gather towards the centre: half the
            // attempts fall within half the reach, which is a quarter of the disc.
            const float distance = random.Range(0.0f, reach);
            const tw::Vector3 origin =
                center + direction * distance + tw::Vector3{0.0f, kRayLift, 0.0f};
            tw::RaycastHit hit;
            // A miss uses up one attempt together with its two random draws.
            if (!tw::Physics::Raycast(origin, tw::Vector3::Down(), hit, kRayLength, mask))
                continue;
            if (rSpawn.IsValidPosition(hit.point, hit.normal, rContext)) {
                // Recorded at once, so the validity test of the following points can take this one
                // into account.
                rContext.AddSpawnPoint(hit.point);
                break;
            }
        }
    }
}

// Creates one object per recorded point. The empty case is tested before the template, so a
// missing template is reported only when there was something to place.
void Island::DoSpawn(tw::Transform& rRoot, const PrefabSpawn& rSpawn,
                     PrefabSpawnGeneratorContext& rContext) {
    const std::vector<tw::Vector3> points = rContext.SpawnPointList();
    if (points.empty())
        return;
    if (rSpawn.Prefab.Get() == nullptr) {
        tw::Log::Error(
            tw::Format("Island: a spawn entry of {0} points has no template", points.size()));
        return;
    }
    for (const tw::Vector3& point : points) {
        tw::GameObject* instance = tw::Instantiate(rSpawn.Prefab.Get());
        if (instance == nullptr)
            continue;
        instance->GetTransform()->SetParent(&rRoot, true);
        // Set as a world position after parenting, because the points come from ray hits in world
        // space.
        instance->GetTransform()->SetPosition(point);
        // Runs before OnSpawn, so the object's own callback sees the adjustments made by the spawn
        // entry.
        rSpawn.OnSpawnInstanceSet(*instance, rContext);
        // Notifies the first component that implements the interface and stops there; components
        // on child objects are not searched.
        for (size_t i = 0; i < instance->ComponentCount(); ++i) {
            if (auto* generated = dynamic_cast<IGenerateObject*>(instance->GetComponentAt(i))) {
                generated->OnSpawn();
                break;
            }
        }
    }
}

}  // namespace Skerrow::WorldGenerator
