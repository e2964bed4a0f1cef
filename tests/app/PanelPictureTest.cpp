#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UIStorage.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// The inventory, hand-craft and crafting-building panels over the game scene in a window
// (SDL's offscreen driver), kept under build/pictures.
class PanelPictureTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        resources.Write("MPlayer.json",
                        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                        R"("FirstRunGame":true,"Quality":1,"GuideStep":4})");
    }
    void TearDown() override {
        // The panels' views let go of the building's slots as the scene goes.
        GameRunTest::TearDown();
        building.reset();
    }

    // Wood and rope in the pocket, every recipe unlocked, a crafting building with a queue.
    void Fill() {
        MPlayer* player = MPlayer::Instance();
        GameData* tables = GameSetting::Tables();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(tables, nullptr);
        for (size_t i = 0; i < player->PocketSlotList.size() && i < tables->ItemTable.size(); ++i)
            if (player->PocketSlotList[i]->IsEmpty())
                player->PocketSlotList[i]->Fill(tables->ItemTable[i].Id, 1);
        for (const DataItemCraft& craft : tables->CraftTable)
            player->DoAddUnlockCraftItem(craft.Id, false);
        building = std::make_shared<MBuildingState>();
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId > 0) {
                building->BuildingItemId = craft.RequireBuildingItemId;
                break;
            }
        building->InitCraft();
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId == building->BuildingItemId &&
                building->CreatingCraftItems.size() < 2)
                building->CreateCraft(craft.Id);
        MBuilding* ship = MBuilding::Instance();
        ASSERT_NE(ship, nullptr);
        if (!ship->BuildingEditor)
            ship->BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
        ship->BuildingEditor->CurrentBuilding = building.get();
    }

    std::shared_ptr<MBuildingState> building;
};

TEST_F(PanelPictureTest, TheWindowShowsThePackTheCraftPanelAndTheCraftingBuilding) {
    tw::test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const std::filesystem::path pictures = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(pictures);
    Start();
    host = std::make_unique<tw::WindowHost>(*app);
    tw::ShowSettings show;
    show.openSoundDevice = false;
    if (host->Start(show) == tw::ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    Enter();
    ASSERT_EQ(app->Run(75), 75);
    UIMain* screen = UIMain::Instance.Get();
    ASSERT_NE(screen, nullptr);
    Fill();

    struct Shot {
        const char* name;
        EUIMainShowMode mode;
    };
    const Shot shots[] = {
        {"pack", EUIMainShowMode::Pack},
        {"craft", EUIMainShowMode::Craft},
        {"building-create", EUIMainShowMode::BuildingCreate},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        screen->SwitchMode(shot.mode);
        if (shot.mode == EUIMainShowMode::Craft) {
            UIQuickCreateCraft* craft =
                screen->QuickCreateCraftPlane.Get()->GetComponentInChildren<UIQuickCreateCraft>();
            ASSERT_NE(craft, nullptr);
            craft->StartCoroutine(craft->DefaultSelectCraft(tw::Ref<UIQuickCreateCraft>(craft)));
        }
        app->Run(3);
        const std::filesystem::path file = pictures / (std::string("panel-") + shot.name + ".png");
        std::filesystem::remove(file);
        host->RequestScreenshot(file.string());
        app->Run(1);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        tw::Image picture;
        std::string error;
        ASSERT_TRUE(tw::Image::ReadPng(file.string(), picture, error)) << error;
        // The panel's dark box covers the centre.
        const tw::Color centre = picture.Pixel(picture.width / 2, picture.height / 2);
        EXPECT_LT(centre.r + centre.g + centre.b, 1.2f);
        screen->SwitchMode(EUIMainShowMode::Main);
    }
}

// Headless: each mode shows its placed panel, refreshed on entry, over a hidden stand-in.
TEST_F(PanelPictureTest, EachModeShowsItsPanelRefreshedOnEntry) {
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);
    UIMain* screen = UIMain::Instance.Get();
    ASSERT_NE(screen, nullptr);
    Fill();
    MPlayer* player = MPlayer::Instance();

    screen->SwitchMode(EUIMainShowMode::Pack);
    app->Run(1);
    UIPack* pack = screen->PackPlane.Get()->GetComponentInChildren<UIPack>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->PackList.ContentList().size(), player->PocketSlotList.size());
    EXPECT_FALSE(
        screen->PackPlane.Get()->GetTransform()->Find("Box")->GetGameObject()->ActiveSelf());

    screen->SwitchMode(EUIMainShowMode::Craft);
    app->Run(1);
    EXPECT_FALSE(pack->GetGameObject()->ActiveInHierarchy());
    UIQuickCreateCraft* craft =
        screen->QuickCreateCraftPlane.Get()->GetComponentInChildren<UIQuickCreateCraft>();
    ASSERT_NE(craft, nullptr);
    EXPECT_FALSE(craft->CraftListAll.ContentList().empty());

    screen->SwitchMode(EUIMainShowMode::BuildingList);
    app->Run(1);
    UIBuildingList* list =
        screen->BuildingListPlane.Get()->GetComponentInChildren<UIBuildingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Building.ContentList().empty());

    screen->SwitchMode(EUIMainShowMode::BuildingCreate);
    app->Run(1);
    UIBuildingCreate* create =
        screen->BuildingCreatePlane.Get()->GetComponentInChildren<UIBuildingCreate>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->CurrentBuilding(), building.get());
    EXPECT_FALSE(create->CreatingItemList.ContentList().empty());

    screen->SwitchMode(EUIMainShowMode::Storage);
    app->Run(1);
    UIStorage* storage = screen->StoragePlane.Get()->GetComponentInChildren<UIStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->CurrentBuilding(), building.get());
    EXPECT_FALSE(storage->StorageList.ContentList().empty());
    screen->SwitchMode(EUIMainShowMode::Main);
}

}  // namespace
}  // namespace Game::Tidewend
