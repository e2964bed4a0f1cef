#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStateDump.h"
#include "engine/ui/WidgetLocator.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UIVAdMask.h"
#include "launcher/LauncherRegistration.h"
#include "platform/Bytedance.h"
#include "platform/BytedanceAd.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/DesktopAdStandIn.h"
#include "platform/IActivity.h"
#include "platform/UMeng.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// A player's first start on a new data folder, from the launcher to a shop video paid for
// through the desktop's stand-in, every tap through the script player. Real time is the
// run's fixed step, so the stand-in's seconds are counted in frames.
class ShopVideoRunTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // A finished tutorial and a level that opens the shop.
        resources.Write("MPlayer.json",
                        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                        R"("FirstRunGame":true,"Quality":1,"GuideStep":4,"PlayerLevelStore":30})");
        options.headless = true;
        tw::ui::UiStateDump::Register();
        ResetBridges();
    }
    void TearDown() override {
        tips.reset();
        GameRunTest::TearDown();
        ResetBridges();
        tw::ui::UiStateDump::Unregister();
    }
    static void ResetBridges() {
        Halvane::Bytedance::Reset();
        Halvane::UMeng::Reset();
        Halvane::BytedanceNativeCallback::Instance = nullptr;
        Halvane::IActivity::SetCurrent(nullptr);
        tw::MessageQueue::Clear();
    }

    static UIVAdMask* Mask() { return tw::SceneManager::FindObjectOfType<UIVAdMask>(); }

    static constexpr const char* kRowVideo =
        "@UIMain/ShopPlane/UIShop/Panel/List/Content/UIShopItem/BtnAd";

    std::shared_ptr<std::vector<std::string>> tips = std::make_shared<std::vector<std::string>>();
};

TEST_F(ShopVideoRunTest, ANewFolderConsentsEntersAndAShopVideoPaysAfterFifteenRealSeconds) {
    Start();
    RegisterEnterScene();
    RegisterLauncherScene();
    tw::SceneManager::LoadScene(kLauncherScene);

    Play(
        "1.5 tap @Launcher/UIPrivacyTip/Box/Accept\n"
        "2.0 tap @Launcher/EnterButton\n");
    ASSERT_TRUE(RunUntil([] { return UIMain::Instance.Get() != nullptr; }, 500))
        << "the game scene";
    EXPECT_EQ(tw::PlayerPrefs::GetInt("GamePrivacyAccept", 0), 1) << "the consent is stored";
    EXPECT_EQ(tw::ui::WidgetLocator::Find("@Launcher/EnterButton"), nullptr) << "launcher gone";
    Ad* ad = Ad::Instance();
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(dynamic_cast<BytedanceAd*>(ad->Impl.get()), nullptr) << "the bridge's provider";
    ASSERT_TRUE(RunUntil([] { return Shown("@UIMain/Hud/Menu/BtnOpenShop"); }, 100));

    GameEvent::Instance()->OnTips.Subscribe(Skerrow::Delegate<void(const std::string&)>(
        [list = tips](const std::string& rText) { list->push_back(rText); }));
    MPlayer& module = *MPlayer::Instance();
    Play("0.1 tap @UIMain/Hud/Menu/BtnOpenShop\n");
    ASSERT_TRUE(RunUntil([] { return Shown("@UIMain/ShopPlane"); }, 50)) << "the shop opens";

    tw::ui::RectTransform* button = tw::ui::WidgetLocator::Find(kRowVideo);
    ASSERT_NE(button, nullptr);
    const UIShopItem* row =
        button->GetTransform()->GetParent()->GetGameObject()->GetComponent<UIShopItem>();
    ASSERT_TRUE(row != nullptr && row->Data != nullptr);
    const DataShop reward = *row->Data;
    ASSERT_GT(reward.ItemNum, 0);
    const int32_t before = module.GetItemCount(reward.ItemId, true);

    Play(tw::Format("0.1 tap {0}\n", kRowVideo));
    ASSERT_TRUE(RunUntil([] { return Mask() != nullptr && Mask()->IsRunning(); }, 50))
        << "the ad mask shows";
    // The overlay stays in the scene; hidden, a search no longer finds it.
    UIVAdMask* mask = Mask();
    const double shown = tw::Time::RealtimeAsDouble();
    EXPECT_TRUE(mask->GetGameObject()->ActiveInHierarchy());
    EXPECT_NE(tw::SceneManager::FindObjectOfType<Halvane::DesktopAdStandIn>(), nullptr)
        << "the stand-in badge counts down";

    // The game stands still under the mask: only real time moves on. Past the mask's own
    // time-out it offers its close, the video still playing.
    const double paused = tw::Time::GameTimeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return tw::Time::RealtimeAsDouble() >= shown + 14.9; }, 1000));
    EXPECT_EQ(tw::Time::GameTimeAsDouble(), paused);
    EXPECT_EQ(module.GetItemCount(reward.ItemId, true), before) << "nothing before the end";
    EXPECT_TRUE(mask->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(mask->IsCanCancel());
    ASSERT_TRUE(RunUntil([&] { return module.GetItemCount(reward.ItemId, true) > before; }, 25))
        << "paid at the end of the video";
    EXPECT_EQ(module.GetItemCount(reward.ItemId, true), before + reward.ItemNum);
    EXPECT_NEAR(tw::Time::RealtimeAsDouble(), shown + 15.0, 0.1);
    EXPECT_FALSE(mask->IsCanCancel()) << "closing now cancels nothing";
    EXPECT_EQ(tw::SceneManager::FindObjectOfType<Halvane::DesktopAdStandIn>(), nullptr);

    // Times in the script count in game time, which the mask stopped: the close is due now.
    ASSERT_NE(mask->BtnClose.Get(), nullptr);
    Play(tw::Format("0 tap @{0}\n",
                    tw::ui::WidgetLocator::PathOf(mask->BtnClose.Get()->GetGameObject())));
    ASSERT_TRUE(RunUntil([mask] { return !mask->GetGameObject()->ActiveInHierarchy(); }, 25))
        << "the mask closes";
    ASSERT_EQ(app->Run(5), 5);
    EXPECT_GT(tw::Time::GameTimeAsDouble(), paused) << "the game goes on";
    EXPECT_EQ(module.GetItemCount(reward.ItemId, true), before + reward.ItemNum);
    EXPECT_EQ(*tips, std::vector<std::string>{});

    // Within 20 s of the first request another is refused with a tip and no video.
    Play(tw::Format("0.1 tap {0}\n", kRowVideo));
    ASSERT_TRUE(RunUntil([&] { return !tips->empty(); }, 50)) << "the refusal's tip";
    EXPECT_LT(tw::Time::RealtimeAsDouble(), shown + 20.0);
    EXPECT_EQ(*tips, std::vector<std::string>{"广告在准备中，稍后再试..."});
    ASSERT_EQ(app->Run(100), 100);
    EXPECT_FALSE(mask->GetGameObject()->ActiveInHierarchy()) << "no second video";
    EXPECT_EQ(tw::SceneManager::FindObjectOfType<Halvane::DesktopAdStandIn>(), nullptr);
    EXPECT_EQ(module.GetItemCount(reward.ItemId, true), before + reward.ItemNum);
    // The mask's own warnings: its time-out, then the video's end.
    EXPECT_EQ(Complaints(),
              (std::vector<std::string>{"set IsCanCancel = False", "set IsCanCancel = True",
                                        "set IsCanCancel = False"}));
}

}  // namespace
}  // namespace Game::Tidewend
