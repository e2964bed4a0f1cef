/*
 * Drives the game's UI panels through the real scene and checks what they show, once by reading
 * pixels from screenshots and once by inspecting the widgets. Both tests run in the same order:
 * start the app, enter the game, run 75 frames, then call Fill so that the panels have items,
 * recipes and a building to list. The windowed test then walks a table of shots, each opening a
 * panel, saving a PNG, measuring the ink under its visible Chinese texts and closing the panel
 * again. The other test needs no window; it switches modes and compares panel contents with the
 * player and building that Fill prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIStorage.h"
#include "game/ui/panels/UIVAdMask.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// The inventory, hand-craft and crafting-building panels over the game scene in a window
// (SDL's offscreen driver), kept under build/pictures.
class PanelPictureTest : public GameRunTest {
  protected:
    // The player file is written once the base fixture is set up and before a test calls Start, so
    // the run begins from this saved state.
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
        // Needs the player, tables and ship instances, so tests call it only after entering the
        // game and running frames. It must return void because the ASSERT macros used here return
        // without a value.
        MPlayer* player = MPlayer::Instance();
        GameData* tables = GameSetting::Tables();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(tables, nullptr);
        // Slot i receives one piece of table row i, so the filled slots hold different rows. Slots
        // already in use keep their content, and the shorter of the two lists ends the loop.
        for (size_t i = 0; i < player->PocketSlotList.size() && i < tables->ItemTable.size(); ++i)
            if (player->PocketSlotList[i]->IsEmpty())
                player->PocketSlotList[i]->Fill(tables->ItemTable[i].Id, 1);
        for (const DataItemCraft& craft : tables->CraftTable)
            player->DoAddUnlockCraftItem(craft.Id, false);
        building = std::make_shared<MBuildingState>();
        // The first recipe that needs a building decides which building this is; recipes with a
        // requirement of 0 need none and are passed over.
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId > 0) {
                building->BuildingItemId = craft.RequireBuildingItemId;
                break;
            }
        // Craft state is initialised after the building id is set and before anything is queued.
        building->InitCraft();
        // Queues recipes made at this same building. The size is read again on each pass, so
        // queuing stops once two entries are waiting.
        for (const DataItemCraft& craft : tables->CraftTable)
            if (craft.RequireBuildingItemId == building->BuildingItemId &&
                building->CreatingCraftItems.size() < 2)
                building->CreateCraft(craft.Id);
        MBuilding* ship = MBuilding::Instance();
        ASSERT_NE(ship, nullptr);
        // An editor the ship already has is kept; a new one is made only when there is none,
        // because the next line dereferences it.
        if (!ship->BuildingEditor)
            ship->BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
        // The editor gets a bare pointer, not a share of ownership. The fixture's shared pointer
        // has to keep the building alive for as long as the panels can reach it.
        ship->BuildingEditor->CurrentBuilding = building.get();
    }

    // Owns the building made by Fill; it stays null until then and is released after the scene in
    // TearDown.
    std::shared_ptr<MBuildingState> building;
};

// Whether a text holds a character of the CJK ideograph block.
bool HasChinese(const std::string& rText) {
    // The bound is written as i + 2 < size so that a string shorter than three bytes skips the
    // loop instead of wrapping an unsigned subtraction.
    for (size_t i = 0; i + 2 < rText.size(); ++i) {
        // The cast matters where char is signed: 0xE4 would otherwise be a negative number and
        // fail the range test.
        const auto lead = static_cast<unsigned char>(rText[i]);
        // Three-byte UTF-8 sequences from U+4E00 to U+9FFF lead with E4..E9.
        if (lead >= 0xE4 && lead <= 0xE9)
            return true;
    }
    return false;
}

// Weighted brightness; the weights add up to 1, so channels from 0 to 1 give a result from 0 to 1.
// Pure red gives 0.299 and white gives 1.
float Luma(const tw::Color& rColor) {
    return 0.299f * rColor.r + 0.587f * rColor.g + 0.114f * rColor.b;
}

// Pixels of the middle of a screen box (lower-left origin) whose brightness stands off
// the box's median: the strokes of glyphs on a flat backdrop.
int InkIn(const tw::Image& rPicture, const tw::Rect& rBox) {
    // Trims a tenth off each side so that borders and neighbouring widgets stay out of the sample,
    // then clamps to the picture. A box at x 100 with width 200 is sampled from about 120 to 280.
    const int x0 = std::max(0, static_cast<int>(rBox.x + rBox.width * 0.1f));
    const int x1 = std::min(rPicture.width, static_cast<int>(rBox.x + rBox.width * 0.9f));
    const int y0 = std::max(0, static_cast<int>(rBox.y + rBox.height * 0.1f));
    const int y1 = std::min(rPicture.height, static_cast<int>(rBox.y + rBox.height * 0.9f));
    std::vector<float> lumas;
    // The box counts y upwards while picture rows count downwards, hence the flip: in a picture
    // 720 high, y 0 reads row 719.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            lumas.push_back(Luma(rPicture.Pixel(x, rPicture.height - 1 - y)));
    // A box that lies off the picture or has no area yields no samples, and the median below needs
    // at least one.
    if (lumas.empty())
        return 0;
    // A copy is partitioned for the median. Strokes cover less area than the backdrop, so the
    // middle value is the backdrop's brightness, whether the text is light on dark or dark on
    // light.
    std::vector<float> sorted = lumas;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float median = sorted[sorted.size() / 2];
    // With a median of 0.2, a pixel at 0.9 counts as ink and one at 0.4 does not, which leaves out
    // soft shading.
    return static_cast<int>(std::count_if(
        lumas.begin(), lumas.end(), [median](float v) { return std::abs(v - median) > 0.25f; }));
}

// Distinct colours at 4 bits a channel: a blank or flat picture has a handful.
size_t Colours(const tw::Image& rPicture) {
    // Looks at every second pixel in both directions, a quarter of the picture, which is enough to
    // tell a drawn scene from a flat one.
    std::set<int> seen;
    for (int y = 0; y < rPicture.height; y += 2)
        for (int x = 0; x < rPicture.width; x += 2) {
            const tw::Color c = rPicture.Pixel(x, y);
            // Packs three 4-bit levels into one key: white becomes 15, 15, 15, which is 4095.
            // Shades closer than one level usually fall together, so slight noise adds few
            // colours.
            seen.insert((static_cast<int>(c.r * 15.0f) << 8) |
                        (static_cast<int>(c.g * 15.0f) << 4) | static_cast<int>(c.b * 15.0f));
        }
    return seen.size();
}

// Whether the middle of a widget's box is on the picture and inside every mask above it
// (list entries scrolled out of their view are not drawn).
bool Visible(tw::ui::RectTransform& rRect, const tw::Rect& rBox, const tw::Image& rPicture) {
    const tw::Vector2 middle{rBox.x + rBox.width * 0.5f, rBox.y + rBox.height * 0.5f};
    if (!tw::Rect(0, 0, static_cast<float>(rPicture.width), static_cast<float>(rPicture.height))
             .Contains(middle))
        return false;
    // Starts at the parent, so a mask on the widget itself is not considered. With nested masks, a
    // single one that misses the middle point is enough to hide the widget.
    for (tw::Transform* up = rRect.GetGameObject()->GetTransform()->GetParent(); up != nullptr;
         up = up->GetParent()) {
        if (up->GetGameObject()->GetComponent<tw::ui::Mask>() == nullptr)
            continue;
        auto* clip = tw::ui::RectTransform::Of(up->GetGameObject());
        if (clip != nullptr && !tw::ui::WidgetLocator::ScreenBox(*clip).Contains(middle))
            return false;
    }
    return true;
}

TEST_F(PanelPictureTest, TheWindowShowsEveryPanelAndTheOverlayWithTheirChineseTexts) {
    // The variable has to be set before the window host starts and stays in force until the test
    // ends.
    tw::test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const std::filesystem::path pictures = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(pictures);
    Start();
    host = std::make_unique<tw::WindowHost>(*app);
    tw::ShowSettings show;
    show.openSoundDevice = false;
    // A machine that cannot open the window gets a skipped test rather than a failed one.
    if (host->Start(show) == tw::ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    Enter();
    // The screen and the player are looked up only after these frames have run.
    ASSERT_EQ(app->Run(75), 75);
    UIMain* screen = UIMain::Instance.Get();
    ASSERT_NE(screen, nullptr);
    Fill();
    tw::GameObject* root = screen->GetGameObject();
    GameEvent* events = GameEvent::Instance();
    ASSERT_NE(events, nullptr);

    // What each shot shows, and the object whose texts it must draw.
    struct Shot {
        const char* name;
        std::function<tw::GameObject*()> show;
        std::function<void()> hide;
    };
    // Builds the shot for a mode that has its own plane. The lambdas outlive this call, so they
    // capture by value, and hiding means going back to Main.
    auto mode = [screen](EUIMainShowMode nMode, tw::GameObject* rPlane) {
        return Shot{ModeName(nMode),
                    [screen, nMode, rPlane] {
                        screen->SwitchMode(nMode);
                        return rPlane;
                    },
                    [screen] { screen->SwitchMode(EUIMainShowMode::Main); }};
    };
    std::vector<Shot> shots = {
        mode(EUIMainShowMode::Pack, screen->PackPlane.Get()),
        mode(EUIMainShowMode::Storage, screen->StoragePlane.Get()),
        mode(EUIMainShowMode::Craft, screen->QuickCreateCraftPlane.Get()),
        mode(EUIMainShowMode::BuildingList, screen->BuildingListPlane.Get()),
        mode(EUIMainShowMode::BuildingCreate, screen->BuildingCreatePlane.Get()),
        mode(EUIMainShowMode::PlayerPerk, screen->PlayerPerkPlane.Get()),
        mode(EUIMainShowMode::Task, screen->TaskPlane.Get()),
        mode(EUIMainShowMode::Shop, screen->ShopPlane.Get()),
    };
    // These names replace the ones from ModeName and go by position, so they must follow the order
    // of the list above. Index 3, for example, is saved as panel-building-list.png.
    shots[0].name = "pack";
    shots[1].name = "storage";
    shots[2].name = "craft";
    shots[3].name = "building-list";
    shots[4].name = "building-create";
    shots[5].name = "perk";
    shots[6].name = "task";
    shots[7].name = "shop";
    // The settings button handler serves for both opening and closing, so show and hide have to be
    // called in pairs.
    shots.push_back({"setting",
                     [screen, root] {
                         screen->OnBtnSettingPlane();
                         UISetting* panel = root->GetComponentInChildren<UISetting>(true);
                         return panel ? panel->GetGameObject() : nullptr;
                     },
                     [screen] { screen->OnBtnSettingPlane(); }});
    // The popup is raised by broadcasting level 2 and closed by picking its normal perk. A lookup
    // that finds nothing returns null, which the loop reports as a failure under the shot's name.
    shots.push_back(
        {"level-up",
         [events, root] {
             events->BroadcastPlayerLevelChanged(2);
             UIPlayerLevelUp* popup = root->GetComponentInChildren<UIPlayerLevelUp>(true);
             return popup ? popup->GetGameObject() : nullptr;
         },
         [root] {
             if (UIPlayerLevelUp* popup = root->GetComponentInChildren<UIPlayerLevelUp>(true))
                 popup->OnBtn_NormalPerk();
         }});
    shots.push_back({"video",
                     [events, root] {
                         events->BroadcastVAdStart();
                         UIVAdMask* mask = root->GetComponentInChildren<UIVAdMask>(true);
                         return mask ? mask->GetGameObject() : nullptr;
                     },
                     [events] { events->BroadcastVAdFinish(); }});

    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        tw::GameObject* shown = shot.show();
        ASSERT_NE(shown, nullptr);
        // The craft panel also gets its default recipe selected. That runs as a coroutine, so it
        // is started before the frames below, which let it advance.
        if (std::string(shot.name) == "craft") {
            UIQuickCreateCraft* craft = shown->GetComponentInChildren<UIQuickCreateCraft>();
            ASSERT_NE(craft, nullptr);
            craft->StartCoroutine(craft->DefaultSelectCraft(tw::Ref<UIQuickCreateCraft>(craft)));
        }
        app->Run(3);
        ASSERT_TRUE(shown->ActiveInHierarchy());
        const std::filesystem::path file = pictures / (std::string("panel-") + shot.name + ".png");
        // A picture left by an earlier run would satisfy the existence check below, so it is
        // deleted first.
        std::filesystem::remove(file);
        // The request only asks for the picture; the file is expected after the following frame.
        host->RequestScreenshot(file.string());
        app->Run(1);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        tw::Image picture;
        std::string error;
        ASSERT_TRUE(tw::Image::ReadPng(file.string(), picture, error)) << error;
        EXPECT_GT(Colours(picture), 24u) << "a blank picture";
        int texts = 0;
        for (tw::ui::Text* text : shown->GetComponentsInChildren<tw::ui::Text>(false)) {
            if (!HasChinese(text->GetText()))
                continue;
            auto* rect = tw::ui::RectTransform::Of(text->GetGameObject());
            ASSERT_NE(rect, nullptr);
            const tw::Rect box = tw::ui::WidgetLocator::ScreenBox(*rect);
            if (!Visible(*rect, box, picture))
                continue;
            // Counted before the ink check, so the final count tells whether any Chinese text was
            // on view at all, apart from whether it was drawn well.
            ++texts;
            EXPECT_GE(InkIn(picture, box), 8)
                << tw::ui::WidgetLocator::PathOf(text->GetGameObject()) << " \"" << text->GetText()
                << "\" leaves no ink";
        }
        EXPECT_GT(texts, 0) << "no Chinese text shown";
        // The next shot starts from the main screen, with two frames for this panel to go away.
        shot.hide();
        app->Run(2);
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
    // The list has one entry per pocket slot, empty slots included.
    EXPECT_EQ(pack->PackList.ContentList().size(), player->PocketSlotList.size());

    screen->SwitchMode(EUIMainShowMode::Craft);
    app->Run(1);
    // The pack pointer from the previous step is reused to show that entering one mode hides the
    // panel of the last.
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
    // Compares addresses: the panel must show the very building the editor was given, not an equal
    // one.
    EXPECT_EQ(create->CurrentBuilding(), building.get());
    // The entries come from the recipes Fill queued, so this also relies on at least one recipe
    // matching the building.
    EXPECT_FALSE(create->CreatingItemList.ContentList().empty());

    screen->SwitchMode(EUIMainShowMode::Storage);
    app->Run(1);
    UIStorage* storage = screen->StoragePlane.Get()->GetComponentInChildren<UIStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->CurrentBuilding(), building.get());
    EXPECT_FALSE(storage->StorageList.ContentList().empty());
    screen->SwitchMode(EUIMainShowMode::Main);

    // No plane's stand-in box shows through its translucent panel.
    for (tw::GameObject* plane :
         {screen->PackPlane.Get(), screen->StoragePlane.Get(), screen->QuickCreateCraftPlane.Get(),
          screen->BuildingListPlane.Get(), screen->BuildingCreatePlane.Get(),
          screen->PlayerPerkPlane.Get(), screen->TaskPlane.Get(), screen->ShopPlane.Get()}) {
        ASSERT_NE(plane, nullptr);
        // A plane without a Box child passes. ActiveSelf is asked rather than ActiveInHierarchy
        // because a hidden parent would make the latter false whatever the box's own state.
        const tw::Transform* box = plane->GetTransform()->Find("Box");
        EXPECT_TRUE(box == nullptr || !box->GetGameObject()->ActiveSelf()) << plane->GetName();
    }
}

}  // namespace
}  // namespace Game::Tidewend
