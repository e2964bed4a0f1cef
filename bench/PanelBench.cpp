/*
 * Times how long the game's UI panels take to be shown and refreshed. Each benchmark builds a
 * PanelScene, which starts the whole game against a temporary data directory, loads a scene with a
 * canvas, and fills the player and building state that the panels read. Open() then creates one
 * panel from its template under that canvas and hides it again. EnterPanel() times activation plus
 * Refresh(), leaving the hiding out, while the perk benchmark keeps its panel shown and times
 * Refresh() alone. The set-up works on process-wide state such as the resource root, so the
 * scene's destructor has to put it back for the next benchmark.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/core/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UIStorage.h"
#include "game/ui/panels/UITask.h"

namespace {

using namespace Game::Tidewend;

// The game's start-up with the shipped tables, headless; a canvas holding the inventory,
// storage and crafting panels; a full pocket, every recipe unlocked, and a crafting
// building with a storage and a queue of three entries as the open building.
struct PanelScene {
    // The order matters: the resource root is set before StartUp(), and Fill() and the canvas
    // lookup wait for the frame after LoadScene().
    PanelScene() {
        tw::Log::SetConsoleEnabled(false);
        // The process id in the name keeps two runs at the same time from sharing a directory,
        // which the first to finish would delete under the other.
        data = std::filesystem::temp_directory_path() /
               ("tw_bench_panels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        oldRoot = tw::Resources::Root();
        tw::Resources::SetRoot(TW_ASSETS_DIR "/resources");
        tw::AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0 / 60.0;
        options.seed = 1;
        options.dataDir = data.string();
        app = std::make_unique<tw::Application>(options);
        StartUp(*app);
        // The lambda captures nothing, so its local canvas is not the member of that name; the
        // member is found later by the object name "Canvas".
        tw::SceneManager::RegisterScene("PanelBench", [](tw::Scene&) {
            auto* canvas = tw::ui::RectTransform::Create("Canvas");
            canvas->GetGameObject()->AddComponent<tw::ui::Canvas>();
        });
        tw::SceneManager::LoadScene("PanelBench");
        app->Frame();
        Fill();
        canvas = tw::GameObject::Find("Canvas");
        // These frames run after Fill(), so work that the new state sets off in them is over
        // before any timing starts.
        for (int i = 0; i < 10; ++i)
            app->Frame();
    }
    // The application goes first, while the resources and the data directory still exist. The
    // members are destroyed after this body, so keep holds the building state alive through the
    // shutdown. The error code makes a failed removal silent instead of throwing from a
    // destructor.
    ~PanelScene() {
        app.reset();
        tw::Resources::Clear();
        tw::Resources::SetRoot(oldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        tw::Log::SetConsoleEnabled(true);
    }
    // Without a player or tables nothing is filled; without a building the pocket and the recipes
    // are filled but no crafting queue is made.
    void Fill() {
        MPlayer* player = MPlayer::Instance();
        GameData* tables = GameSetting::Tables();
        if (player == nullptr || tables == nullptr)
            return;
        // The row only moves forward, so each filled slot gets a different item. With StackMax
        // values 1, 0, 5 the first slot takes row 0, and the second skips row 1 and takes row 2.
        // When the table runs out, the remaining slots stay as they were.
        size_t row = 0;
        for (const auto& slot : player->PocketSlotList) {
            while (row < tables->ItemTable.size() && tables->ItemTable[row].StackMax < 1)
                ++row;
            if (row >= tables->ItemTable.size())
                break;
            slot->Fill(tables->ItemTable[row].Id, 1);
            ++row;
        }
        for (const DataItemCraft& craft : tables->CraftTable)
            player->DoAddUnlockCraftItem(craft.Id, false);
        MBuilding* building = MBuilding::Instance();
        if (building == nullptr)
            return;
        auto state = std::make_shared<MBuildingState>();
        // The first recipe that needs a building decides which building this is, so at least that
        // recipe matches in the queue loop below.
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId > 0) {
                state->BuildingItemId = craft.RequireBuildingItemId;
                break;
            }
        building->BuildingStateList.push_back(state);
        state->InitCraft();
        // The queue length is read again for each recipe, so a CreateCraft() that adds nothing
        // does not use up one of the three places.
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId == state->BuildingItemId &&
                state->CreatingCraftItems.size() < 3)
                state->CreateCraft(craft.Id);
        if (!building->BuildingEditor)
            building->BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
        // The editor gets a plain pointer and does not own the state; the building's list and keep
        // do.
        building->BuildingEditor->CurrentBuilding = state.get();
        keep = state;
    }
    // Returns the panel component, or null if the template's root object has no T.
    template <class T>
    T* Open(const char* rTemplate) {
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(rTemplate),
                                             canvas ? canvas->GetTransform() : nullptr);
        // The panel is active for this one frame, so first-frame work is done before the timed
        // loop.
        app->Frame();
        go->SetActive(false);
        return go->GetComponent<T>();
    }

    std::filesystem::path data;
    std::string oldRoot;
    std::unique_ptr<tw::Application> app;
    tw::GameObject* canvas = nullptr;
    // A second owner of the open building's state, so that it lives even if the building's list
    // lets go of it.
    std::shared_ptr<MBuildingState> keep;
};

// Entering a panel's mode as the main screen does: shown, then refreshed.
template <class T>
void EnterPanel(benchmark::State& state, const char* rTemplate) {
    // The library may call a benchmark function several times while it looks for an iteration
    // count; each call gets a fresh scene, built outside the timed loop.
    PanelScene scene;
    T* panel = scene.Open<T>(rTemplate);
    if (panel == nullptr) {
        state.SkipWithError("no panel");
        return;
    }
    for (auto _ : state) {
        panel->GetGameObject()->SetActive(true);
        panel->Refresh();
        // The panel must be hidden again, or the next SetActive(true) would change nothing and
        // only the refresh would be measured.
        state.PauseTiming();
        panel->GetGameObject()->SetActive(false);
        state.ResumeTiming();
    }
}

void BM_EnterPack(benchmark::State& state) {
    EnterPanel<UIPack>(state, UIPack::kTemplateName);
}
void BM_EnterStorage(benchmark::State& state) {
    EnterPanel<UIStorage>(state, UIStorage::kTemplateName);
}
void BM_EnterCraft(benchmark::State& state) {
    EnterPanel<UIQuickCreateCraft>(state, UIQuickCreateCraft::kTemplateName);
}
void BM_EnterBuildingList(benchmark::State& state) {
    EnterPanel<UIBuildingList>(state, UIBuildingList::kTemplateName);
}
void BM_EnterBuildingCreate(benchmark::State& state) {
    EnterPanel<UIBuildingCreate>(state, UIBuildingCreate::kTemplateName);
}
void BM_EnterPlayerPerk(benchmark::State& state) {
    EnterPanel<UIPlayerPerk>(state, UIPlayerPerk::kTemplateName);
}
void BM_EnterTask(benchmark::State& state) {
    EnterPanel<UITask>(state, UITask::kTemplateName);
}
void BM_EnterShop(benchmark::State& state) {
    EnterPanel<UIShop>(state, UIShop::kTemplateName);
}

// The perk panel's refresh while shown, over every perk of the shipped table at level 30
// with points to spend, so badges of all three states are drawn.
void BM_PerkRefreshWithEveryPerk(benchmark::State& state) {
    PanelScene scene;
    // Level and points are set before the panel is created, so its first frame already sees them.
    if (MPlayer* player = MPlayer::Instance()) {
        player->SetPlayerLevel(30);
        player->SetPlayerPerk(5);
    }
    auto* panel = scene.Open<UIPlayerPerk>(UIPlayerPerk::kTemplateName);
    if (panel == nullptr) {
        state.SkipWithError("no panel");
        return;
    }
    panel->GetGameObject()->SetActive(true);
    // One refresh before the loop keeps the cost of the first fill out of the measured ones.
    panel->Refresh();
    for (auto _ : state)
        panel->Refresh();
    const GameData* tables = GameSetting::Tables();
    state.counters["perks"] =
        tables != nullptr ? static_cast<double>(tables->PlayerPerkTable.size()) : 0.0;
}

BENCHMARK(BM_EnterPack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterStorage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterCraft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterBuildingList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterBuildingCreate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterPlayerPerk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterShop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerkRefreshWithEveryPerk)->Unit(benchmark::kMicrosecond);

}  // namespace
