#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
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
        building.reset();
        GameRunTest::TearDown();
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
        const char* panel;
        EUIMainShowMode mode;
    };
    const Shot shots[] = {
        {"pack", UIPack::kTemplateName, EUIMainShowMode::Pack},
        {"craft", UIQuickCreateCraft::kTemplateName, EUIMainShowMode::Craft},
        {"building-create", UIBuildingCreate::kTemplateName, EUIMainShowMode::BuildingCreate},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        screen->SwitchMode(shot.mode);
        tw::GameObject* panel = tw::Instantiate(TemplateLibrary::Get(shot.panel),
                                                screen->GetGameObject()->GetTransform());
        ASSERT_NE(panel, nullptr);
        app->Run(1);
        panel->SendMessage("Refresh", tw::SendMessageOptions::DontRequireReceiver);
        if (auto* pack = panel->GetComponent<UIPack>())
            pack->Refresh();
        if (auto* craft = panel->GetComponent<UIQuickCreateCraft>()) {
            craft->Refresh();
            craft->StartCoroutine(craft->DefaultSelectCraft(tw::Ref<UIQuickCreateCraft>(craft)));
        }
        if (auto* create = panel->GetComponent<UIBuildingCreate>())
            create->Refresh();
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
        tw::Object::DestroyImmediate(panel);
        screen->SwitchMode(EUIMainShowMode::Main);
    }
}

}  // namespace
}  // namespace Game::Tidewend
