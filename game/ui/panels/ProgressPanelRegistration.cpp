/*
 * Describes the panel, HUD and list row classes to the reflection system, then registers the
 * templates that use them. Each description gives a class a string name, its direct base and the
 * members exposed as fields. Row classes take two steps, because their base is an instance of the
 * TListItem template that needs an entry of its own. The types come first and the template
 * registrations last, so the types are described before any template that carries them is
 * registered.
 */
#include "game/ui/panels/ProgressPanelRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/ui/guide/GuideTemplates.h"
#include "game/ui/hud/UIPlayerExp.h"
#include "game/ui/hud/UITaskState.h"
#include "game/ui/panels/ListPanelTemplates.h"
#include "game/ui/panels/PopupTemplates.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UIPlayerPerkItem.h"
#include "game/ui/panels/UIPlayerPerkList.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UITaskItem.h"
#include "game/ui/panels/UIVAdMask.h"

namespace Game::Tidewend {

void ProgressPanelRegistration::Register() {
    // The three members that BuildVAdMask fills are all listed here, along with TimeOut, which
    // that template leaves at its default. A part newly wired in a template needs its own line in
    // the class's entry.
    tw::Class<UIVAdMask>("Game.Tidewend.UIVAdMask")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("TimeOut", &UIVAdMask::TimeOut)
        .Field("ActiveVAd", &UIVAdMask::ActiveVAd)
        .Field("FinishVAd", &UIVAdMask::FinishVAd)
        .Field("BtnClose", &UIVAdMask::BtnClose);
    tw::Class<UISetting>("Game.Tidewend.UISetting")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("BtnLow", &UISetting::BtnLow)
        .Field("BtnMedium", &UISetting::BtnMedium)
        .Field("BtnHigh", &UISetting::BtnHigh)
        .Field("BtnClose", &UISetting::BtnClose);
    // These are the four members BuildLevelUp stores: the two buttons and the text found inside
    // each.
    tw::Class<UIPlayerLevelUp>("Game.Tidewend.UIPlayerLevelUp")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("NormalPerkNum", &UIPlayerLevelUp::NormalPerkNum)
        .Field("AdPerkNum", &UIPlayerLevelUp::AdPerkNum)
        .Field("BtnNormalPerk", &UIPlayerLevelUp::BtnNormalPerk)
        .Field("BtnAdPerk", &UIPlayerLevelUp::BtnAdPerk);
    // This class and UITaskState belong to the HUD, not to a panel, and have no builder among the
    // popup templates.
    tw::Class<UIPlayerExp>("Game.Tidewend.UIPlayerExp")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Lv", &UIPlayerExp::Lv)
        .Field("Exp", &UIPlayerExp::Exp)
        .Field("ExpText", &UIPlayerExp::ExpText);
    tw::Class<UITaskState>("Game.Tidewend.UITaskState")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("TaskDesc", &UITaskState::TaskDesc);
    using TaskEntry = TListItem<UITaskItem, TaskState>;
    // Each TListItem instance is a separate C++ type, so it is registered separately, with the row
    // class in its string name to keep the names distinct. The base comes before the row that
    // derives from it, an order all four row types keep.
    tw::Class<TaskEntry>("Game.Tidewend.TListItem.UITaskItem").Base<Skerrow::GameObjectPrefab>();
    // The TaskState field below is a member of UITaskItem; the TaskState in the alias above is the
    // type of the row's data. They share only the name.
    tw::Class<UITaskItem>("Game.Tidewend.UITaskItem")
        .Base<TaskEntry>()
        .Field("ItemIcon", &UITaskItem::ItemIcon)
        .Field("ItemText", &UITaskItem::ItemText)
        .Field("TaskDesc", &UITaskItem::TaskDesc)
        .Field("TaskState", &UITaskItem::TaskState)
        .Field("BtnRecvReward", &UITaskItem::BtnRecvReward)
        .Field("BtnCompleted", &UITaskItem::BtnCompleted)
        .Field("BtnIncomplete", &UITaskItem::BtnIncomplete)
        .Field("TaskIncompleteColor", &UITaskItem::TaskIncompleteColor)
        .Field("TaskCompletedColor", &UITaskItem::TaskCompletedColor);
    tw::Class<UITask>("Game.Tidewend.UITask")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("BtnClose", &UITask::BtnClose);
    using ShopEntry = TListItem<UIShopItem, DataShop>;
    tw::Class<ShopEntry>("Game.Tidewend.TListItem.UIShopItem").Base<Skerrow::GameObjectPrefab>();
    // The string and the member differ for the slot: reflection knows it as UIItemSlot, C++ code
    // as ItemSlotView. A lookup by field name has to use the former.
    tw::Class<UIShopItem>("Game.Tidewend.UIShopItem")
        .Base<ShopEntry>()
        .Field("UIItemSlot", &UIShopItem::ItemSlotView)
        .Field("BtnAd", &UIShopItem::BtnAd);
    tw::Class<UIShop>("Game.Tidewend.UIShop")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("BtnClose", &UIShop::BtnClose);
    using PerkEntry = TListItem<UIPlayerPerkItem, DataPlayerPerk>;
    tw::Class<PerkEntry>("Game.Tidewend.TListItem.UIPlayerPerkItem")
        .Base<Skerrow::GameObjectPrefab>();
    // The states completed, next to unlock and locked each have an image and a colour here, so the
    // Img and Color fields go in pairs, and a further state would need one of each.
    tw::Class<UIPlayerPerkItem>("Game.Tidewend.UIPlayerPerkItem")
        .Base<PerkEntry>()
        .Field("BG", &UIPlayerPerkItem::BG)
        .Field("Icon", &UIPlayerPerkItem::Icon)
        .Field("Name", &UIPlayerPerkItem::Name)
        .Field("Selected", &UIPlayerPerkItem::Selected)
        .Field("ImgCompleted", &UIPlayerPerkItem::ImgCompleted)
        .Field("ImgCanNextUnlock", &UIPlayerPerkItem::ImgCanNextUnlock)
        .Field("ImgLocked", &UIPlayerPerkItem::ImgLocked)
        .Field("ColorCompleted", &UIPlayerPerkItem::ColorCompleted)
        .Field("ColorCanNextUnlock", &UIPlayerPerkItem::ColorCanNextUnlock)
        .Field("ColorLocked", &UIPlayerPerkItem::ColorLocked);
    using GroupEntry = TListItem<UIPlayerPerkList, PerkGroup>;
    tw::Class<GroupEntry>("Game.Tidewend.TListItem.UIPlayerPerkList")
        .Base<Skerrow::GameObjectPrefab>();
    // This list is itself a row type, with a PerkGroup as its data, which is why it derives from a
    // TListItem instance as the single perk does. It exposes no fields of its own.
    tw::Class<UIPlayerPerkList>("Game.Tidewend.UIPlayerPerkList").Base<GroupEntry>();
    tw::Class<UIPlayerPerk>("Game.Tidewend.UIPlayerPerk")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("SelectPanel", &UIPlayerPerk::SelectPanel)
        .Field("SelectPerk", &UIPlayerPerk::SelectPerk)
        .Field("Desc", &UIPlayerPerk::Desc)
        .Field("ReqDesc", &UIPlayerPerk::ReqDesc)
        .Field("ReqLv", &UIPlayerPerk::ReqLv)
        .Field("ReqPerk", &UIPlayerPerk::ReqPerk)
        .Field("BtnUnlock", &UIPlayerPerk::BtnUnlock)
        .Field("BtnUnlockAdFlag", &UIPlayerPerk::BtnUnlockAdFlag)
        .Field("BtnDoAdRecv", &UIPlayerPerk::BtnDoAdRecv)
        .Field("PerkNum", &UIPlayerPerk::PerkNum)
        .Field("BtnClose", &UIPlayerPerk::BtnClose);
    // The popup call only stores builder functions and skips names already present, so none of its
    // popups is built here.
    PopupTemplates::Register();
    ListPanelTemplates::Register();
    GuideTemplates::Register();
}

}  // namespace Game::Tidewend
