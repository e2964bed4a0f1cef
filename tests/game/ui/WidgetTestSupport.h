#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/WidgetLocator.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotDragData.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend::Testing {

// The player's world with a template pool of the code-built widgets and an overlay canvas
// on a 1280 x 720 screen; pointers go through the real event system.
class WidgetTest : public PlayerTest {
  protected:
    static constexpr float kSlotSize = 96.0f;

    void SetUp() override {
        tw::Screen::Reset();
        // As the application does, before the game's types.
        tw::RegisterSceneTypes();
        tw::RegisterUiTypes();
        PlayerTest::SetUp();
        tw::ui::EventSystem::Reset();
        map = std::make_unique<PrefabMap>();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        map->Initialize();
        canvas = tw::ui::RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<tw::ui::Canvas>();
    }
    void TearDown() override {
        UIItemSlotDragData::Clear();
        UIItemSlotDragData::RootCanvas = nullptr;
        tw::ui::EventSystem::Reset();
        PrefabMap::GInstance = {};
        PlayerTest::TearDown();
        map.reset();
        tw::Screen::Reset();
    }

    // A pooled slot view bound to `rSlot`, its lower left corner at `rAt` on the canvas.
    UIItemSlot* View(ItemSlot* rSlot, tw::Vector2 rAt, tw::ui::RectTransform* rParent = nullptr) {
        auto* view = map->TAlloc<UIItemSlot>(UIItemSlot::kTemplateName);
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        auto* rect = view->GetGameObject()->GetComponent<tw::ui::RectTransform>();
        rect->SetParent(rParent ? rParent : canvas, false);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(rAt);
        view->SetData(rSlot, false);
        return view;
    }
    static tw::Vector2 Centre(tw::Vector2 rAt) {
        return {rAt.x + kSlotSize / 2, rAt.y + kSlotSize / 2};
    }

    void Pointer(tw::PointerPhase rPhase, tw::Vector2 rAt) {
        tw::ui::EventSystem::Process({0, rPhase, rAt});
    }
    // Press at `rFrom`, move past the drag threshold in steps to `rTo`, release there.
    void DragAndDrop(tw::Vector2 rFrom, tw::Vector2 rTo) {
        Pointer(tw::PointerPhase::Down, rFrom);
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            Pointer(tw::PointerPhase::Move,
                    {rFrom.x + (rTo.x - rFrom.x) * t, rFrom.y + (rTo.y - rFrom.y) * t});
        }
        Pointer(tw::PointerPhase::Up, rTo);
    }
    // Press and release at the centre of rPart, within one frame.
    void Tap(tw::Component* rPart) {
        ASSERT_NE(rPart, nullptr);
        tw::Vector2 at;
        ASSERT_TRUE(
            tw::ui::WidgetLocator::Centre(*tw::ui::RectTransform::Of(rPart->GetGameObject()), at));
        Pointer(tw::PointerPhase::Down, at);
        Pointer(tw::PointerPhase::Up, at);
    }

    ItemSlot& Pocket(size_t i) { return *Player().PocketSlotList.at(i); }
    ItemSlot& Quick(size_t i) { return *Player().QuickSlotList.at(i); }
    ItemSlot& Equip(EEquipPair rPair) { return *Player().GetEquip(rPair); }
    static void Put(ItemSlot& rSlot, int32_t nId, int32_t nCount) {
        rSlot.DoClear();
        if (nId > 0)
            rSlot.Fill(nId, nCount);
        rSlot.BroadcastSlotChanged();
    }

    std::unique_ptr<PrefabMap> map;
    tw::ui::RectTransform* canvas = nullptr;
};

}  // namespace Game::Tidewend::Testing
