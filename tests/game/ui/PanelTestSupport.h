#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetLocator.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "game/hub/UIItemSplitData.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIItemSplit.h"
#include "tests/game/player/ProgressTestSupport.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend::Testing {

// A panel copied from its template onto the canvas and driven by taps through the real
// event system. The amount dialog answers the split requests as the main screen has it
// do; tips, mode switches and click sounds go to the log.
class PanelTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        world.Setting().Sfx.BtnClick = std::make_shared<RecordingAudio>("BtnClick", &log);
        Watch(world.Events().OnTips, "tip");
        Watch(world.Events().OnSwitchMainUI, "main");
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(UIItemSplit::kTemplateName),
                                             canvas->GetTransform());
        dialog = go->GetComponent<UIItemSplit>();
        go->SetActive(false);
        world.Events().OnItemSplitUI.Subscribe(
            Skerrow::Delegate<void(UIItemSplitData*)>([this](UIItemSplitData* rData) {
                dialog->GetGameObject()->SetActive(true);
                dialog->Refresh(rData);
            }));
    }

    template <class T>
    T* Open(const char* rTemplate) {
        tw::GameObject* go =
            tw::Instantiate(TemplateLibrary::Get(rTemplate), canvas->GetTransform());
        EXPECT_NE(go, nullptr);
        // The dialog stays above the panels.
        dialog->GetGameObject()->GetTransform()->SetAsLastSibling();
        T* panel = go ? go->GetComponent<T>() : nullptr;
        Frame(0.1);
        return panel;
    }

    void Tap(tw::Component* rPart) {
        ASSERT_NE(rPart, nullptr);
        ASSERT_TRUE(rPart->GetGameObject()->ActiveInHierarchy())
            << rPart->GetGameObject()->GetName();
        tw::Vector2 at;
        ASSERT_TRUE(
            tw::ui::WidgetLocator::Centre(*tw::ui::RectTransform::Of(rPart->GetGameObject()), at));
        Pointer(tw::PointerPhase::Down, at);
        Frame(0.05);
        Pointer(tw::PointerPhase::Up, at);
        Frame(0.05);
    }
    static bool Shown(const tw::Component* rPart) {
        return rPart != nullptr && rPart->GetGameObject()->ActiveInHierarchy();
    }
    // The log without sounds other than the click.
    CallLog Events() const {
        CallLog lines;
        for (const std::string& line : log)
            if (line.rfind("sfx ", 0) != 0 || line == "sfx BtnClick")
                lines.push_back(line);
        return lines;
    }

    UIItemSplit* dialog = nullptr;
};

// Panels copied from their templates onto the canvas over the ad facade, its provider's
// videos ending when the test says so.
class AdPanelTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ad = std::make_unique<Ad>();
        Ad::GInstance = tw::Ref<Ad>(ad.get());
        provider = std::make_shared<DeferredAd>();
        ad->Impl = provider;
    }
    void TearDown() override {
        Ad::GInstance = tw::Ref<Ad>();
        ad.reset();
        WidgetTest::TearDown();
    }

    template <class T>
    T* Copy(const char* rName) {
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(rName), canvas->GetTransform());
        EXPECT_NE(go, nullptr);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<Ad> ad;
    std::shared_ptr<DeferredAd> provider;
};

}  // namespace Game::Tidewend::Testing
