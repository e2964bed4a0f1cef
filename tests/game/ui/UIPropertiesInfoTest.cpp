/*
 * Checks that the stat list shows one text entry per line of a property sheet and replaces its
 * entries on every refresh. The fixture copies the list from its template, and Shown reads the
 * entries back from the scroll view's objects. That view of the scene is compared with the
 * expected lines, and the list's own count is checked beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/player/MPlayer.h"
#include "game/pool/TemplateLibrary.h"
#include "game/stats/PropertiesBase.h"
#include "game/ui/widgets/UIPropertiesInfo.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The stat-line list copied from its template onto the canvas.
class UIPropertiesInfoTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(UIPropertiesInfo::kTemplateName),
                                             canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        info = go->GetComponent<UIPropertiesInfo>();
        ASSERT_NE(info, nullptr);
        Frame(0.1);
    }

    // The texts of the entries under the scroll view's content, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        tw::ui::RectTransform* content = info->PropList.List.Get()->GetContent();
        // Walks the objects under the content instead of the list's own records, so an entry left
        // behind in the scene would show up here.
        for (auto* entry :
             content->GetGameObject()->GetComponentsInChildren<UIPropertiesInfoItem>())
            texts.push_back(entry->Text.Get()->GetText());
        return texts;
    }

    UIPropertiesInfo* info = nullptr;
};

TEST_F(UIPropertiesInfoTest, ACopyListsTheSheetsLinesUnderItsOwnScrollView) {
    ASSERT_NE(info->PropList.List.Get(), nullptr);
    // The copy's list must refer to the scroll view on the copy itself, or entries would land
    // elsewhere.
    EXPECT_EQ(info->PropList.List.Get()->GetGameObject(), info->GetGameObject());
    EXPECT_EQ(info->PropList.PrefabName, UIPropertiesInfoItem::kTemplateName);

    struct Case {
        const char* name;
        int32_t atk;
        int32_t hp;
        int32_t def;
        std::vector<std::string> lines;
    };
    // The order matters, as all cases refresh the same list. Going from three lines to one and
    // then to none shows that old entries go away; a stat of 0 gives no line.
    const std::vector<Case> cases = {
        {"three stats", 12, 80, 3, {"攻击：12", "血量：80", "防御：3"}},
        {"fewer lines after a change", 0, 80, 0, {"血量：80"}},
        {"no lines", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesBase sheet;
        // Clears every stat first, so that only the three set below can produce lines.
        sheet.Zero();
        sheet.Atk = c.atk;
        sheet.HP = c.hp;
        sheet.Def = c.def;
        info->Refresh(&sheet);
        EXPECT_EQ(Shown(), c.lines);
        EXPECT_EQ(info->PropList.ContentList().size(), c.lines.size()) << "earlier entries freed";
    }
}

TEST_F(UIPropertiesInfoTest, ThePlayersSheetShowsItsOwnLines) {
    const PropertiesBase* sheet = Player().Properties.get();
    ASSERT_NE(sheet, nullptr);
    info->Refresh(sheet);
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown(), sheet->ToInfoTextList());
    info->Refresh(nullptr);
    EXPECT_TRUE(Shown().empty()) << "none empties the list";
}

TEST_F(UIPropertiesInfoTest, WithoutAScrollViewNothingIsListed) {
    // The component is added to a plain object, so its list has no scroll view. The sheet has a
    // stat of 4 that would otherwise give a line.
    tw::GameObject* bare = tw::GameObject::Create("Bare", canvas->GetTransform());
    auto* lonely = bare->AddComponent<UIPropertiesInfo>();
    PropertiesBase sheet;
    sheet.Atk = 4;
    lonely->Refresh(&sheet);
    EXPECT_TRUE(lonely->Lines().empty());
    EXPECT_TRUE(lonely->PropList.ContentList().empty());
}

}  // namespace
}  // namespace Game::Tidewend
