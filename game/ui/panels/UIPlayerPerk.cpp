/*
 * Draws the perk groups and the details of one chosen perk, and handles its unlock and the video
 * that grants points. Refresh fills the list and routes badge clicks to OnSelectPlayerPerk, which
 * stores the choice in mSelectData. RefreshSelect then draws the details from that choice and the
 * player's current state. An unlock, from the button here or heard as an event, runs both again.
 * Awake must set up the list before the first Refresh.
 */
#include "game/ui/panels/UIPlayerPerk.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

using PerkEntry = TListItem<UIPlayerPerkItem, DataPlayerPerk>;
using UnlockHandler = Skerrow::Delegate<void(PlayerPerkState*)>;

// Both go into the color tags of the texts: kMet for a requirement that is fulfilled, kUnmet for
// one that is not.
constexpr const char* kMet = "#cfffbfff";
constexpr const char* kUnmet = "red";

void SetText(const tw::Ref<tw::ui::Text>& rText, const std::string& rValue) {
    if (tw::ui::Text* text = rText.Get())
        text->SetText(rValue);
}

template <class T>
void SetShown(const tw::Ref<T>& rPart, bool bShown) {
    // A GameObject is switched directly, a component through the object it sits on; if constexpr
    // keeps the unfitting branch from being compiled for T.
    if (T* part = rPart.Get()) {
        if constexpr (std::is_same_v<T, tw::GameObject>)
            part->SetActive(bShown);
        else
            part->GetGameObject()->SetActive(bShown);
    }
}

}  // namespace

void UIPlayerPerk::Awake() {
    if (List.List.Get() == nullptr)
        List.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (List.PrefabName.empty())
        List.PrefabName = UIPlayerPerkList::kTemplateName;
    // Buttons, actions and mTokens are matched by index, so OnDestroy has to list the buttons in
    // this same order to remove the right listeners.
    tw::ui::Button* buttons[] = {BtnUnlock.Get(), BtnDoAdRecv.Get(), BtnClose.Get()};
    void (UIPlayerPerk::*actions[])() = {&UIPlayerPerk::OnBtnUnlock, &UIPlayerPerk::OnBtnDoAdRecv,
                                         &UIPlayerPerk::OnBtnClose};
    for (int i = 0; i < 3; ++i)
        if (buttons[i] != nullptr) {
            auto action = actions[i];
            mTokens[i] = buttons[i]->OnClick().AddListener([this, action] { (this->*action)(); });
        }
    mSelectData = nullptr;
    Refresh();
    RefreshSelect();
}

void UIPlayerPerk::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        // Drops a subscription still in place, so an unlock is not handled twice.
        Unsubscribe();
        events->OnPlayerPerkUnlock.Subscribe(
            UnlockHandler(this, &UIPlayerPerk::GameEvent_OnPlayerPerkUnlock));
    }
    // Cleared before RefreshSelect, so the panel opens with the details hidden.
    mSelectData = nullptr;
    Refresh();
    RefreshSelect();
}

void UIPlayerPerk::OnDisable() {
    mSelectData = nullptr;
    Unsubscribe();
}

void UIPlayerPerk::OnDestroy() {
    Unsubscribe();
    tw::ui::Button* buttons[] = {BtnUnlock.Get(), BtnDoAdRecv.Get(), BtnClose.Get()};
    for (int i = 0; i < 3; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->OnClick().RemoveListener(mTokens[i]);
    List.Clear();
}

void UIPlayerPerk::Unsubscribe() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnPlayerPerkUnlock.Unsubscribe(
            UnlockHandler(this, &UIPlayerPerk::GameEvent_OnPlayerPerkUnlock));
}

void UIPlayerPerk::GameEvent_OnPlayerPerkUnlock(PlayerPerkState*) {
    // The choice is kept, so the details show the perk's new state.
    Refresh();
    RefreshSelect();
}

void UIPlayerPerk::Refresh() {
    MPlayer* player = MPlayer::Instance();
    GameData* tables = GameSetting::Tables();
    if (player == nullptr || tables == nullptr)
        return;
    SetText(PerkNum, tw::Format("可用技能点：{0}", player->PlayerPerk()));
    List.UpdateList(&tables->PlayerPerkReqSplieList());
    // A click on a badge selects through the panel, not through its group's list.
    const Skerrow::Delegate<void(PerkEntry*)> handler(this, &UIPlayerPerk::OnSelectPlayerPerk);
    // Runs after UpdateList and on every refresh, because the update may bring in new badges, and
    // a freed badge loses its subscribers in UIPlayerPerkItem::OnFree.
    for (const auto& group : List.ContentList()) {
        auto* row = static_cast<UIPlayerPerkList*>(group.Get());
        if (row == nullptr)
            continue;
        for (const auto& badge : row->List.ContentList())
            if (PerkEntry* entry = badge.Get()) {
                // Clearing removes the group's own handler and the one from the previous refresh;
                // without it, repeated refreshes would make one click select several times.
                entry->OnSelect.Clear();
                entry->OnSelect.Subscribe(handler);
            }
    }
}

void UIPlayerPerk::OnSelectPlayerPerk(PerkEntry* rEntry) {
    // A null entry clears the choice, which hides the details.
    mSelectData = rEntry ? rEntry->Data : nullptr;
    RefreshSelect();
}

void UIPlayerPerk::RefreshSelect() {
    MPlayer* player = MPlayer::Instance();
    DataPlayerPerk* perk = mSelectData;
    if (perk == nullptr || player == nullptr) {
        SetShown(SelectPanel, false);
        SetShown(BtnUnlock, false);
        return;
    }
    PlayerPerkState* state = player->RecvPlayerPerkState(perk->Id);
    // A perk without a stored state counts as used 0 times.
    const int32_t used = state ? state->UseNum : 0;
    // Progress is added only for perks that take more than one use: 1 of 3 gives (1/3) on a new
    // line, while a UseNum of 1 adds nothing.
    const std::string suffix =
        perk->UseNum > 1 ? tw::Format("\n({0}/{1})", used, perk->UseNum) : std::string();
    SetShown(SelectPanel, true);
    if (UIPlayerPerkItem* big = SelectPerk.Get())
        big->SetData(perk, false);
    SetText(Desc, perk->Desc);
    // Reaching the level exactly is enough: for ReqLv 5, level 4 shows red and level 5 the met
    // colour.
    SetText(ReqLv, tw::Format("等级：<color={0}>{1}</color>",
                              player->PlayerLevel() < perk->ReqLv ? kUnmet : kMet, perk->ReqLv));
    // Completion is tested first, so a finished perk shows neither video count nor cost, whatever
    // its kind.
    const bool complete = player->PlayerPerkIsCompleted(perk->Id);
    if (complete)
        SetText(ReqDesc, "已解锁");
    else if (perk->OnlyAD)
        SetText(ReqDesc, tw::Format("可观看广告次数：({0}/{1})", used, perk->UseNum));
    else
        SetText(ReqDesc, tw::Format("解锁需要技能点：<color={0}>{1}</color>",
                                    player->PlayerPerk() < perk->ReqPerkNum ? kUnmet : kMet,
                                    perk->ReqPerkNum) +
                             suffix);
    std::string requirement;
    // A ReqPerkId of 0 or less means no prerequisite. The text is then set to empty, so that the
    // previously chosen perk's line does not remain.
    if (perk->ReqPerkId > 0) {
        GameData* tables = GameSetting::Tables();
        // If the row cannot be found the line is still written, just without a name.
        DataPlayerPerk* before = tables ? tables->GetDataPlayerPerk(perk->ReqPerkId) : nullptr;
        requirement = std::string("解锁：<color=") +
                      (player->PlayerPerkIsCompleted(perk->ReqPerkId) ? kMet : kUnmet) + ">" +
                      (before ? before->Name : std::string()) + "</color>";
    }
    SetText(ReqPerk, requirement);
    // Hidden for a completed perk even if PlayerPerkCanUnlock says yes.
    SetShown(BtnUnlock, player->PlayerPerkCanUnlock(perk->Id) && !complete);
    SetShown(BtnUnlockAdFlag, perk->OnlyAD);
}

void UIPlayerPerk::OnBtnUnlock() {
    MPlayer* player = MPlayer::Instance();
    // Does nothing without a choice, or if the perk was completed since the button was last drawn.
    if (mSelectData == nullptr || player == nullptr ||
        player->PlayerPerkIsCompleted(mSelectData->Id))
        return;
    player->PlayerPerkUnlock(mSelectData->Id);
    // Redraws directly instead of relying on the event; if the event also fires, the panel is
    // simply drawn twice.
    Refresh();
    RefreshSelect();
}

void UIPlayerPerk::OnBtnDoAdRecv() {
    Ad* ad = Ad::Instance();
    if (ad == nullptr) {
        tw::Log::Error("UIPlayerPerk.OnBtnDoAdRecv: no ad facade");
        return;
    }
    tw::Ref<UIPlayerPerk> self(this);
    ad->DoVAd(
        [self](bool bIsFinish) {
            // An unfinished video grants nothing.
            if (!bIsFinish)
                return;
            // The points belong to the player, so they are added even if the panel is gone by now;
            // only the redraw depends on the panel.
            if (MPlayer* player = MPlayer::Instance())
                player->AddPerk(kAdPerkNum);
            if (UIPlayerPerk* panel = self.Get())
                panel->Refresh();
        },
        kAdRoute);
}

void UIPlayerPerk::OnBtnClose() {
    // The panel does not hide itself; it asks the event hub to switch the main screen.
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchMainUI();
}

}  // namespace Game::Tidewend
