/*
 * Checks the list of recently gained items: AddItem only queues, and the frames then move entries
 * from the queue to the screen and off again. How fast they come, how long they stay and how many
 * fit are fields of the history that tests set. Each history has its own scroll view with pooled
 * rows, and Shown turns those rows into a string of ids to compare. The last test fills the same
 * kind of list with plain text rows, without a history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/widgets/UIItemHistory.h"
#include "game/ui/widgets/UITextItem.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// A history over a pooled list view, stepped in frames of 0.25 s of game time.
class UIItemHistoryTest : public WidgetTest {
  protected:
    // A quarter is exact in binary, so summed frames meet the sample times without rounding.
    static constexpr double kStep = 0.25;

    void SetUp() override {
        WidgetTest::SetUp();
        history = MakeHistory();
        // Well past the start of game time, so the first item needs no wait.
        while (tw::Time::GameTime() < 2.0f)
            Frame(kStep);
    }
    // Rows of all histories go back to the pool before the base fixture is torn down.
    void TearDown() override {
        for (UIItemHistory* each : made)
            each->ListView.Clear();
        WidgetTest::TearDown();
    }

    // A history over its own pooled list view.
    UIItemHistory* MakeHistory() {
        tw::ui::RectTransform* rect = tw::ui::RectTransform::Create("History", canvas);
        tw::ui::RectTransform* content = tw::ui::RectTransform::Create("Content", rect);
        auto* view = rect->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        view->SetContent(content);
        auto* history_ = rect->GetGameObject()->AddComponent<UIItemHistory>();
        history_->ListView.List = view;
        // The list finds its row template by this name, so it must be set before the first row is
        // needed.
        history_->ListView.PrefabName = UIListItem_Item::kTemplateName;
        // Remembered so that TearDown clears the lists of extra histories as well.
        made.push_back(history_);
        return history_;
    }

    // The ids shown, as the list view has them.
    static std::string Shown(const UIItemHistory* rHistory) {
        std::string ids;
        for (const auto& entry : rHistory->ListView.ContentList()) {
            // A row without data is passed over, so the string holds only ids really on show.
            if (const auto* e = entry.Get(); e != nullptr && e->Data != nullptr)
                ids += (ids.empty() ? "" : " ") + std::to_string(e->Data->Id);
        }
        return ids;
    }
    std::string Shown() const { return Shown(history); }

    UIItemHistory* history = nullptr;
    std::vector<UIItemHistory*> made;
};

// Item n appears at n - 0.75 s and stays for two seconds. At 2.25 s item 3 joins while item 1 is
// just two seconds old and still there; a frame later it is gone. Item 10 comes at 9.25 s and
// leaves by 11.5 s.
TEST_F(UIItemHistoryTest, TenItemsAtOnceShowOnePerSecondEachForTwoSeconds) {
    for (int32_t id = 1; id <= 10; ++id)
        history->AddItem(id, 1);
    EXPECT_EQ(Shown(), "") << "adding only queues";

    // Seconds from the adding: the ids shown at that time.
    struct Sample {
        double at;
        std::string shown;
    };
    const std::vector<Sample> samples = {
        {0.25, "1"},     {0.75, "1"},  {1.25, "1 2"},    {2.25, "1 2 3"}, {2.5, "2 3"},
        {3.25, "2 3 4"}, {4.0, "3 4"}, {9.25, "8 9 10"}, {11.25, "10"},   {11.5, ""},
    };
    double elapsed = 0.0;
    size_t most = 0;
    for (const Sample& sample : samples) {
        // Half a step of slack keeps the loop from running a frame too many or too few. For 0.25
        // it runs once: 0.125 is below 0.25, then 0.375 is not.
        while (elapsed + kStep * 0.5 < sample.at) {
            Frame(kStep);
            elapsed += kStep;
            most = std::max(most, history->DisplayItems().size());
        }
        EXPECT_EQ(Shown(), sample.shown) << "at " << sample.at << " s";
    }
    EXPECT_LE(most, 6u);
    // An empty list at the end could also mean that items got stuck; this shows that all ten left
    // the queue.
    EXPECT_EQ(history->QueuedCount(), 0u);
}

TEST_F(UIItemHistoryTest, LimitsAndOneItemPerFrame) {
    struct Case {
        const char* name;
        EDisplayType type;
        int32_t maxCount;
        float delay;
        float keep;
        int frames;
        std::string shown;
    };
    // With a keep time of 0.6 s, items 1 to 5 appear at 0.25 to 1.25 s. By then item 2 is 0.75 s
    // old and gone, while item 3 at 0.5 s stays, hence "3 4 5". A full List makes new items wait
    // instead of pushing old ones out.
    const std::vector<Case> cases = {
        {"no delay: still one per frame", EDisplayType::List, 6, 0.0f, 100.0f, 3, "1 2 3"},
        {"at most MaxCount at once", EDisplayType::List, 2, 0.0f, 100.0f, 5, "1 2"},
        {"a MaxCount of 0 shows nothing", EDisplayType::List, 0, 0.0f, 100.0f, 5, ""},
        {"entries leave after their keep time", EDisplayType::List, 6, 0.0f, 0.6f, 5, "3 4 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh history for each case, so no queue or row carries over.
        UIItemHistory* each = MakeHistory();
        each->DisplayType = c.type;
        each->MaxCount = c.maxCount;
        each->SingleDelayTime = c.delay;
        each->DisplayKeepTime = c.keep;
        // More items than any case has frames, so the queue never runs dry.
        for (int32_t id = 1; id <= 8; ++id)
            each->AddItem(id, 1);
        for (int i = 0; i < c.frames; ++i)
            Frame(kStep);
        EXPECT_EQ(Shown(each), c.shown);
    }
}

TEST_F(UIItemHistoryTest, StackDropsTheOldestBeyondMaxCount) {
    history->DisplayType = EDisplayType::Stack;
    history->SingleDelayTime = 0.0f;
    history->DisplayKeepTime = 100.0f;
    for (int32_t id = 1; id <= 4; ++id)
        history->AddItem(id, 1);
    for (int i = 0; i < 4; ++i)
        Frame(kStep);
    EXPECT_EQ(Shown(), "1 2 3 4");
    // Lowered while four are on show, so the next frame has to drop items 1 and 2 at once. A List
    // would keep the old ones.
    history->MaxCount = 2;
    Frame(kStep);
    EXPECT_EQ(Shown(), "3 4");
}

TEST_F(UIItemHistoryTest, TextEntriesComeFromTheirTemplateByName) {
    tw::ui::RectTransform* rect = tw::ui::RectTransform::Create("Lines", canvas);
    tw::ui::RectTransform* content = tw::ui::RectTransform::Create("Content", rect);
    auto* view = rect->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
    view->SetContent(content);
    ListViewControl<UITextItem, std::string> lines;
    lines.List = view;
    lines.PrefabName = UITextItem::kTemplateName;
    const std::vector<std::string> data = {"木材 x3", "绳子 x1"};
    lines.UpdateList(&data);
    ASSERT_EQ(lines.ContentList().size(), 2u);
    for (size_t i = 0; i < data.size(); ++i) {
        const auto* entry = static_cast<const UITextItem*>(lines.ContentList()[i].Get());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Text->GetText(), data[i]);
    }
    // This list is local and unknown to TearDown, so it gives its rows back here.
    lines.Clear();
}

}  // namespace
}  // namespace Game::Tidewend
