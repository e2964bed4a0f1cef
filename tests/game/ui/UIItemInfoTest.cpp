/*
 * Checks the item details: the lines of the chosen slot and, beside them, those of the worn
 * equipment it competes with. The fixture builds two pooled line lists, the second inside a plane
 * that is shown only for a comparison. Refresh fills them from a slot, and the tests compare the
 * shown text with the slot's own ToInfoTextList.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/ui/widgets/UIItemInfo.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class UIItemInfoTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        info = canvas->GetGameObject()->AddComponent<UIItemInfo>();
        Lines(info->CurrentList, "Current");
        tw::ui::RectTransform* plane = tw::ui::RectTransform::Create("EquipPlane", canvas);
        info->EquipPlane = plane->GetGameObject();
        // Placed under the plane, so switching the plane off hides the worn item's lines too.
        Lines(info->EquipList, "Equip", plane);
    }
    // The lines are pooled and go back while the pool is still up.
    void TearDown() override {
        info->CurrentList.Clear();
        info->EquipList.Clear();
        WidgetTest::TearDown();
    }
    // Without a parent the list goes straight onto the canvas.
    void Lines(UIItemInfo::LineList& rList, const std::string& rName,
               tw::ui::RectTransform* rParent = nullptr) {
        tw::ui::RectTransform* view =
            tw::ui::RectTransform::Create(rName, rParent ? rParent : canvas);
        auto* scroll = view->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        scroll->SetContent(tw::ui::RectTransform::Create("Content", view));
        rList.List = scroll;
        rList.PrefabName = UIPropertiesInfoItem::kTemplateName;
    }
    static std::vector<std::string> Shown(const UIItemInfo::LineList& rList) {
        std::vector<std::string> out;
        for (const auto& entry : rList.ContentList())
            out.push_back(static_cast<UIPropertiesInfoItem*>(entry.Get())->Text.Get()->GetText());
        return out;
    }
    UIItemInfo* info = nullptr;
};

TEST_F(UIItemInfoTest, EquipmentIsComparedWithWhatIsWornOfItsPair) {
    struct Case {
        const char* Name;
        int32_t PocketId;
        int32_t WornHelmet;
        bool FromWornSlot;
        bool Compared;
    };
    // A comparison needs a worn item of the same pair that is not the shown slot itself. So a ring
    // ignores the helmet, and the worn helmet is not set beside itself.
    const Case cases[] = {
        {"not equipment", kWood, kHelmet, false, false},
        {"a helmet beside a worn one", kHelmet, kHelmet, false, true},
        {"a helmet with none worn", kHelmet, 0, false, false},
        {"the worn helmet itself", 0, kHelmet, true, false},
        {"a ring beside a worn helmet", kRing, kHelmet, false, false},
    };
    for (const Case& c : cases) {
        // Id 0 with count 0 empties the slot, which also clears what the case before left there.
        Put(Pocket(0), c.PocketId, c.PocketId ? 1 : 0);
        Put(Equip(EEquipPair::Toukui), c.WornHelmet, c.WornHelmet ? 1 : 0);
        ItemSlot& shown = c.FromWornSlot ? Equip(EEquipPair::Toukui) : Pocket(0);
        info->Refresh(&shown);
        EXPECT_EQ(Shown(info->CurrentList), shown.ToInfoTextList()) << c.Name;
        // Two empty lists would be equal as well, so this makes the line above mean something.
        EXPECT_FALSE(info->CurrentList.ContentList().empty()) << c.Name;
        EXPECT_EQ(info->EquipPlane.Get()->ActiveSelf(), c.Compared) << c.Name;
        // While the plane is hidden its lines do not matter and go unchecked.
        if (c.Compared) {
            EXPECT_EQ(Shown(info->EquipList), Equip(EEquipPair::Toukui).ToInfoTextList()) << c.Name;
        }
    }
}

TEST_F(UIItemInfoTest, NoSlotChangesNothing) {
    Put(Pocket(0), kWood, 2);
    info->Refresh(&Pocket(0));
    const std::vector<std::string> before = Shown(info->CurrentList);
    // A null slot is no request to clear: the lines of the last slot stay.
    info->Refresh(nullptr);
    EXPECT_EQ(Shown(info->CurrentList), before);
}

}  // namespace
}  // namespace Game::Tidewend
