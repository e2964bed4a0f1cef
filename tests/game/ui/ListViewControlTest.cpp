/*
 * Checks how ListViewControl builds pooled item entries from a list of pointers, and how a click
 * on an entry becomes the list's selection and a raised OnSelect. The fixture's handler records
 * each raise in selected, so tests can tell a silent change from an announced one. Updating or
 * selecting rebuilds the entries, so tests look them up again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIListItem_Item.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using ItemList = ListViewControl<UIListItem_Item, Item>;

class ListViewControlTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        content = tw::ui::RectTransform::Create("Content", canvas);
        auto* view = canvas->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        view->SetContent(content);
        list.List = view;
        list.PrefabName = UIListItem_Item::kTemplateName;
        list.OnSelect.Subscribe(Skerrow::Delegate<void(Item*)>(
            &list, [this](Item* rItem) { selected.push_back(rItem); }));
        data = {&wood, &rope, &wood};
    }
    void TearDown() override {
        // Both lists give up their entries before the base fixture takes down what they were built
        // on.
        list.Clear();
        other.Clear();
        WidgetTest::TearDown();
    }
    std::vector<bool> Marks() const {
        // An entry that no longer exists counts as not selected.
        std::vector<bool> out;
        for (const auto& entry : list.ContentList())
            out.push_back(entry.Get() && entry.Get()->IsSelected());
        return out;
    }

    Item wood{kWood, 3};
    Item rope{kRope, 1};
    std::vector<Item*> data;
    std::vector<Item*> selected;
    tw::ui::RectTransform* content = nullptr;
    ItemList list;
    ItemList other;
};

TEST_F(ListViewControlTest, UpdateListOfNoneEmptiesTheView) {
    list.UpdateList(&data);
    ASSERT_EQ(list.ContentList().size(), 3u);
    // The cast gives the null a type, so the call resolves to the version taking a RawList
    // pointer.
    list.UpdateList(static_cast<const ItemList::RawList*>(nullptr));
    EXPECT_TRUE(list.ContentList().empty());
    EXPECT_EQ(content->GetTransform()->ChildCount(), 0);
}

TEST_F(ListViewControlTest, EntriesThePoolCannotGiveAreLeftOutWithoutError) {
    list.PrefabName = "NoSuchTemplate";
    list.UpdateList(&data);
    EXPECT_TRUE(list.ContentList().empty());
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(ListViewControlTest, AClickSelectsOnceAndRedrawsWithTheEntrySelected) {
    list.UpdateList(&data);
    list.ContentList()[1].Get()->OnClick();
    EXPECT_EQ(selected, std::vector<Item*>{&rope});
    EXPECT_EQ(list.CurSelect(), &rope);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
    // Three children, not six: the redraw must give back the old entries instead of adding beside
    // them.
    EXPECT_EQ(content->GetTransform()->ChildCount(), 3);
}

TEST_F(ListViewControlTest, TheSameDataTwiceIsMarkedTwice) {
    list.UpdateList(&data);
    // Selection goes by the data pointer, and entries 0 and 2 both hold &wood.
    list.ContentList()[0].Get()->OnClick();
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true}));
}

TEST_F(ListViewControlTest, ClearSelectRaisesOnlyWhenSomethingIsSelected) {
    list.UpdateList(&data);
    list.ClearSelect();
    EXPECT_TRUE(selected.empty());
    list.ContentList()[0].Get()->OnClick();
    list.ClearSelect();
    // The first ClearSelect had nothing to drop, so the record holds the click and a single null
    // from the second.
    EXPECT_EQ(selected, (std::vector<Item*>{&wood, nullptr}));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
}

TEST_F(ListViewControlTest, UpdateListDropsTheSelectionSilently) {
    list.UpdateList(&data);
    list.ContentList()[0].Get()->OnClick();
    // Forgets the click's own record, so what follows shows whether UpdateList raises.
    selected.clear();
    list.UpdateList(&data);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(list.CurSelect(), nullptr);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
}

TEST_F(ListViewControlTest, AnEntryTakenBackByAnotherListNoLongerCallsTheFirst) {
    list.UpdateList(&data);
    UIListItem_Item* first = static_cast<UIListItem_Item*>(list.ContentList()[0].Get());
    list.FreeControl();
    std::vector<Item*> one{&rope};
    other.PrefabName = UIListItem_Item::kTemplateName;
    other.UpdateList(&one);
    // The test rests on the pool handing out the very entry the first list gave back; with another
    // one the checks below would prove nothing.
    ASSERT_EQ(other.ContentList()[0].Get(), first);
    first->OnClick();
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(other.CurSelect(), &rope);
    // A count of one means the first list's subscription is gone from the reused entry.
    for (const auto& entry : other.ContentList())
        EXPECT_EQ(entry.Get()->OnSelect.Count(), 1);
}

TEST_F(ListViewControlTest, ARaiseRunsTheHandlersPresentWhenItBegan) {
    list.UpdateList(&data);
    // The handler added here subscribes a further one while OnSelect is being raised. That one
    // must wait for a later raise, so late stays 0 after a single click.
    int late = 0;
    list.OnSelect.Subscribe(Skerrow::Delegate<void(Item*)>(&late, [this, &late](Item*) {
        list.OnSelect.Subscribe(Skerrow::Delegate<void(Item*)>(&data, [&late](Item*) { ++late; }));
    }));
    list.ContentList()[2].Get()->OnClick();
    // The click rebuilt the list inside the entry's raise: one selection, no late handler.
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(late, 0);
}

TEST_F(ListViewControlTest, AWarmPoolGivesTheSameEntriesBack) {
    list.UpdateList(&data);
    std::vector<const void*> before;
    for (const auto& entry : list.ContentList())
        before.push_back(entry.Get());
    list.UpdateList(&data);
    std::vector<const void*> after;
    for (const auto& entry : list.ContentList())
        after.push_back(entry.Get());
    // Order counts as well as identity: entry i must come back at position i.
    EXPECT_EQ(before, after);
}

TEST_F(ListViewControlTest, EntriesShowTheirNamesAsTheDisplayTypeAsks) {
    Put(Pocket(0), kHelmet, 1);
    Put(Pocket(1), kHelmet, 1);
    Put(Equip(EEquipPair::Toukui), kHelmet, 1);
    // Two of the three helmets are in pockets, so NameAndRequire sets 2 against this item's count
    // of 5.
    Item helmets{kHelmet, 5};
    std::vector<Item*> one{&helmets};
    struct Case {
        ENameDisplayType Type;
        std::string Expected;
    };
    const std::string name = world.Data().GetDataItemFromItemId(kHelmet)->Name;
    const Case cases[] = {
        {ENameDisplayType::Name, name},
        {ENameDisplayType::NameAndCount, name + " x5"},
        // Equipment worn is not counted here.
        {ENameDisplayType::NameAndRequire, name + "\n<color=red>2/5</color>"},
    };
    for (const Case& c : cases) {
        list.UpdateList(&one);
        auto* entry = static_cast<UIListItem_Item*>(list.ContentList()[0].Get());
        // UpdateList drew the entry before the type was changed, so it needs its own refresh.
        entry->NameDisplayType = c.Type;
        entry->Refresh();
        EXPECT_EQ(entry->Name.Get()->GetText(), c.Expected) << static_cast<int>(c.Type);
    }
}

}  // namespace
}  // namespace Game::Tidewend
