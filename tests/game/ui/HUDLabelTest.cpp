/*
 * Follows the label shown for the object the player aims at, from pool to screen and back. A test
 * announces a PickHUDComponent to the holder, which asks that object for a label, places it under
 * the Hud rectangle and returns the former one; announcing null only returns it. While a label is
 * out it is bound to its object, which supplies the lines, the name and the action. Several tests
 * go past the holder, by destroying the object or using the pool directly, to check that a label
 * is neither lost nor taken from its new owner.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hub/GameEvent.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/ui/hud/HUDItemComponent.h"
#include "game/ui/hud/PickHUDLabelHolder.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// An item id without a row in the item table; such items get no line.
constexpr int32_t kNoRow = 99999;

// Counts the authored action's message.
class ActionProbe : public tw::Behaviour {
  public:
    // Answers the message by name, so an authored action can reach the probe without knowing its
    // type.
    ActionProbe() {
        AnswerMessage("Act", [this] { ++Count; });
    }
    int Count = 0;
};

class HUDLabelTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        hud = tw::ui::RectTransform::Create("Hud", canvas);
        // Anchors at opposite corners with no size delta make the rectangle fill the canvas, which
        // puts a centred label at (640, 360).
        hud->SetAnchors({0, 0}, {1, 1});
        hud->SetSizeDelta({0, 0});
        holder.Hud = hud;
    }
    void TearDown() override {
        // Gives back a label still on screen while the pool and the canvas exist, before the base
        // class takes them down.
        holder.OnPickHUDChanged(nullptr);
        WidgetTest::TearDown();
    }

    // A floating object carrying `rItems`, aimable with the label `rLabel`.
    PickHUDComponent* Floating(std::vector<Item> rItems, const char* rLabel = PickHUDLabel::kItem,
                               const char* rName = "") {
        tw::GameObject* go = tw::GameObject::Create("Floating");
        go->AddComponent<FloatingPrefab>()->SetItemList(std::move(rItems));
        auto* aim = go->AddComponent<PickHUDComponent>();
        aim->PickHUDName = rLabel;
        aim->Name = rName;
        return aim;
    }
    Skerrow::GOPool& Pool(const char* rLabel) { return *map->FindPool(rLabel); }
    // Tells whether the label lies unused in its pool; a label on screen or handed to an object is
    // not parked.
    bool Parked(const char* rLabel, tw::ui::RectTransform* rLabelRect) {
        return Pool(rLabel).IsParked(rLabelRect->GetGameObject());
    }
    // The entries' texts in the order the content shows them.
    static std::vector<std::string> Shown(tw::ui::RectTransform* rLabel) {
        std::vector<std::string> out;
        auto* item = rLabel->GetGameObject()->GetComponent<HUDItemComponent>();
        tw::ui::RectTransform* content = item->List.Get()->GetContent();
        for (int i = 0; i < content->GetTransform()->ChildCount(); ++i) {
            tw::GameObject* line = content->GetGameObject()->ChildAt(static_cast<size_t>(i));
            // Lines that are switched off are skipped, so what remains from an earlier, longer
            // list does not count as shown.
            if (line->ActiveSelf())
                out.push_back(line->GetComponent<HUDItemEntry>()->Text.Get()->GetText());
        }
        return out;
    }

    tw::ui::RectTransform* hud = nullptr;
    PickHUDLabelHolder holder;
};

struct ItemLabelCase {
    const char* name;
    std::vector<Item> items;
    std::vector<std::string> shown;
};

class ItemLabelTest : public HUDLabelTest, public ::testing::WithParamInterface<ItemLabelCase> {};

TEST_P(ItemLabelTest, ShowsOneLinePerItemWithARowInListOrder) {
    const ItemLabelCase& c = GetParam();
    holder.OnPickHUDChanged(Floating(c.items));
    ASSERT_NE(holder.Label(), nullptr);
    EXPECT_EQ(Shown(holder.Label()), c.shown);
}

// Lines keep the order of the list and not of the ids: rope, an item without a row and wood give
// rope first, then wood, with no gap between them.
INSTANTIATE_TEST_SUITE_P(Cases, ItemLabelTest,
                         ::testing::Values(ItemLabelCase{"WoodAndRope",
                                                         {{kWood, 3}, {kRope, 1}},
                                                         {"物品10001x3", "物品10002x1"}},
                                           ItemLabelCase{"RowlessItemLeftOut",
                                                         {{kRope, 2}, {kNoRow, 5}, {kWood, 1}},
                                                         {"物品10002x2", "物品10001x1"}},
                                           ItemLabelCase{"NothingToShow", {}, {}}),
                         [](const ::testing::TestParamInfo<ItemLabelCase>& info) {
                             return info.param.name;
                         });

TEST_F(HUDLabelTest, AReusedItemLabelShowsOnlyItsNewObject) {
    // The first object has two items and the second one, so a line left over from the first would
    // show up.
    PickHUDComponent* first = Floating({{kWood, 3}, {kRope, 1}});
    PickHUDComponent* second = Floating({{kRope, 4}});
    holder.OnPickHUDChanged(first);
    holder.OnPickHUDChanged(second);
    EXPECT_EQ(Shown(holder.Label()), std::vector<std::string>{"物品10002x4"});
}

struct TapCase {
    const char* name;
    const char* label;
    int storage;
    int creating;
};

class LabelTapTest : public HUDLabelTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(LabelTapTest, ATapOnTheLabelOpensItsPanelWithNoForcedVisibility) {
    const TapCase& c = GetParam();
    // Keeps the argument of each call as well as their number, so a forced true or false would be
    // noticed.
    std::vector<std::optional<bool>> storage;
    std::vector<std::optional<bool>> creating;
    world.Events().OnSwitchStorageUI += Skerrow::Delegate<void(std::optional<bool>)>(
        [&storage](std::optional<bool> rForce) { storage.push_back(rForce); });
    world.Events().OnSwitchBuildingCreatingUI += Skerrow::Delegate<void(std::optional<bool>)>(
        [&creating](std::optional<bool> rForce) { creating.push_back(rForce); });
    holder.OnPickHUDChanged(Floating({}, c.label, "储物箱"));
    ASSERT_NE(holder.Label(), nullptr);
    EXPECT_EQ(holder.Label()->GetGameObject()->GetComponentInChildren<tw::ui::Text>()->GetText(),
              "储物箱");
    // The label sits at the centre of the screen.
    Pointer(tw::PointerPhase::Down, {640, 360});
    Pointer(tw::PointerPhase::Up, {640, 360});
    // The expected list is the row's count of empty optionals: 1 means one call without a forced
    // state, 0 means the event was never raised.
    EXPECT_EQ(storage, std::vector<std::optional<bool>>(c.storage, std::nullopt));
    EXPECT_EQ(creating, std::vector<std::optional<bool>>(c.creating, std::nullopt));
}

// The island object's label has a name but opens neither panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTapTest,
    ::testing::Values(TapCase{"Storage", PickHUDLabel::kStorage, 1, 0},
                      TapCase{"CraftingBuilding", PickHUDLabel::kBuildingCreating, 0, 1},
                      TapCase{"IslandObject", PickHUDLabel::kIslandObject, 0, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(HUDLabelTest, AimingAwayReturnsTheLabelAndAimingAgainTakesOneAnew) {
    PickHUDComponent* crate = Floating({{kWood, 3}});
    holder.OnPickHUDChanged(crate);
    tw::ui::RectTransform* label = holder.Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ParentRect(), hud);
    EXPECT_EQ(crate->LabelsOut(), 1u);

    // The ray announces the same object again: nothing changes.
    holder.OnPickHUDChanged(crate);
    EXPECT_EQ(holder.Label(), label);
    // No free label in the pool: the one taken is still out, and the repeated announcement did not
    // swap it for another.
    EXPECT_EQ(Pool(PickHUDLabel::kItem).FreeCount(), 0u);

    holder.OnPickHUDChanged(nullptr);
    EXPECT_EQ(holder.Label(), nullptr);
    EXPECT_TRUE(Parked(PickHUDLabel::kItem, label));
    EXPECT_EQ(crate->LabelsOut(), 0u);

    holder.OnPickHUDChanged(crate);
    // The label may be the earlier one or another, so the checks look at its state and not at its
    // identity.
    ASSERT_NE(holder.Label(), nullptr);
    EXPECT_FALSE(Parked(PickHUDLabel::kItem, holder.Label()));
    EXPECT_EQ(Pool(PickHUDLabel::kItem).FreeCount(), 0u);
    EXPECT_EQ(holder.Label()->ParentRect(), hud);
    EXPECT_EQ(Shown(holder.Label()), std::vector<std::string>{"物品10001x3"});
}

TEST_F(HUDLabelTest, ADestroyedObjectsLabelGoesStraightBackToThePool) {
    PickHUDComponent* crate = Floating({{kWood, 3}});
    holder.OnPickHUDChanged(crate);
    tw::ui::RectTransform* label = holder.Label();
    ASSERT_NE(label, nullptr);
    // The holder is not told of this; the object itself has to return its label as it is
    // destroyed.
    tw::Object::DestroyImmediate(crate->GetGameObject());
    EXPECT_TRUE(Parked(PickHUDLabel::kItem, label));
    EXPECT_EQ(label->GetGameObject()->GetComponent<HUDItemComponent>()->PickHUD(), nullptr);

    // The next announcements find no object to hand the label to and nothing to take back.
    holder.OnPickHUDChanged(nullptr);
    PickHUDComponent* other = Floating({{kRope, 1}});
    holder.OnPickHUDChanged(other);
    ASSERT_NE(holder.Label(), nullptr);
    EXPECT_EQ(Shown(holder.Label()), std::vector<std::string>{"物品10002x1"});
    // Neither the stale label nor the next announcement may have logged an error on the way.
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(HUDLabelTest, AnObjectDestroyedLaterDoesNotTakeALabelHandedOnToAnother) {
    PickHUDComponent* first = Floating({{kWood, 3}});
    PickHUDComponent* second = Floating({{kRope, 1}});
    // Taken from the object directly, so the holder knows nothing of this label.
    tw::ui::RectTransform* label = first->CreateHUD();
    ASSERT_NE(label, nullptr);
    // Back in the pool past its object, then handed to the next one.
    map->TFree(label->GetGameObject()->GetComponent<HUDItemComponent>());
    // Receiving the very same label is what the rest of the test depends on; another one would
    // make the check below meaningless.
    ASSERT_EQ(second->CreateHUD(), label);
    tw::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(Parked(PickHUDLabel::kItem, label));
    EXPECT_EQ(label->GetGameObject()->GetComponent<HUDItemComponent>()->PickHUD(), second);
    // No holder will return this label at the end, so its present owner does.
    second->DestroyHUD(label);
}

TEST_F(HUDLabelTest, ALabelTheObjectDoesNotGiveIsNotPlaced) {
    const int before = hud->GetTransform()->ChildCount();
    const int warnings = capture.Count(tw::LogLevel::Warning);
    holder.OnPickHUDChanged(Floating({{kWood, 3}}, "NoSuchLabel"));
    EXPECT_EQ(holder.Label(), nullptr);
    EXPECT_EQ(hud->GetTransform()->ChildCount(), before);
    // A label name without a pool costs exactly one warning and leaves nothing under the Hud
    // rectangle.
    EXPECT_EQ(capture.Count(tw::LogLevel::Warning), warnings + 1);
}

TEST_F(HUDLabelTest, ALabelsDoActionRunsTheBoundObjectsAuthoredActionOnly) {
    PickHUDComponent* crate = Floating({{kWood, 3}});
    auto* probe = crate->GetGameObject()->AddComponent<ActionProbe>();
    // The path under test runs from the label's DoAction to the OnAction of the bound object, and
    // from there by the message Act to the probe.
    crate->OnAction.AddCall(crate->GetGameObject(), "Act");
    holder.OnPickHUDChanged(crate);
    tw::GameObject* label = holder.Label()->GetGameObject();
    label->SendMessage("DoAction");
    EXPECT_EQ(probe->Count, 1);
    // Back in the pool the label is bound to nothing.
    holder.OnPickHUDChanged(nullptr);
    // The label is parked and not destroyed, so the pointer still holds; without a bound object
    // the call does nothing and the count stays at 1.
    label->GetComponent<HUDItemComponent>()->DoAction();
    EXPECT_EQ(probe->Count, 1);
}

}  // namespace
}  // namespace Game::Tidewend
