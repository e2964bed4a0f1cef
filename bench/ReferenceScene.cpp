/*
 * Builds a repeatable, heavily loaded game scene to measure, in two separate runs. The first
 * starts the game's modules, fills in a ship and a finished tutorial, and flushes them to a data
 * folder. The second loads that save through the normal scene start, then adds what the save
 * lacks: it trims the floating objects, places an island and waits for it to arrive, then adds
 * monsters and sends the shark. The modules and caches are process-wide, so each run ends by
 * destroying its application first and clearing that shared state afterwards.
 */
#include "bench/ReferenceScene.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "app/BuildingEditorState.h"
#include "app/EnterScene.h"
#include "app/GameStartup.h"
#include "app/PlayerState.h"
#include "app/ShipBuildingState.h"
#include "app/ShipState.h"
#include "app/WeatherState.h"
#include "app/WorldState.h"
#include "engine/app/Application.h"
#include "engine/app/StateDump.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "engine/ui/SpriteRegistry.h"
#include "framework/core/Module.h"
#include "game/building/BuildingManager.h"
#include "game/building/EBuildingRotation.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/DataItemCraft.h"
#include "game/data/DataMonster.h"
#include "game/data/FloatingSetting.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabSpawnNum/Fixed.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/GameGuide.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/SharkManager.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend::Bench {

namespace {

using R = EBuildingRotation;
using Skerrow::WorldGenerator::IslandGeneratorSetting;
using Skerrow::WorldGenerator::PrefabSpawn;

// Count sorts the live pieces by these same ids, so a piece placed under another id would still
// add to Pieces but to none of the separate totals, storage aside.
constexpr int32_t kFloor = 40001;
constexpr int32_t kWall = 40002;
constexpr int32_t kNet = 41004;
constexpr int32_t kWorkbench = 41031;
constexpr int32_t kFurnace = 41032;

// The deck: 8 x 8 floors of 5 grid units round the origin, walled round with 32 walls,
// the net ahead of the bow wall, storage and the two crafting buildings on the deck.
constexpr int kDeckSide = 8;
// Grid units along one floor tile. Neighbouring floors stand this far apart, and half of it,
// rounded down to 2, takes a wall from a tile's centre to its edge.
constexpr int kCell = 5;

// The island off the starboard side: far enough that the player is not within its range
// (which sends the shark home) and near enough to be in view. Its one style has a fixed
// size and only the fixed-count entries below.
constexpr float kIslandDistance = 150.0f;
constexpr int32_t kIslandSize = 220;
// Monsters are placed at growing distances from the island's centre, starting at the minimum. The
// maximum is a bound the last one stays short of, and it also serves as the generator's Radius.
constexpr float kMonsterRingMin = 15.0f;
constexpr float kMonsterRingMax = 45.0f;

// Upper bounds on the set-up, so that a broken scene ends the run instead of hanging.
constexpr int kLandingFrames = 120;
// At the fixed step of 1/60 second this allows 100 seconds of game time for the island to arrive.
constexpr int kArrivalFrameCap = 6000;
// Frames run after the last navigation tile so that its build joins the mesh.
constexpr int kSettleFrames = 60;

// Adds one piece to the module's saved list, with its grid coordinates turned into a world
// position. No scene object is made here; that is left to the run that loads the save.
void AddPiece(MBuilding& rModule, int32_t nItemId, int nX, int nY, int nZ, R eRotation) {
    auto state = std::make_shared<MBuildingState>();
    state->BuildingItemId = nItemId;
    state->Position = BuildingManager::GPositionToPosition(Vector3Int{nX, nY, nZ});
    state->Rotation = eRotation;
    rModule.BuildingStateList.push_back(std::move(state));
}

void BuildShipStates(MBuilding& rModule) {
    // Starting from an empty list makes the total exact: 64 floors, 32 walls, a net, a storage box
    // and two crafting buildings are the 100 pieces that SetUp checks for.
    rModule.BuildingStateList.clear();
    // With a side of 8 the cells run from -4 to 3, so floor centres lie between -20 and 15 grid
    // units and the deck reaches slightly further to the negative side.
    const int low = -kDeckSide / 2;
    const int high = low + kDeckSide - 1;
    for (int i = low; i <= high; ++i)
        for (int j = low; j <= high; ++j)
            AddPiece(rModule, kFloor, i * kCell, 0, j * kCell, R::None);
    // Port and starboard walls run the whole side; bow and stern walls stop short of the
    // corners, whose cell a side wall already holds. Two short inner walls on each side
    // screen the deck's middle.
    const int edge = kCell / 2;
    // The side walls stand at x = -22 and x = 17, eight to a side. Skipping both corner cells
    // leaves six each for bow and stern, so the outer ring has 16 + 12 = 28 walls.
    for (int k = low; k <= high; ++k) {
        AddPiece(rModule, kWall, low * kCell - edge, 1, k * kCell, R::Left);
        AddPiece(rModule, kWall, high * kCell + edge, 1, k * kCell, R::Right);
        if (k == low || k == high)
            continue;
        AddPiece(rModule, kWall, k * kCell, 1, low * kCell - edge, R::Back);
        AddPiece(rModule, kWall, k * kCell, 1, high * kCell + edge, R::Forward);
    }
    // These four inner walls, at x = -13 and x = 12, bring the walls to 32.
    for (int k : {-2, -1}) {
        AddPiece(rModule, kWall, (low + 1) * kCell + edge, 1, k * kCell, R::Right);
        AddPiece(rModule, kWall, (high - 1) * kCell + edge, 1, k * kCell, R::Right);
    }
    // One cell beyond the last floor row puts the net at z = 20, past the bow wall at z = 17.
    AddPiece(rModule, kNet, 0, 0, (high + 1) * kCell, R::None);
    AddPiece(rModule, MBuilding::kStorageBuildingItemId, -kCell, 1, 0, R::None);
    AddPiece(rModule, kWorkbench, kCell, 1, 0, R::None);
    AddPiece(rModule, kFurnace, kCell, 1, kCell, R::None);
}

// Two units of the first recipe of each crafting building that has one, queued as a
// player would leave them.
void QueueCrafts(MBuilding& rModule, const GameData& rData) {
    for (const std::shared_ptr<MBuildingState>& state : rModule.BuildingStateList) {
        if (state->BuildingItemId != kWorkbench && state->BuildingItemId != kFurnace)
            continue;
        // The first matching row in table order is taken, so the queued recipe follows the data. A
        // building that no recipe asks for is left without a queue, and that is not an error.
        const auto row = std::find_if(rData.CraftTable.begin(), rData.CraftTable.end(),
                                      [&](const DataItemCraft& c) {
                                          return c.RequireBuildingItemId == state->BuildingItemId;
                                      });
        if (row == rData.CraftTable.end())
            continue;
        state->InitCraft();
        state->CreateCraft(row->Id);
        state->CreateCraft(row->Id);
    }
}

void UnregisterSections() {
    tw::StateDump::Unregister(PlayerState::kSection);
    tw::StateDump::Unregister(WorldState::kSection);
    tw::StateDump::Unregister(ShipState::kSection);
    tw::StateDump::Unregister(ShipBuildingState::kSection);
    tw::StateDump::Unregister(BuildingEditorState::kSection);
    tw::StateDump::Unregister(WeatherState::kSection);
}

// What a run leaves behind in the process besides its data folder.
void ClearRun() {
    // Both callers destroy the application before they come here, so the scene is no longer
    // running when the modules, templates and caches it used are dropped.
    UnregisterSections();
    TemplateLibrary::ClearBuilt();
    PrefabMap::DestroyInstance();
    Skerrow::Module::InstanceList.clear();
    MWorld::GInstance = {};
    MBuilding::GInstance = {};
    MPlayer::GInstance = {};
    GameGuide::GInstance.reset();
    tw::PlayerPrefs::SetStore(nullptr);
    tw::RenderAssets::Clear();
    tw::SpriteRegistry::Clear();
    tw::AudioSystem::Shutdown();
    tw::Input::Reset();
    tw::DataFolder::SetOverride({});
    // The cached assets hold references to the templates that went with the run.
    tw::Resources::Clear();
}

IslandPrefab* CurrentIsland() {
    // The controller is looked up afresh on each call, so the result follows a scene change. Null
    // means either that there is no controller or that it has no island at present.
    const WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    return control != nullptr ? control->CurrentIslandPrefab() : nullptr;
}

MonsterGenerator* Monsters() {
    IslandPrefab* island = CurrentIsland();
    // The name has to match the child that PlaceMonsters creates. Before that child exists, or
    // without an island, the result is null and Count reports no monsters.
    tw::GameObject* holder =
        island != nullptr ? island->GetChild("BenchMonsters", nullptr) : nullptr;
    return holder != nullptr ? holder->GetComponent<MonsterGenerator>() : nullptr;
}

// A fixed count of one authored entry, its template and conditions kept.
PrefabSpawn FixedEntry(const PrefabSpawn& rAuthored, int32_t nNum) {
    // The copy shares its SpawnNum with the authored entry, so a new Fixed object replaces the
    // pointer; writing the number through the old one would change the authored entry too.
    PrefabSpawn entry = rAuthored;
    entry.Probability = 100;
    auto fixed = std::make_shared<Skerrow::WorldGenerator::PrefabSpawnNum::Fixed>();
    fixed->Num = nNum;
    entry.SpawnNum = fixed;
    return entry;
}

// The game's own assets, whatever a run before pointed the resources at; returns the folder
// to go back to.
std::string UseGameAssets() {
    std::string previous = tw::Resources::Root();
    // Clearing comes before the new root is set, so that an asset cached from the old folder is
    // not handed out under the same name.
    tw::Resources::Clear();
    tw::Resources::SetRoot(TW_ASSETS_DIR "/resources");
    return previous;
}

// The processor time of the calling thread: a frame's own cost, without the time the
// thread waited for a processor.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. Only
    // the difference between two readings on the same thread is of use.
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

ReferenceScene::ReferenceScene() = default;

ReferenceScene::~ReferenceScene() {
    Stop();
}

tw::AppOptions ReferenceScene::Options(const std::filesystem::path& rDataDir, uint32_t nSeed) {
    tw::AppOptions options;
    options.headless = true;
    options.fixedDt = kFrameDt;
    options.seed = nSeed;
    options.dataDir = rDataDir.string();
    return options;
}

bool ReferenceScene::WriteSave(const std::filesystem::path& rDataDir, std::string& rError) {
    // The run made here ends by clearing process-wide modules and caches, which would pull them
    // from under an application that is still alive.
    if (tw::Application::Current() != nullptr) {
        rError = "ReferenceScene: a save is written in a run of its own";
        return false;
    }
    std::error_code ignored;
    // The error-code form does not throw when the folder cannot be made, so a failure here does
    // not end the call.
    std::filesystem::create_directories(rDataDir, ignored);
    const std::string root = UseGameAssets();
    bool written = false;
    try {
        // The application lives inside the try block, so it is destroyed before ClearRun both on
        // the normal path and when an exception is caught.
        tw::Application app(Options(rDataDir));
        StartUp(app);
        MPlayer* player = MPlayer::Instance();
        MBuilding* building = MBuilding::Instance();
        MWorld* world = MWorld::Instance();
        GameSetting* setting = GameSetting::Instance();
        if (player == nullptr || building == nullptr || world == nullptr || setting == nullptr ||
            !setting->DataTable) {
            rError = "ReferenceScene: the modules or the settings did not load";
        } else {
            // The tutorial is behind the player, which lets islands come.
            player->FirstRunGame = true;
            player->GuideStep = 4;
            player->SetDirty();
            BuildShipStates(*building);
            QueueCrafts(*building, *setting->DataTable);
            building->SetDirty();
            world->SetDirty();
            // The modules changed above are marked dirty first, then flushed while the application
            // and its preferences store are still there.
            Skerrow::Module::FlushOnQuit();
            // Success is judged by the stored keys of the building and player modules. The world
            // module is flushed as well, but a missing key of its own does not fail the save.
            written = tw::PlayerPrefs::HasKey(building->PrefsKey()) &&
                      tw::PlayerPrefs::HasKey(player->PrefsKey());
            if (!written)
                rError = "ReferenceScene: the modules did not write the save";
        }
    } catch (const std::exception& e) {
        rError = std::string("ReferenceScene: the save run stopped: ") + e.what();
        written = false;
    }
    ClearRun();
    tw::Resources::SetRoot(root);
    return written;
}

bool ReferenceScene::Start(const tw::AppOptions& rOptions, std::string& rError, bool bWindowed) {
    // Ending an earlier run first lets the same object be started again. The flag is set before
    // anything is built, so a start that fails halfway is still cleaned up by Stop or the
    // destructor.
    Stop();
    mStarted = true;
    mPreviousRoot = UseGameAssets();
    try {
        return SetUp(rOptions, rError, bWindowed);
    } catch (const std::exception& e) {
        rError = std::string("ReferenceScene: the scene stopped: ") + e.what();
        return false;
    }
}

bool ReferenceScene::SetUp(const tw::AppOptions& rOptions, std::string& rError, bool bWindowed) {
    tw::Input::Reset();
    mApp = std::make_unique<tw::Application>(rOptions);
    StartUp(*mApp);
    mWindowed = false;
    if (bWindowed) {
        mHost = std::make_unique<tw::WindowHost>(*mApp);
        tw::ShowSettings show;
        show.window.hidden = true;
        show.openSoundDevice = false;
        // Start reports the mode it really got. When that is headless the host is dropped, so Host
        // gives null and the run goes on without a window instead of failing.
        mWindowed = mHost->Start(show) != tw::ShowMode::Headless;
        if (!mWindowed)
            mHost.reset();
    }
    // The range is changed before the scene loads, so that the chunks filled during loading
    // already use it. Without a floating setting this step is skipped.
    if (GameSetting* setting = GameSetting::Instance(); setting && setting->Floating) {
        // 17 a chunk: the nine chunks round the ship give 153, trimmed to the count below.
        setting->Floating->MinCount = 17;
        setting->Floating->MaxCount = 18;
    }
    RegisterEnterScene();
    tw::SceneManager::LoadScene("Enter");
    // These frames are run directly and not through Step, so loading the scene stays out of the
    // arrival figures. At 1/60 second each they cover two seconds.
    for (int i = 0; i < kLandingFrames; ++i)
        mApp->Frame();
    const MWorld* world = MWorld::GInstance.Get();
    if (world == nullptr || world->CPlayer.Get() == nullptr || !world->CPlayer->InShip()) {
        rError = "ReferenceScene: the player did not land aboard";
        return false;
    }
    // Checked before anything is added to the scene, so a save with missing pieces is reported as
    // such and not measured as a lighter ship.
    if (MBuilding::GInstance.Get() == nullptr ||
        MBuilding::GInstance->BuildingStateList.size() != static_cast<size_t>(kPieces)) {
        rError = "ReferenceScene: the save's ship did not load";
        return false;
    }
    SetFloatingCount();
    if (!PlaceIsland(rError))
        return false;
    // The island arrives as it does in play: generated in the background, scattered over
    // frames, then its navigation tiles one by one.
    IslandPrefab* island = CurrentIsland();
    int built = 0;
    int settle = 0;
    // Frames count towards settling once all tiles are there. If NavMeshRows gives 3, for example,
    // that is from the ninth tile on, and the loop ends 60 such frames later or at the cap.
    for (int i = 0; i < kArrivalFrameCap && settle < kSettleFrames; ++i) {
        Step();
        // The island is fetched again after every frame because the controller may have let it go
        // meanwhile; a null ends the wait and is reported as a failure below.
        island = CurrentIsland();
        if (island == nullptr)
            break;
        tw::GameObject* nav = island->GetChild("NavMesh", nullptr);
        const int32_t rows = IslandPrefab::NavMeshRows(island->Size(), island->NavMeshSize);
        built = nav != nullptr ? nav->GetTransform()->ChildCount() : 0;
        if (built >= rows * rows)
            ++settle;
    }
    if (island == nullptr || settle < kSettleFrames) {
        rError =
            tw::Format("ReferenceScene: the island did not finish arriving ({0} tiles)", built);
        return false;
    }
    if (!PlaceMonsters(rError))
        return false;
    // A missing shark manager does not fail the set-up; it shows up as Shark being false in Count.
    if (MWorld* live = MWorld::GInstance.Get(); live && live->GetSharkManager()) {
        live->GetSharkManager()->DoAttackTarget();
    }
    // The shark, sent at the ship, and the monsters take their first steps.
    for (int i = 0; i < 2; ++i)
        mApp->Frame();
    return true;
}

void ReferenceScene::Step() {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = ThreadCpuMs();
    mApp->Frame();
    // Wall time is taken before the second processor reading. The two maxima are kept apart, so
    // the worst wall time and the worst processor time may come from different frames.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    mArrivalWorstMs = std::max(mArrivalWorstMs, ms);
    mArrivalWorstCpuMs = std::max(mArrivalWorstCpuMs, ThreadCpuMs() - cpuBegin);
    ++mArrivalFrames;
}

bool ReferenceScene::PlaceIsland(std::string& rError) {
    WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    PrefabMap* map = PrefabMap::Instance();
    const auto* authored = tw::Resources::Load<IslandGeneratorSetting>("Islands/Grassland");
    if (control == nullptr || map == nullptr || authored == nullptr) {
        rError = "ReferenceScene: no world controller, pool or grassland setting";
        return false;
    }
    // The loaded asset is shared through the resource cache, so the styles are changed on a clone;
    // editing the asset itself would alter it for other users of it.
    std::unique_ptr<tw::Reflected> copy = tw::CloneObject(*authored);
    auto* setting = dynamic_cast<IslandGeneratorSetting*>(copy.get());
    if (setting == nullptr) {
        rError = "ReferenceScene: the grassland setting did not copy";
        return false;
    }
    // Ownership moves only after the cast has succeeded: on a failed cast the base pointer still
    // owns the clone and frees it. The island gets a plain reference, and mSetting keeps the
    // object alive.
    copy.release();
    mSetting.reset(setting);
    IslandGeneratorSetting::Style style;
    style.Probability = 100;
    style.Size = kIslandSize;
    style.SizeOffsetMin = 0;
    style.SizeOffsetMax = 0;
    style.VegetationNumMin = style.VegetationNumMax = 0;
    style.MineralNumMin = style.MineralNumMax = 0;
    style.CropsNumMin = style.CropsNumMax = 0;
    style.MonsterNumMin = style.MonsterNumMax = 0;
    style.TreasureChestTypeMin = style.TreasureChestTypeMax = 0;
    style.TreasureChestNum = 0;
    // The authored entries' templates in the shares of a grown island: trees most, then
    // rocks, then crops.
    std::vector<std::pair<const PrefabSpawn*, int32_t>> shares;
    const int32_t vegetation[] = {90, 60, 50};
    const int32_t minerals[] = {60, 40, 30};
    const int32_t crops[] = {30, 25, 15};
    auto take = [&](const std::vector<PrefabSpawn>& rList, const int32_t* rNums) {
        for (size_t i = 0; i < rList.size() && i < 3; ++i)
            shares.emplace_back(&rList[i], rNums[i]);
    };
    take(setting->VegetationSpawns, vegetation);
    take(setting->MineralSpawns, minerals);
    take(setting->CropsSpawns, crops);
    int32_t total = 0;
    // The shares are 200, 130 and 70, which make 400. A list with fewer than three entries falls
    // short: without a third crop the total is 385, and the set-up stops here.
    for (const auto& [spawn, num] : shares)
        total += num;
    if (total != kIslandObjects) {
        rError = tw::Format("ReferenceScene: the grassland entries give {0} objects", total);
        return false;
    }
    for (const auto& [spawn, num] : shares)
        style.SpecialSpawns.push_back(FixedEntry(*spawn, num));
    // With a single style in the list, index 0, forced on the island below, is the only valid
    // choice, so the style's probability does not matter.
    setting->Styles = {style};

    IslandPrefab* island = map->AllocIsland();
    if (island == nullptr) {
        rError = "ReferenceScene: the pool gave no island";
        return false;
    }
    control->SetIsland(island);
    island->Setting = tw::Ref<IslandGeneratorSetting>(setting);
    island->ForceStyleIndex = 0;
    island->GetTransform()->SetParent(control->GetTransform(), false);
    const MWorld* world = MWorld::GInstance.Get();
    const tw::Vector3 ship = world != nullptr ? world->ShipPosition : tw::Vector3();
    // The offset runs along x from the ship's position, or from the origin without a world module.
    // A ship at x = 10 puts the island at x = 160.
    island->GetTransform()->SetLocalPosition(ship + tw::Vector3(kIslandDistance, 0.0f, 0.0f));
    // Called last, once the island has its setting, style, parent and position.
    island->OnSpawn();
    return true;
}

bool ReferenceScene::PlaceMonsters(std::string& rError) {
    IslandPrefab* island = CurrentIsland();
    const GameSetting* setting = GameSetting::Instance();
    if (island == nullptr || setting == nullptr || !setting->DataTable) {
        rError = "ReferenceScene: no island or data tables for the monsters";
        return false;
    }
    const std::vector<DataMonster*>& rows = setting->DataTable->MonsterNormalTable();
    // Besides giving a clear message, this keeps the remainder below from dividing by zero.
    if (rows.empty()) {
        rError = "ReferenceScene: the monster table has no normal monster";
        return false;
    }
    tw::GameObject* holder = tw::GameObject::Create("BenchMonsters", island->GetTransform());
    holder->SetLayer(island->GetGameObject()->GetLayer());
    auto* generator = holder->AddComponent<MonsterGenerator>();
    generator->Radius = kMonsterRingMax;
    const tw::Vector3 center = island->GetTransform()->GetPosition();
    for (int32_t i = 0; i < kMonsters; ++i) {
        // The ring is cut into kMonsters equal steps of 5 units, so the six distances are 15, 20,
        // 25, 30, 35 and 40.
        const float radius = kMonsterRingMin + (kMonsterRingMax - kMonsterRingMin) *
                                                   static_cast<float>(i) /
                                                   static_cast<float>(kMonsters);
        const tw::Vector3 at = MonsterGeneratorBase::Sphere(center, radius, 1.5f);
        // Table rows are reused in turn when there are fewer than monsters: with four rows, the
        // fifth and sixth monsters take the first two again.
        generator->CreateMonster(at, rows[static_cast<size_t>(i) % rows.size()],
                                 MonsterGeneratorBase::kMonsterLevel);
    }
    // Counts what the generator really holds, so a monster that CreateMonster did not bring to
    // life fails the set-up.
    if (generator->LiveMonsterCount() != static_cast<size_t>(kMonsters)) {
        rError = tw::Format("ReferenceScene: {0} monsters came", generator->LiveMonsterCount());
        return false;
    }
    return true;
}

void ReferenceScene::SetFloatingCount() {
    WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    if (control == nullptr)
        return;
    int32_t live = 0;
    // Frozen chunks are left out here and in Count alike, so the trimmed number and the reported
    // one rest on the same rule.
    for (const auto& [index, chunk] : control->Grid.Chunks()) {
        if (chunk && !chunk->IsFreeze())
            live += static_cast<int32_t>(chunk->ObjectList().size());
    }
    WorldChunkPrefab* center = control->Grid.Center.Get();
    // Objects are taken from the end of the centre chunk's list only; 153 live ones lose three. A
    // count already at or below the target is left as it is, since nothing is added here.
    while (center != nullptr && live > kFloating && !center->ObjectList().empty()) {
        Skerrow::IGenerateObject* object = center->ObjectList().back().Get();
        if (object == nullptr)
            break;
        object->OnDied();
        // Removing the object from the list is what moves the loop on; otherwise back() would give
        // the same object again.
        center->Remove(object);
        center->OnFree(object);
        --live;
    }
}

void ReferenceScene::Stop() {
    if (!mStarted)
        return;
    mStarted = false;
    // The host was built on the application, so it goes first. The island inside the application
    // refers to mSetting, so the setting goes after it.
    mHost.reset();
    mApp.reset();
    mSetting.reset();
    ClearRun();
    // Comes after ClearRun has emptied the resource cache, so later loads read from the folder
    // that was in use before Start.
    tw::Resources::SetRoot(mPreviousRoot);
}

ReferenceCounts ReferenceScene::Count() {
    ReferenceCounts counts;
    if (const MBuilding* building = MBuilding::GInstance.Get()) {
        for (const std::shared_ptr<MBuildingState>& state : building->BuildingStateList) {
            // A saved state without a scene object is not a live piece, so Pieces can be lower
            // than the length of the list.
            if (state->BuildingObject.Get() == nullptr)
                continue;
            ++counts.Pieces;
            switch (state->BuildingItemId) {
                case kFloor:
                    ++counts.Floors;
                    break;
                case kWall:
                    ++counts.Walls;
                    break;
                case kNet:
                    ++counts.Nets;
                    break;
                case kWorkbench:
                case kFurnace:
                    ++counts.CraftingBuildings;
                    break;
                case MBuilding::kStorageBuildingItemId:
                    ++counts.Storages;
                    break;
                default:
                    break;
            }
        }
    }
    if (IslandPrefab* island = CurrentIsland()) {
        // The scattered objects are counted as direct children of the island's Spawn node; without
        // that node the count stays 0.
        if (tw::GameObject* spawn = island->GetChild("Spawn", nullptr))
            counts.IslandObjects = spawn->GetTransform()->ChildCount();
    }
    if (const MonsterGenerator* generator = Monsters())
        counts.Monsters = static_cast<int32_t>(generator->LiveMonsterCount());
    if (const MWorld* world = MWorld::GInstance.Get()) {
        counts.Shark =
            world->GetSharkManager() != nullptr && world->GetSharkManager()->Shark() != nullptr;
        counts.PlayerAboard = world->CPlayer.Get() != nullptr && world->CPlayer->InShip();
    }
    if (const WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>()) {
        for (const auto& [index, chunk] : control->Grid.Chunks()) {
            if (chunk && !chunk->IsFreeze())
                counts.Floating += static_cast<int32_t>(chunk->ObjectList().size());
        }
    }
    return counts;
}

}  // namespace Game::Tidewend::Bench
