/*
 * Runs the real game scene and checks its main screen from the outside. Input goes in as small
 * scripts through Play, RunTo moves the game on to a chosen moment, and the outcome is read from a
 * state dump or from the player and world objects. The first test chains a pick-up, two quick slot
 * drags, a cancelled discard and the pack panel; the second follows the death panel. The third
 * opens an offscreen window instead and judges the screen by pixels of saved screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/JsonValue.h"
#include "engine/ui/UiStateDump.h"
#include "engine/ui/WidgetLocator.h"
#include "game/characters/CharacterPlayer.h"
#include "game/hub/GameEvent.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIItemSplit.h"
#include "game/world/MWorld.h"
#include "game/world/WorldControl.h"
#include "tests/app/GameRunTest.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

// The game scene with a finished tutorial, its main screen driven through scripted input.
class MainScreenTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // Written before a test calls Start, so that the game finds this save when it comes up.
        resources.Write("MPlayer.json",
                        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                        R"("FirstRunGame":true,"Quality":1,"GuideStep":4})");
        tw::ui::UiStateDump::Register();
    }
    void TearDown() override {
        // Undoes the registration of SetUp before the base class clears up, the reverse of the
        // order in which the two were set up.
        tw::ui::UiStateDump::Unregister();
        GameRunTest::TearDown();
    }

    static const tw::JsonValue* Ui(const tw::JsonValue& rDump) { return rDump.Find("ui"); }
    // Copies the names out of the dump, so it may be handed a temporary, as in Planes(Collect()).
    // A dump without the section or the list gives an empty vector.
    static std::vector<std::string> Planes(const tw::JsonValue& rDump) {
        std::vector<std::string> out;
        if (const tw::JsonValue* ui = Ui(rDump); ui && ui->Find("planes"))
            for (const tw::JsonValue& p : ui->Find("planes")->Items())
                out.push_back(p.GetString());
        return out;
    }
    static bool Has(const std::vector<std::string>& rList, const std::string& rName) {
        return std::find(rList.begin(), rList.end(), rName) != rList.end();
    }
    // A missing section or mode gives an empty string, so a comparison with a mode's name fails
    // instead of reading through null.
    static std::string Mode(const tw::JsonValue& rDump) {
        const tw::JsonValue* ui = Ui(rDump);
        return ui && ui->Find("mode") ? ui->Find("mode")->GetString() : "";
    }
    // The texts the dump lists under a widget path.
    static std::string TextAt(const tw::JsonValue& rDump, const std::string& rPath) {
        std::string out;
        if (const tw::JsonValue* ui = Ui(rDump); ui && ui->Find("widgets")) {
            for (const tw::JsonValue& w : ui->Find("widgets")->Items()) {
                const tw::JsonValue* path = w.Find("path");
                const tw::JsonValue* text = w.Find("text");
                // rfind with position 0 is a prefix test, so the texts of a widget's children
                // count as well. Several hits are joined by a bar: "a" and "b" come back as "a|b".
                // The prefix does not stop at a slash, so a path ending in Slot1 would also take
                // in a Slot10.
                if (path && text && path->GetString().rfind(rPath, 0) == 0)
                    out += (out.empty() ? "" : "|") + text->GetString();
            }
        }
        return out;
    }

    // A drifting floating object of the streamed chunks, put beside the player.
    FloatingPrefab* LootBesideThePlayer() {
        // Takes the first floating object met in the chunks and returns null when the world, the
        // player or such an object is absent, which the caller has to check.
        WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
        const MWorld* world = MWorld::Instance();
        if (control == nullptr || world == nullptr || !world->CPlayer)
            return nullptr;
        for (const auto& [index, chunk] : control->Grid.Chunks()) {
            for (const auto& child : chunk->ObjectList()) {
                if (auto* floating = dynamic_cast<FloatingPrefab*>(child.Get())) {
                    const Vector3 at = world->CPlayer->GetTransform()->GetPosition();
                    // Half a unit off along x and z puts it about 0.71 from the player on the
                    // ground plane. Its own height is kept, so it still floats where it did.
                    floating->GetTransform()->SetPosition(
                        {at.x + 0.5f, floating->GetTransform()->GetPosition().y, at.z + 0.5f});
                    return floating;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(MainScreenTest, AScriptedRunPicksUpDragsDiscardsAndOpensAPanel) {
    options.headless = true;
    Start();
    Enter();
    // Run answers with a frame count; less than 75 would mean that the game stopped early, and
    // nothing below would hold.
    ASSERT_EQ(app->Run(75), 75);
    tw::JsonValue dump = tw::StateDump::Collect();
    EXPECT_EQ(Mode(dump), "Main");
    EXPECT_EQ(TextAt(dump, "UIMain/Hud/HPBar/HPText"), "100/100");
    EXPECT_EQ(TextAt(dump, "UIMain/Hud/AreaName"), "无尽之海");
    EXPECT_EQ(TextAt(dump, "UIMain/QuickBar/Slot0/Name"), "锤子");
    EXPECT_EQ(TextAt(dump, "UIMain/QuickBar/Slot1/Name"), "钩子");

    MPlayer& module = *MPlayer::Instance();
    // Remembered before the drag, since slot 1 is empty afterwards and slot 4 must be compared
    // with something.
    const int32_t hook = module.QuickSlotList[1]->ItemId;
    ASSERT_NE(LootBesideThePlayer(), nullptr);
    const double t = tw::Time::GameTimeAsDouble();
    Play(
        "0.2 tap @UIMain/Hud/BtnRecv\n"
        "1.0 drag @UIMain/QuickBar/Slot1 @UIMain/QuickBar/Slot4 0.3\n"
        "2.0 drag @UIMain/QuickBar/Slot0 @UIMain/QuickBar/Trash 0.3\n");
    // Stops 0.05 s short of the first tap: the receive button has to be there already when the
    // script looks it up at 0.2.
    RunTo(t + 0.15);
    ASSERT_TRUE(tw::ui::WidgetLocator::Find("@UIMain/Hud/BtnRecv")) << "loot in reach";
    RunTo(t + 0.9);
    dump = tw::StateDump::Collect();
    EXPECT_FALSE(TextAt(dump, "UIMain/Hud/ItemRecvHistory").empty()) << "the pick-up's history";

    // The first drag starts at 1.0 and lasts 0.3, so it is over at 1.3; the second one starts at
    // 2.0. Looking at 1.8 sees the first result alone.
    RunTo(t + 1.8);
    EXPECT_EQ(module.QuickSlotList[4]->ItemId, hook) << "the hook moved to quick slot 4";
    EXPECT_TRUE(module.QuickSlotList[1]->IsEmpty());

    RunTo(t + 2.8);
    dump = tw::StateDump::Collect();
    EXPECT_TRUE(Has(Planes(dump), "ItemSplit")) << "the amount dialog asks what to discard";
    EXPECT_EQ(TextAt(dump, "UIMain/ItemSplit/Box/Title"), "你要丢弃多少个？");
    Play(
        "0.1 tap @UIMain/ItemSplit/Box/Cancel\n"
        "0.5 tap @UIMain/Hud/Menu/BtnOpenPack\n"
        "1.5 tap 60 700\n");
    // Read after Play, yet equal to the script's start, as no frame runs in between. The looks at
    // 0.3, 1.0 and 2.0 fall after the taps at 0.1, 0.5 and 1.5 respectively.
    const double u = tw::Time::GameTimeAsDouble();
    RunTo(u + 0.3);
    EXPECT_FALSE(Has(Planes(tw::StateDump::Collect()), "ItemSplit"));
    EXPECT_FALSE(module.QuickSlotList[0]->IsEmpty()) << "cancelled: nothing discarded";
    RunTo(u + 1.0);
    dump = tw::StateDump::Collect();
    EXPECT_EQ(Mode(dump), "Pack");
    EXPECT_TRUE(Has(Planes(dump), "PackPlane"));
    EXPECT_FALSE(MWorld::Instance()->AllowControl);
    RunTo(u + 2.0);
    dump = tw::StateDump::Collect();
    EXPECT_EQ(Mode(dump), "Main") << "a tap outside the panel closes it";
    EXPECT_TRUE(MWorld::Instance()->AllowControl);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(MainScreenTest, AScriptedDeathShowsItsPanelAfterItsDelayAndReviveHidesIt) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);
    GameEvent::Instance()->BroadcastPlayerDied(nullptr);
    const double t = tw::Time::GameTimeAsDouble();
    // The two looks bracket the delay: at 0.26 s the panel must still be away, at 0.34 s it must
    // be up. A change of the delay beyond that span has to move both.
    RunTo(t + 0.26);
    EXPECT_FALSE(Has(Planes(tw::StateDump::Collect()), "PlayerDiedPlane"));
    RunTo(t + 0.34);
    EXPECT_TRUE(Has(Planes(tw::StateDump::Collect()), "PlayerDiedPlane"));
    Play("0.1 tap @UIMain/PlayerDiedPlane/BtnResume\n");
    RunTo(t + 0.6);
    EXPECT_FALSE(Has(Planes(tw::StateDump::Collect()), "PlayerDiedPlane"));
}

// Pictures of the screen in a window (SDL's offscreen driver), kept under build/pictures.
TEST_F(MainScreenTest, TheWindowShowsEveryModeThePopupAndTheDeathPanel) {
    // Set before the window host starts, because SDL chooses its video driver when its video part
    // is initialised.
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

    // Takes one picture of the present screen. Two frames let the last change reach the screen,
    // the old file is removed so that its existence proves a new one was written, and the request
    // is served by one more frame. The ASSERT macros need a function returning void, hence the
    // picture comes back through rImage.
    auto shoot = [&](const std::string& rName, tw::Image& rImage) {
        app->Run(2);
        const std::filesystem::path file = pictures / ("ui-" + rName + ".png");
        std::filesystem::remove(file);
        host->RequestScreenshot(file.string());
        app->Run(1);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::string error;
        ASSERT_TRUE(tw::Image::ReadPng(file.string(), rImage, error)) << error;
    };
    // Reference units to the picture's pixels (rows from the top).
    auto at = [](const tw::Image& rImage, float x, float y) {
        // Reference y grows upwards and picture rows downwards, so y is flipped. In a 2560 x 1440
        // picture the point 640, 300 becomes column 1280 and row (720 - 300) * 2 = 840. Keep x
        // below 1280 and y above 0, or the result lies outside the picture.
        const int px = static_cast<int>(x * static_cast<float>(rImage.width) / 1280.0f);
        const int py = static_cast<int>((720.0f - y) * static_cast<float>(rImage.height) / 720.0f);
        return rImage.Pixel(px, py);
    };

    tw::Image picture;
    // Relies on the modes being numbered without gaps from 0 with Task as the last; a mode added
    // after Task needs a new upper bound.
    for (int m = 0; m <= static_cast<int>(EUIMainShowMode::Task); ++m) {
        const auto mode = static_cast<EUIMainShowMode>(m);
        screen->SwitchMode(mode);
        shoot(ModeName(mode), picture);
        if (mode != EUIMainShowMode::Main) {
            // The panel's dark box covers the centre.
            const tw::Color centre = at(picture, 640, 300);
            // The sum of three channels under 0.9 means an average under 0.3, dark whatever the
            // exact tint.
            EXPECT_LT(centre.r + centre.g + centre.b, 0.9f) << ModeName(mode);
        }
    }
    // The loop ends in Task mode, so the main screen is brought back before a quick slot is held.
    screen->SwitchMode(EUIMainShowMode::Main);
    GameEvent::Instance()->BroadcastItemSlotHold(screen->QuickItems[0].Get());
    shoot("popup", picture);
    EXPECT_TRUE(Has(Planes(tw::StateDump::Collect()), "ItemInfoPlane"));
    GameEvent::Instance()->BroadcastItemSlotHold(nullptr);

    GameEvent::Instance()->BroadcastPlayerDied(nullptr);
    // The death panel comes up after a delay, so frames have to pass before its picture is taken.
    app->Run(20);
    shoot("died", picture);
    const tw::Color veil = at(picture, 200, 500);
    EXPECT_GT(veil.r, veil.g + 0.1f) << "a dark red veil";
}

}  // namespace
}  // namespace Game::Tidewend
