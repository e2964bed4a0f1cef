/*
 * Leads the player through two touches, each wired by the one before. OnEnter ties the quick
 * slot's view to OnSelectQuickItem, which ties the held tool's control to DoCompleted; that
 * removes the added parts, hides the finger and stamps the time from which IsCompleted measures.
 * Both wirings go through the guide screen, which is looked up again at each stage and may be
 * null.
 */
#include "game/ui/GuideStepCreateBuilding.h"

#include <vector>

#include "engine/core/Time.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/inventory/ItemSlot.h"
#include "game/player/MPlayer.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"

namespace Game::Tidewend {

namespace {

// Where the view turns while the tool is chosen: a point on the deck.
constexpr tw::Vector3 kDeckPoint{0.0f, 0.0f, 1.0f};

}  // namespace

bool GuideStepCreateBuilding::IsCompleted() const {
    // The delay counts from the press: with a press at game time 12.0 the step reads as complete
    // from 13.0, and GameGuide stays on it until then.
    return State == ECreateBuildingStep::Completed &&
           tw::Time::GameTime() - CompletedTime >= kCompletedDelayTime;
}

void GuideStepCreateBuilding::OnEnter() {
    State = ECreateBuildingStep::SelectQuickItem;
    IGuideScreen* screen = IGuideScreen::Get();
    if (screen == nullptr)
        return;
    tw::ui::RectTransform* view = screen->QuickItemView(kQuickSlot);
    mParts.Add(view, nullptr, [this] { OnSelectQuickItem(); });
    if (UIGuide* guide = screen->Guide(); guide != nullptr && view != nullptr)
        guide->Show(view, true, true, false);
}

void GuideStepCreateBuilding::OnSelectQuickItem() {
    IGuideScreen* screen = IGuideScreen::Get();
    if (screen == nullptr)
        return;
    tw::ui::RectTransform* icon = screen->HoldItemIcon();
    mParts.Add(
        icon, [this] { DoCompleted(); }, nullptr);
    if (UIGuide* guide = screen->Guide(); guide != nullptr && icon != nullptr)
        guide->Show(icon, false, true, false);
    screen->LookAt(kDeckPoint);
    TopUpIngredients();
}

void GuideStepCreateBuilding::DoCompleted() {
    mParts.Remove();
    if (IGuideScreen* screen = IGuideScreen::Get())
        if (UIGuide* guide = screen->Guide())
            guide->Hide();
    State = ECreateBuildingStep::Completed;
    CompletedTime = tw::Time::GameTime();
}

void GuideStepCreateBuilding::TopUpIngredients() {
    MPlayer* player = MPlayer::Instance();
    GameData* tables = GameSetting::Tables();
    if (player == nullptr || tables == nullptr)
        return;
    DataItemCraft* recipe = tables->GetDataItemCraftFromItemId(player->CurrentBuildingItem());
    if (recipe == nullptr)
        return;
    const std::vector<Item> ingredients = recipe->Items();
    for (const Item& ingredient : ingredients) {
        const int32_t have = player->GetItemCount(ingredient.Id, false);
        if (have >= ingredient.Count)
            continue;
        // Just the shortfall is added, and it goes into an empty slot rather than onto a stack
        // already held: a recipe needing 5 with 2 in hand fills one slot with 3. When no pocket
        // slot is empty, the ingredient is passed over and the loop goes on to the next one.
        for (const auto& slot : player->PocketSlotList)
            if (slot && slot->ItemId <= 0) {
                slot->Fill(ingredient.Id, ingredient.Count - have);
                slot->BroadcastSlotChanged();
                break;
            }
    }
}

}  // namespace Game::Tidewend
