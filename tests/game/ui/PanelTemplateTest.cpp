/*
 * Checks panel templates by copying them out of the template library onto the test canvas. The
 * first test walks a table of template names and looks at the buttons of each copy. The second
 * opens four panels side by side and checks that the lists they hold lie inside their own copy.
 * Both read the finished copies only; nothing is tapped here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/InventoryPanelTemplates.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/panels/UICraftListTypeItem.h"
#include "game/ui/panels/UIFoodListItem.h"
#include "game/ui/panels/UIItemSlotCreating.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UIStorage.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class PanelTemplateTest : public WidgetTest {};

TEST_F(PanelTemplateTest, EveryTemplateCopiesWithAClickSoundOnEachButton) {
    const char* names[] = {
        UIPack::kTemplateName,
        UIStorage::kTemplateName,
        UIQuickCreateCraft::kTemplateName,
        UIBuildingList::kTemplateName,
        UIBuildingCreate::kTemplateName,
        UIItemSlotCreating::kTemplateName,
        UICraftListItem::kTemplateName,
        UICraftListTypeItem::kTemplateName,
        UIFoodListItem::kTemplateName,
        InventoryPanelTemplates::kSelectableSlot,
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A fatal check inside the loop ends the whole test, so the names after a missing template
        // are not looked at in that run.
        ASSERT_TRUE(TemplateLibrary::Contains(name));
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(name), canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        int buttons = 0;
        for (tw::ui::Button* button : go->GetComponentsInChildren<tw::ui::Button>(true)) {
            ++buttons;
            EXPECT_NE(button->GetGameObject()->GetComponent<ButtonClickSound>(), nullptr)
                << button->GetGameObject()->GetName();
        }
        // Without the count, a copy that has lost its buttons would pass the loop above unnoticed.
        // The two rows named here are let off that demand. The names are wrapped in std::string to
        // compare their characters and not the pointers.
        if (std::string(name) != UIFoodListItem::kTemplateName &&
            std::string(name) != InventoryPanelTemplates::kSelectableSlot) {
            EXPECT_GT(buttons, 0);
        }
        // Removed at once so that the next template is copied onto a canvas without this one.
        tw::Object::DestroyImmediate(go);
    }
}

TEST_F(PanelTemplateTest, EachPanelFindsItsListsOnItsCopy) {
    Frame(0.0);
    auto* pack =
        tw::Instantiate(TemplateLibrary::Get(UIPack::kTemplateName), canvas->GetTransform())
            ->GetComponent<UIPack>();
    auto* storage =
        tw::Instantiate(TemplateLibrary::Get(UIStorage::kTemplateName), canvas->GetTransform())
            ->GetComponent<UIStorage>();
    auto* craft = tw::Instantiate(TemplateLibrary::Get(UIQuickCreateCraft::kTemplateName),
                                  canvas->GetTransform())
                      ->GetComponent<UIQuickCreateCraft>();
    auto* create = tw::Instantiate(TemplateLibrary::Get(UIBuildingCreate::kTemplateName),
                                   canvas->GetTransform())
                       ->GetComponent<UIBuildingCreate>();
    Frame(0.05);
    // The positions are used as indices below: 0 pack, 1 storage, 2 craft, 3 create.
    const tw::GameObject* roots[] = {pack->GetGameObject(), storage->GetGameObject(),
                                     craft->GetGameObject(), create->GetGameObject()};
    // A null view gives false before it is dereferenced. A reference still pointing into the
    // template or into a neighbouring panel also fails, since that view does not lie under the
    // given root.
    auto inside = [&](const tw::ui::ScrollRect* rView, const tw::GameObject* rRoot) {
        return rView != nullptr &&
               rView->GetGameObject()->GetTransform()->IsChildOf(rRoot->GetTransform());
    };
    EXPECT_TRUE(inside(pack->PackList.List.Get(), roots[0]));
    EXPECT_EQ(pack->EquipList.size(), 11u);
    EXPECT_TRUE(inside(storage->PackList.List.Get(), roots[1]));
    EXPECT_TRUE(inside(storage->StorageList.List.Get(), roots[1]));
    // Both storage lists lie under the same root, so the two checks above would still pass if they
    // shared one view.
    EXPECT_NE(storage->PackList.List.Get(), storage->StorageList.List.Get());
    EXPECT_TRUE(inside(craft->CraftListAll.List.Get(), roots[2]));
    EXPECT_TRUE(inside(craft->CraftList.List.Get(), roots[2]));
    EXPECT_TRUE(inside(craft->CraftListType.List.Get(), roots[2]));
    EXPECT_TRUE(inside(create->CreatingItemList.List.Get(), roots[3]));
    EXPECT_TRUE(inside(create->RequireItemList.List.Get(), roots[3]));
}

}  // namespace
}  // namespace Game::Tidewend
