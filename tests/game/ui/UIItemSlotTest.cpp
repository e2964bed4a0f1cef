/*
 * Checks item slot views with real pointer input: clicks, holds, drags between slots, drops on the
 * equip area and the trash, and the views built on them, the drag ghost and the requirement entry.
 * Views come from the pool, are bound to slots of the player and follow changes of those slots. A
 * drag keeps its source and its ghost in two static references that have to be empty again once it
 * ends. The fixture logs the hold and split events, and tests read them with Take, which also
 * empties the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hub/GameEvent.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemDiscard.h"
#include "game/ui/widgets/UIItemSlotAllEquip.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/ui/widgets/UIItemSlotRequire.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Lower-left corners of the places where tests put slots and drop areas; Centre turns them into
// pointer positions.
constexpr tw::Vector2 kA{100, 100};
constexpr tw::Vector2 kB{400, 100};
constexpr tw::Vector2 kC{700, 100};

class UIItemSlotTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The log then holds lines such as "hold slot" when a hold starts and "hold none" when it
        // ends.
        Watch(GameEvent::Instance()->OnItemSlotHold, "hold");
        Watch(GameEvent::Instance()->OnItemSplitUI, "split");
    }
    void AddRows() override {
        PlayerTest::AddRows();
        // Changes the existing wood row in place. The small stack size lets a drop overflow with a
        // few items: 5 onto 18 leaves 3.
        for (DataItem& row : world.Data().ItemTable)
            if (row.Id == kWood)
                row.StackMax = 20;
    }
    // Press on the slot at `rAt`, hold for `seconds` of game time over frames, release.
    void Press(tw::Vector2 rAt, double seconds) {
        Pointer(tw::PointerPhase::Down, Centre(rAt));
        // Handles the press without letting any time pass, so the full hold time is still ahead.
        Frame(0.0);
        // The small margin absorbs rounding: ten steps of 0.1 add up to slightly under 1.0 and
        // would otherwise cause an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1)
            Frame(0.1);
        Pointer(tw::PointerPhase::Up, Centre(rAt));
    }
    // Passes on only lines that begin with hold or split, yet drops the others too. Calling it
    // before an action therefore gives a clean start.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("hold", 0) == 0 || line.rfind("split", 0) == 0)
                out.push_back(line);
        log.clear();
        return out;
    }
    // Clicks of a view, as its list would see them.
    static void CountClicks(UIItemSlot* rView, int& rClicks) {
        // The counter's address serves as the subscriber, and the handler writes through a
        // reference to it, so the counter has to live as long as the subscription. A raise with a
        // null item is not a click.
        rView->OnSelect.Subscribe(Skerrow::Delegate<void(TListItem<UIItemSlot, ItemSlot>*)>(
            &rClicks, [&rClicks](TListItem<UIItemSlot, ItemSlot>* rItem) {
                if (rItem != nullptr)
                    ++rClicks;
            }));
    }
    using Log = std::vector<std::string>;
};

TEST_F(UIItemSlotTest, TappingAnEmptySlotNeitherSelectsNorHolds) {
    Put(Pocket(0), 0, 0);
    UIItemSlot* view = View(&Pocket(0), kA);
    int clicks = 0;
    CountClicks(view, clicks);
    Press(kA, 0.3);
    EXPECT_EQ(clicks, 0);
    // Not even a hold event: an empty slot has nothing to show details of.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(view->IsPressed());
}

TEST_F(UIItemSlotTest, ReleasesSelectWithinTheClickTimeAndHoldsShowWhilePressed) {
    struct Case {
        const char* Name;
        double Seconds;
        float TimeScale;
        int Clicks;
        Log Events;
    };
    // Half a second is long enough to start a hold and still short enough to click, so that case
    // gives both. After a full second the release no longer clicks. Each hold that starts is
    // closed by "hold none" on release.
    const Case cases[] = {
        {"held half a second", 0.5, 1.0f, 1, {"hold slot", "hold none"}},
        {"held a second", 1.0, 1.0f, 0, {"hold slot", "hold none"}},
        // Game time stands still: no hold, and every release clicks.
        {"paused", 2.0, 0.0f, 1, {}},
    };
    Put(Pocket(0), kWood, 3);
    for (const Case& c : cases) {
        UIItemSlot* view = View(&Pocket(0), kA);
        int clicks = 0;
        CountClicks(view, clicks);
        tw::Time::SetTimeScale(c.TimeScale);
        // Throws away what was logged before the press.
        Take();
        Press(kA, c.Seconds);
        tw::Time::SetTimeScale(1.0f);
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
        EXPECT_EQ(Take(), c.Events) << c.Name;
        EXPECT_FALSE(view->IsPressed()) << c.Name;
        EXPECT_FALSE(view->IsHold()) << c.Name;
        // The pool hands this view out again; its handlers go with it.
        view->OnSelect.Clear();
        map->TFree(view);
    }
}

// A panel's own handler on a pooled view (as the quick bar sets) rebuilds the list inside
// the click's raise, rebinding the same view.
TEST_F(UIItemSlotTest, AClickThatRebuildsItsListClicksOnce) {
    Put(Pocket(0), kWood, 3);
    ListViewControl<UIItemSlot, ItemSlot> list;
    list.PrefabName = UIItemSlot::kTemplateName;
    std::vector<ItemSlot*> slots{&Pocket(0)};
    list.UpdateList(&slots);
    auto* view = static_cast<UIItemSlot*>(list.ContentList()[0].Get());
    auto* rect = view->GetGameObject()->GetComponent<tw::ui::RectTransform>();
    // Taken out of the list's own layout and put at a known place on the canvas, where the press
    // can hit it. The list still holds the view.
    rect->SetParent(canvas, false);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(kA);
    int clicks = 0;
    // Runs in the middle of the click's raise and binds the same view to the same slot again. If
    // the rebuild raised the click anew, the count would climb to 5 instead of hanging the test.
    view->OnSelect.Subscribe(Skerrow::Delegate<void(TListItem<UIItemSlot, ItemSlot>*)>(
        &clicks, [&](TListItem<UIItemSlot, ItemSlot>*) {
            // Bounded, so that a click loop shows as a count.
            if (++clicks < 5)
                list.UpdateList(&slots);
        }));
    Press(kA, 0.3);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(list.ContentList().size(), 1u);
    // The rebuild kept the same view rather than taking another from the pool, which is what makes
    // this case hard.
    EXPECT_EQ(list.ContentList()[0].Get(), view);
    EXPECT_FALSE(view->IsPressed());
    EXPECT_EQ(Take(), (Log{"hold slot", "hold none"}));
    // The handler refers to locals of this test, so it has to go before the view returns to the
    // pool.
    view->OnSelect.Clear();
    list.Clear();
}

TEST_F(UIItemSlotTest, AClickSelectsInItsListAndMovesTheFrame) {
    Put(Pocket(0), kWood, 3);
    Put(Pocket(1), kRope, 1);
    ListViewControl<UIItemSlot, ItemSlot> list;
    list.PrefabName = UIItemSlot::kTemplateName;
    int selections = 0;
    list.OnSelect.Subscribe(Skerrow::Delegate<void(ItemSlot*)>(
        &selections, [&selections](ItemSlot*) { ++selections; }));
    std::vector<ItemSlot*> slots{&Pocket(0), &Pocket(1)};
    list.UpdateList(&slots);
    for (const auto& entry : list.ContentList())
        static_cast<UIItemSlot*>(entry.Get())->AllowSelect = true;
    // Calls the view's click directly, since only the selection in the list matters here and not
    // the pointer.
    list.ContentList()[1].Get()->OnClick();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(list.CurSelect(), &Pocket(1));
    auto* second = static_cast<UIItemSlot*>(list.ContentList()[1].Get());
    EXPECT_TRUE(second->UISel.Get()->GetGameObject()->ActiveSelf());
    // A selected slot that empties drops the selection.
    Put(Pocket(1), 0, 0);
    // Emptying the slot raises the selection a second time, now with nothing selected.
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(list.CurSelect(), nullptr);
    list.Clear();
}

TEST_F(UIItemSlotTest, DragAndDropStacksSwapsOrDoesNothing) {
    struct Case {
        const char* Name;
        int32_t FromId, FromCount, ToId, ToCount;
        bool OntoItself;
        int32_t FromAfterId, FromAfter, ToAfterId, ToAfter;
    };
    // In the first case 5 + 18 = 23, so the target fills to 20 and 3 stay behind. Unlike items
    // change places, which for an empty target amounts to a move.
    const Case cases[] = {
        {"stack up to the stack size", kWood, 5, kWood, 18, false, kWood, 3, kWood, 20},
        {"swap unlike items", kWood, 5, kRope, 2, false, kRope, 2, kWood, 5},
        {"move into an empty slot", kWood, 5, 0, 0, false, 0, 0, kWood, 5},
        {"onto itself", kWood, 5, kRope, 2, true, kWood, 5, kRope, 2},
    };
    for (const Case& c : cases) {
        Put(Pocket(0), c.FromId, c.FromCount);
        Put(Pocket(1), c.ToId, c.ToCount);
        UIItemSlot* a = View(&Pocket(0), kA);
        UIItemSlot* b = View(&Pocket(1), kB);
        DragAndDrop(Centre(kA), Centre(c.OntoItself ? kA : kB));
        EXPECT_EQ(Pocket(0).ItemId, c.FromAfterId) << c.Name;
        // An empty slot counts as 0, whatever number it may still carry.
        EXPECT_EQ(Pocket(0).IsEmpty() ? 0 : Pocket(0).Count, c.FromAfter) << c.Name;
        EXPECT_EQ(Pocket(1).ItemId, c.ToAfterId) << c.Name;
        EXPECT_EQ(Pocket(1).IsEmpty() ? 0 : Pocket(1).Count, c.ToAfter) << c.Name;
        // Left set, either reference would make the next drag start from a stale source or ghost.
        EXPECT_EQ(UIItemSlotDragData::DragOrigin.Get(), nullptr) << c.Name;
        EXPECT_EQ(UIItemSlotDragData::DragUI.Get(), nullptr) << c.Name;
        // The views follow their slots.
        EXPECT_EQ(b->UINum.Get()->GetText(), c.ToAfter > 1 ? std::to_string(c.ToAfter) : "")
            << c.Name;
        // Both views go back before the next case puts new ones at the same places.
        map->TFree(a);
        map->TFree(b);
    }
}

TEST_F(UIItemSlotTest, EquipSlotsTakeOnlyEquipmentOfTheirPair) {
    struct Case {
        const char* Name;
        bool FromEquip;
        int32_t PocketId;
        EEquipPair Target;
        bool Moves;
    };
    // A drop exchanges both slots, so the rule has to hold in both directions. Dragging the worn
    // helmet onto wood would put the wood into the helmet slot and is refused, while an empty
    // pocket slot sends nothing back.
    const Case cases[] = {
        {"a helmet onto the armour slot", false, kHelmet, EEquipPair::Hujia, false},
        {"a helmet onto the helmet slot", false, kHelmet, EEquipPair::Toukui, true},
        // An equip slot would take back something that is not its equipment.
        {"from the helmet slot onto wood", true, kWood, EEquipPair::Toukui, false},
        {"from the helmet slot onto a helmet", true, kHelmet, EEquipPair::Toukui, true},
        {"from the helmet slot onto nothing", true, 0, EEquipPair::Toukui, true},
    };
    for (const Case& c : cases) {
        Put(Pocket(0), c.PocketId, c.PocketId ? 1 : 0);
        Put(Equip(EEquipPair::Toukui), kHelmet, 1);
        Put(Equip(EEquipPair::Hujia), 0, 0);
        ItemSlot& equip = Equip(c.Target);
        // Noted before the drag, as a move swaps the two ids and a refusal keeps them.
        const int32_t pocketBefore = Pocket(0).ItemId;
        const int32_t equipBefore = equip.ItemId;
        UIItemSlot* pocket = View(&Pocket(0), kA);
        UIItemSlot* target = View(&equip, kB);
        if (c.FromEquip)
            DragAndDrop(Centre(kB), Centre(kA));
        else
            DragAndDrop(Centre(kA), Centre(kB));
        if (c.Moves) {
            EXPECT_EQ(Pocket(0).ItemId, equipBefore) << c.Name;
            EXPECT_EQ(equip.ItemId, pocketBefore) << c.Name;
        } else {
            EXPECT_EQ(Pocket(0).ItemId, pocketBefore) << c.Name;
            EXPECT_EQ(equip.ItemId, equipBefore) << c.Name;
        }
        map->TFree(pocket);
        map->TFree(target);
    }
}

TEST_F(UIItemSlotTest, TheAllEquipAreaEquipsButNotFromTheEquipSlotItself) {
    tw::ui::RectTransform* area = tw::ui::RectTransform::Create("AllEquip", canvas);
    area->SetAnchors({0, 0}, {0, 0});
    area->SetPivot({0, 0});
    area->SetAnchoredPosition(kC);
    area->SetSizeDelta({kSlotSize, kSlotSize});
    // The image gives the area a surface that the pointer can hit; the other component handles the
    // drop.
    area->GetGameObject()->AddComponent<tw::ui::Image>();
    area->GetGameObject()->AddComponent<UIItemSlotAllEquip>();
    Put(Equip(EEquipPair::Toukui), kHelmet, 1);
    Put(Pocket(0), 0, 0);
    UIItemSlot* worn = View(&Equip(EEquipPair::Toukui), kB);
    // The helmet is already worn, so dropping it on the area must leave it in its slot.
    DragAndDrop(Centre(kB), Centre(kC));
    EXPECT_EQ(Equip(EEquipPair::Toukui).ItemId, kHelmet);
    map->TFree(worn);
    Put(Pocket(0), kHelmet, 1);
    Put(Equip(EEquipPair::Toukui), 0, 0);
    View(&Pocket(0), kA);
    // Dropped from the pocket, the helmet finds the slot of its own pair without the player aiming
    // at it.
    DragAndDrop(Centre(kA), Centre(kC));
    EXPECT_EQ(Equip(EEquipPair::Toukui).ItemId, kHelmet);
    EXPECT_TRUE(Pocket(0).IsEmpty());
}

TEST_F(UIItemSlotTest, ASlotDroppedOnTheTrashAsksHowManyToDiscard) {
    tw::ui::RectTransform* trash = tw::ui::RectTransform::Create("Trash", canvas);
    trash->SetAnchors({0, 0}, {0, 0});
    trash->SetPivot({0, 0});
    trash->SetAnchoredPosition(kC);
    trash->SetSizeDelta({kSlotSize, kSlotSize});
    // As with the equip area, the image is what the pointer hits.
    trash->GetGameObject()->AddComponent<tw::ui::Image>();
    trash->GetGameObject()->AddComponent<UIItemDiscard>();
    Put(Pocket(0), kWood, 4);
    View(&Pocket(0), kA);
    Take();
    DragAndDrop(Centre(kA), Centre(kC));
    EXPECT_EQ(Take(), Log{"split slot"});
    // The drop only asks: nothing leaves the slot until an amount is chosen.
    EXPECT_EQ(Pocket(0).Count, 4);
}

TEST_F(UIItemSlotTest, HidingTheDraggedViewRemovesTheGhostWhichStopsListening) {
    Put(Pocket(0), kWood, 4);
    // A parent of its own, so the test can hide the dragged view through it and leave the canvas
    // active.
    tw::ui::RectTransform* panel = tw::ui::RectTransform::Create("Panel", canvas);
    panel->StretchToParent();
    UIItemSlot* view = View(&Pocket(0), kA, panel);
    // Taken once the view is bound, so the ghost's own subscription shows as one more.
    const int listeners = Pocket(0).OnSlotChanged.Count();
    Pointer(tw::PointerPhase::Down, Centre(kA));
    // The press alone starts no drag; the move makes the ghost.
    Pointer(tw::PointerPhase::Move, Centre(kB));
    UIItemSlotDrag* ghost = UIItemSlotDragData::DragUI.Get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(UIItemSlotDragData::DragOrigin.Get(), view);
    EXPECT_EQ(ghost->Data, &Pocket(0));
    EXPECT_EQ(Pocket(0).OnSlotChanged.Count(), listeners + 1);
    // The ghost under the pointer takes no hits.
    EXPECT_FALSE(tw::ui::EventSystem::IsOverWidget(Centre(kB)));
    // Hiding ends the drag without a release. Both references must be cleared and the ghost freed,
    // or it would stay on screen and keep listening to the slot.
    panel->GetGameObject()->SetActive(false);
    EXPECT_EQ(UIItemSlotDragData::DragUI.Get(), nullptr);
    EXPECT_EQ(UIItemSlotDragData::DragOrigin.Get(), nullptr);
    // The freed ghost can still be asked, because the pool keeps the object and only switches it
    // off.
    EXPECT_FALSE(ghost->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Pocket(0).OnSlotChanged.Count(), listeners);
    // The late release finds no drag any more and changes nothing.
    Pointer(tw::PointerPhase::Up, Centre(kB));
    EXPECT_EQ(Pocket(0).Count, 4);
}

TEST_F(UIItemSlotTest, ARequirementCountsWornEquipment) {
    Put(Pocket(0), kHelmet, 1);
    Put(Pocket(1), kHelmet, 1);
    Put(Equip(EEquipPair::Toukui), kHelmet, 1);
    // States what is needed and belongs to no inventory. The views point at it, so the list is
    // cleared before it goes out of scope.
    ItemSlot need;
    need.ItemId = kHelmet;
    need.Count = 5;
    ListViewControl<UIItemSlotRequire, ItemSlot> list;
    list.PrefabName = UIItemSlotRequire::kTemplateName;
    std::vector<ItemSlot*> slots{&need};
    list.UpdateList(&slots);
    ASSERT_EQ(list.ContentList().size(), 1u);
    auto* entry = static_cast<UIItemSlotRequire*>(list.ContentList()[0].Get());
    // Two helmets in the pocket and the worn one make 3, short of 5 and therefore red.
    EXPECT_EQ(entry->UINum.Get()->GetText(), "3/5");
    EXPECT_EQ(entry->UINum.Get()->GetColor(), tw::Color(1, 0, 0, 1));
    UIItemSlot* shown = entry->UIItemSlot.Get();
    ASSERT_NE(shown, nullptr);
    // The inner view only pictures the item: it cannot be dragged, and its own number is hidden
    // because the entry writes owned and needed itself.
    EXPECT_FALSE(shown->AllowDrag);
    EXPECT_EQ(shown->Data, &need);
    EXPECT_FALSE(shown->UIBgNum.Get()->ActiveSelf());
    Put(Pocket(2), kHelmet, 1);
    Put(Pocket(3), kHelmet, 1);
    // Asked for by hand: the entry is bound to the needed slot, while the new helmets went into
    // other ones.
    entry->Refresh();
    EXPECT_EQ(entry->UINum.Get()->GetText(), "5/5");
    EXPECT_EQ(entry->UINum.Get()->GetColor(), tw::Color(0, 1, 0, 1));
    list.Clear();
}

TEST_F(UIItemSlotTest, AFreedRequirementLetsGoOfItsSlotQuietly) {
    ItemSlot need;
    need.ItemId = kHelmet;
    need.Count = 1;
    ListViewControl<UIItemSlotRequire, ItemSlot> list;
    list.PrefabName = UIItemSlotRequire::kTemplateName;
    std::vector<ItemSlot*> slots{&need};
    list.UpdateList(&slots);
    ASSERT_EQ(list.ContentList().size(), 1u);
    UIItemSlot* shown =
        static_cast<UIItemSlotRequire*>(list.ContentList()[0].Get())->UIItemSlot.Get();
    ASSERT_NE(shown, nullptr);
    // Starts after the list was built, so only warnings from clearing are counted.
    tw::LogCapture capture;
    list.Clear();
    // The inner view has to forget the slot, which is a local of this test and would otherwise be
    // left dangling in the pool.
    EXPECT_EQ(shown->Data, nullptr);
    EXPECT_EQ(capture.Count(tw::LogLevel::Warning), 0) << "letting go is no refresh";
}

TEST_F(UIItemSlotTest, ADragASlotDoesNotTakeMovesItsScrollView) {
    struct Case {
        const char* Name;
        int32_t Id;
        bool AllowDrag;
    };
    // Two reasons for a slot to decline a drag: it is told not to take any, or it has nothing to
    // carry.
    const Case cases[] = {
        {"a slot that takes no drags", kWood, false},
        {"an empty slot", 0, true},
    };
    for (const Case& c : cases) {
        tw::ui::RectTransform* viewport = tw::ui::RectTransform::Create("View", canvas);
        viewport->SetAnchors({0, 0}, {0, 0});
        viewport->SetPivot({0, 0});
        viewport->SetAnchoredPosition({100, 100});
        viewport->SetSizeDelta({300, 200});
        viewport->GetGameObject()->AddComponent<tw::ui::Image>();
        auto* scroll = viewport->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        tw::ui::RectTransform* content = tw::ui::RectTransform::Create("Content", viewport);
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        // 600 high in a view of 200, which leaves 400 to scroll.
        content->SetSizeDelta({300, 600});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Put(Pocket(0), c.Id, c.Id ? 3 : 0);
        UIItemSlot* view = View(&Pocket(0), {0, 0}, content);
        auto* rect = view->GetGameObject()->GetComponent<tw::ui::RectTransform>();
        // Pinned to the top left of the content, so the drag starts on the slot and not beside it.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({0, 0});
        view->AllowDrag = c.AllowDrag;
        const float before = content->GetAnchoredPosition().y;
        // Goes 100 up, which moves the content up and raises its y. Sideways scrolling is off, so
        // only y can tell.
        DragAndDrop({150, 250}, {150, 350});
        EXPECT_GT(content->GetAnchoredPosition().y, before) << c.Name;
        EXPECT_EQ(UIItemSlotDragData::DragOrigin.Get(), nullptr) << c.Name;
        EXPECT_EQ(Pocket(0).Count, c.Id ? 3 : 0) << c.Name;
        // The pooled view goes back before its parent is destroyed, so that it is not taken down
        // with it.
        map->TFree(view);
        tw::GameObject::Destroy(viewport->GetGameObject());
        // A frame without any time passes before the next case builds its viewport at the same
        // place.
        Frame(0.0);
    }
}

TEST_F(UIItemSlotTest, AQuickSlotIsFramedExactlyWhenItIsHeld) {
    Put(Quick(0), kHammer, 1);
    Put(Quick(1), kHook, 1);
    UIItemSlot* first = View(&Quick(0), kA);
    UIItemSlot* second = View(&Quick(1), kB);
    second->AllowSelect = true;
    // Set directly instead of by selecting the item, hence the two refreshes that follow.
    Player().HoldSlot = Player().QuickSlotList[1];
    first->Refresh();
    second->Refresh();
    EXPECT_FALSE(first->UISel.Get()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->UISel.Get()->GetGameObject()->ActiveSelf());
    // Selection does not frame a quick slot.
    first->AllowSelect = true;
    // Bound as selected and allowed to show it, the view still gets no frame, because for a quick
    // slot only being held counts.
    first->SetData(&Quick(0), true);
    EXPECT_FALSE(first->UISel.Get()->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Game::Tidewend
