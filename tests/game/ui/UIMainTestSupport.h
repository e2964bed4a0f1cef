/*
 * Prepares a world with a player, a prefab map and an ad double, and builds a complete main screen
 * on request. SetUp publishes the map and the ad service through their global references and
 * spawns the player; Build then fills in the screen's references, takes the quick-bar widgets from
 * the map and runs one frame to start the screen. Tests read the outcome from the screen itself,
 * from the ad and refresh counters and through small query helpers. TearDown destroys the screen
 * first and clears the global references before the objects behind them are freed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/Ad.h"
#include "game/ads/IAd.h"
#include "game/hub/GameEvent.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/UIMain.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend::Testing {

// Counts the interstitials asked for.
class CountingAd : public IAd {
  public:
    // Entries are event name and route joined by one space, in the order of the calls.
    std::vector<std::string> Events;
    int Interstitials = 0;
    // The callback is neither stored nor called, so a request made here gets no answer.
    void DoVAd(VAdCallback) override {}
    void CancelVAd() override {}
    void DoIAd() override {}
    void CancelIAd() override {}
    // This is the call that is counted; DoIAd leaves the number as it is.
    void DoIAd2() override { ++Interstitials; }
    void CancelIAd2() override {}
    void DoEvent(const std::string& rEventName, const std::string& rRouteName) override {
        Events.push_back(rEventName + " " + rRouteName);
    }
};

// Answers the by-name "Refresh" the task plane gets.
class RefreshCounter : public tw::Behaviour {
  public:
    int Refreshes = 0;
    RefreshCounter() {
        // Registered in the constructor, so the component answers from the moment it is added,
        // before its first frame.
        AnswerMessage("Refresh", [this] { ++Refreshes; });
    }
};

// The player in the game's world and a main screen built in code: every plane and flag
// a plain object, the quick bar pooled slot views, started by its first frame.
class UIMainTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        SmallWidgetTest::SetUp();
        res.Write("DebuggerSetting.json", R"({"$type":"Game.Tidewend.DebuggerSetting"})");
        tw::Class<RefreshCounter>("Game.Tidewend.Testing.RefreshCounter").Base<tw::Behaviour>();
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // The global reference does not own the map; the fixture's unique_ptr does, so TearDown
        // has to clear the reference before it frees the map.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        ad = std::make_shared<CountingAd>();
        ads = std::make_unique<Ad>();
        // The service and the fixture share the double, which lets tests read its counters while
        // the service uses it.
        ads->Impl = ad;
        Ad::GInstance = tw::Ref<Ad>(ads.get());
        Spawn();
    }
    void TearDown() override {
        // Null when a test built no screen, or destroyed it and cleared the pointer itself.
        if (screen != nullptr)
            tw::Object::DestroyImmediate(screen->GetGameObject());
        Ad::GInstance = {};
        ads.reset();
        PrefabMap::GInstance = {};
        SmallWidgetTest::TearDown();
        // Freed after the base tear-down, so the map outlives whatever that step still destroys.
        map.reset();
    }

    tw::GameObject* Plane(const std::string& rName) { return FullScreen(rName)->GetGameObject(); }
    template <class T>
    T* Part(const std::string& rName) {
        return Widget(rName, root, {0, 0}, {100, 40})->GetGameObject()->AddComponent<T>();
    }

    // The screen with every reference set; started by the next frame.
    UIMain& Build() {
        tw::ui::RectTransform* rect = FullScreen("Main");
        screen = rect->GetGameObject()->AddComponent<UIMain>();
        UIMain& s = *screen;
        s.LeftJoystickPlane = Plane("LeftJoystickPlane");
        s.BuildingListPlane = Plane("BuildingListPlane");
        s.PackPlane = Plane("PackPlane");
        s.PlayerInfoPlane = Plane("PlayerInfoPlane");
        s.PlayerDiedPlane = Plane("PlayerDiedPlane");
        // Hidden by hand here, so a test that finds it shown knows that the screen did it.
        s.PlayerDiedPlane.Get()->SetActive(false);
        s.ItemInfoPlane = Plane("ItemInfoPlane");
        s.BuildingCreatePlane = Plane("BuildingCreatePlane");
        s.StoragePlane = Plane("StoragePlane");
        s.PausePlane = Plane("PausePlane");
        s.QuickCreateCraftPlane = Plane("QuickCreateCraftPlane");
        s.FakeADPlane = Plane("FakeADPlane");
        s.ShopPlane = Plane("ShopPlane");
        s.TaskPlane = Plane("TaskPlane");
        // Sits on the task plane's own object, where the refresh message arrives.
        task = s.TaskPlane.Get()->AddComponent<RefreshCounter>();
        s.SettingPlane = Plane("SettingPlane");
        s.PlayerPerkPlane = Plane("PlayerPerkPlane");
        s.Hud = FullScreen("Hud");
        s.HoldItemUI = FullScreen("HoldItemUI");
        s.DamageEffect = Part<tw::ui::Image>("DamageEffect");
        s.HPSliderTrans = Widget("HPBar", root, {0, 600}, {200, 51});
        s.HPSlider = s.HPSliderTrans.Get()->GetGameObject()->AddComponent<tw::ui::Slider>();
        s.HPFull = Part<tw::ui::Image>("HPFull");
        s.HPText = Part<tw::ui::Text>("HPText");
        s.TargetHPInfo = Plane("TargetHPInfo");
        s.TargetHPSlider = Part<tw::ui::Slider>("TargetHPSlider");
        s.TargetName = Part<tw::ui::Text>("TargetName");
        s.AreaName = Part<tw::ui::Text>("AreaName");
        s.TipMessage = Part<tw::ui::Text>("TipMessage");
        // The curve runs over the share of the keep time that has passed: 1 at the start, 0 at the
        // end. With the 2 s set below, 0.5 s gives 0.75.
        s.TipMessageAlphaCurve = tw::AnimationCurve::Linear(0, 1, 1, 0);
        s.TipMessageScaleCurve = tw::AnimationCurve::Constant(0, 1, 1);
        s.TipMessageKeepTime = 2.0f;
        s.GameTip = Plane("GameTip");
        s.GameTipText = Part<tw::ui::Text>("GameTipText");
        s.PoleRecvTip = Plane("PoleRecvTip");
        s.BuildingInvalidTips = Plane("BuildingInvalidTips");
        s.FPSLabel = Plane("FPSLabel");
        s.BackHomeMask = Part<tw::ui::Image>("BackHomeMask");
        s.BtnOpenCraftList = Plane("BtnOpenCraftList");
        s.BtnOpenPlayerPerk = Plane("BtnOpenPlayerPerk");
        s.BtnOpenPack = Plane("BtnOpenPack");
        s.BtnOpenTask = Plane("BtnOpenTask");
        s.BtnOpenShop = Plane("BtnOpenShop");
        s.BtnRecv = Part<tw::ui::Button>("BtnRecv");
        s.ShipStopOrStart = Plane("ShipStopOrStart");
        s.DebugBtn = Plane("DebugBtn");
        s.CraftNewFlag = Plane("CraftNewFlag");
        s.TaskNewFlag = Plane("TaskNewFlag");
        s.PlayerPerkNewFlag = Plane("PlayerPerkNewFlag");
        for (size_t i = 0; i < Player().QuickSlotList.size(); ++i) {
            auto* view = map->TAlloc<UIItemSlot>(UIItemSlot::kTemplateName);
            EXPECT_NE(view, nullptr);
            // Build returns a reference, and a fatal ASSERT works only in functions returning
            // void. A missing view therefore fails the test through EXPECT and is skipped, which
            // leaves the quick bar shorter.
            if (view == nullptr)
                continue;
            auto* r = view->GetGameObject()->GetComponent<tw::ui::RectTransform>();
            r->SetParent(root, false);
            // Anchors and pivot at the lower left make the anchored position the widget's lower
            // left corner: 400 for the first, 500 for the second. The popup test relies on this
            // when it moves a widget.
            r->SetAnchors({0, 0}, {0, 0});
            r->SetPivot({0, 0});
            r->SetAnchoredPosition({400.0f + 100.0f * static_cast<float>(i), 10.0f});
            s.QuickItems.emplace_back(view);
        }
        // Must come after the references are set, since this frame starts the screen.
        Frame(kFrame);
        return s;
    }

    bool Shown(const tw::Ref<tw::GameObject>& rObject) const {
        // A missing object counts as not shown, so a false result alone does not prove that the
        // object exists. ActiveSelf looks at the object's own flag, not at its parents.
        return rObject.Get() != nullptr && rObject.Get()->ActiveSelf();
    }
    bool AllowControl() { return MWorld::Instance()->AllowControl; }
    // Every hub handler held now, over the events the screen listens to.
    static int HubHandlers() {
        GameEvent& e = *GameEvent::Instance();
        // Counts handlers of any owner, so tests compare two readings instead of expecting a fixed
        // total.
        return e.OnHoldItemChanged.Count() + e.OnItemSlotHold.Count() +
               e.OnCraftItemUnlock.Count() + e.OnAddItem.Count() + e.OnTips.Count() +
               e.OnMainTips.Count() + e.OnVADFakeShow.Count() + e.OnPickHUDChanged.Count() +
               e.OnSwitchMainUI.Count() + e.OnSwitchBuildingUI.Count() + e.OnSwitchPackUI.Count() +
               e.OnSwitchCraftUI.Count() + e.OnSwitchBuildingCreatingUI.Count() +
               e.OnSwitchStorageUI.Count() + e.OnItemSplitUI.Count() + e.OnSwitchShopUI.Count() +
               e.OnPlayerHit.Count() + e.OnPlayerDied.Count() + e.OnPlayerAttackHited.Count() +
               e.OnPlayerPropertiesChanged.Count() + e.OnPlayerPoleRecvItem.Count() +
               e.OnPlayerLevelChanged.Count() + e.OnPlayerPerkChanged.Count() +
               e.OnGuideChanged.Count() + e.OnGuideCompleted.Count() +
               e.OnBlankScreenClick.Count() + e.OnEncounterIsland.Count();
    }

    std::unique_ptr<PrefabMap> map;
    std::shared_ptr<CountingAd> ad;
    std::unique_ptr<Ad> ads;
    // Set by Build. A test that destroys the screen must set this to null, or TearDown would
    // destroy it again.
    UIMain* screen = nullptr;
    RefreshCounter* task = nullptr;
};

}  // namespace Game::Tidewend::Testing
