/*
 * Raises the hub's events and runs its command slots. Each broadcast hands its arguments to the
 * Invoke of one event, without checking or changing them, so listeners get what the caller passed.
 * The command methods share one helper, which passes over an empty slot, reports a handler whose
 * target is destroyed and otherwise runs the handler. None of the methods here returns a result,
 * so a caller does not learn whether anyone reacted.
 */
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

namespace {

// Copied first: the handler may clear or replace its own slot while it runs.
template <class R, class... Args, class... Values>
void RunSlot(const Skerrow::Delegate<R(Args...)>& rSlot, const char* name, Values&&... values) {
    // An empty slot is the normal state before its implementor starts, so it is passed over
    // without a log entry.
    if (!rSlot)
        return;
    const Skerrow::Delegate<R(Args...)> handler = rSlot;
    // Tested on the copy that would be called: a handler bound to a destroyed object is reported
    // by slot name and target id and is not run.
    if (handler.IsTargetDestroyed()) {
        Skerrow::ReportDestroyedTarget(name, handler.TargetInstanceId());
        return;
    }
    // Forwarding hands a Hurt or a position on as the reference it came in as. A result of the
    // handler is dropped.
    handler(std::forward<Values>(values)...);
}

}  // namespace

// The log entry is written first and does not depend on OnTips having listeners. After that the
// message takes the path of a plain tip, so a listener cannot tell from the event that it was an
// error.
void GameEvent::BroadcastError(const std::string& rMessage) {
    tw::Log::Error(rMessage);
    BroadcastTips(rMessage);
}

void GameEvent::BroadcastTips(const std::string& rMessage) {
    OnTips.Invoke(rMessage);
}
void GameEvent::BroadcastMainTips(const std::string& rMessage) {
    OnMainTips.Invoke(rMessage);
}
void GameEvent::BroadcastVADStateChanged(bool rIsFinish) {
    OnVADStateChanged.Invoke(rIsFinish);
}
void GameEvent::BroadcastVADFakeShow() {
    OnVADFakeShow.Invoke();
}
void GameEvent::BroadcastSwitchMainUI() {
    OnSwitchMainUI.Invoke();
}
// An empty optional is passed on as it is and not turned into true or false, so the listener
// decides what a call without a forced state means. The panel broadcasts below that take an
// optional do the same.
void GameEvent::BroadcastSwitchBuildingUI(std::optional<bool> bForceVisible) {
    OnSwitchBuildingUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchPackUI(std::optional<bool> bForceVisible) {
    OnSwitchPackUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchCraftUI(std::optional<bool> bForceVisible) {
    OnSwitchCraftUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchBuildingCreatingUI(std::optional<bool> bForceVisible) {
    OnSwitchBuildingCreatingUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchStorageUI(std::optional<bool> bForceVisible) {
    OnSwitchStorageUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchPlayerPerkUI(std::optional<bool> bForceVisible) {
    OnSwitchPlayerPerkUI.Invoke(bForceVisible);
}
void GameEvent::BroadcastSwitchShopUI(std::optional<bool> bForceVisible) {
    OnSwitchShopUI.Invoke(bForceVisible);
}
// Null is passed on and not filtered out, so listeners must test the pointer before using it. The
// same goes for the held slot and the UI slot below.
void GameEvent::BroadcastPickHUDChanged(IPickHUD* rPickHUD) {
    OnPickHUDChanged.Invoke(rPickHUD);
}
void GameEvent::BroadcastItemSplitUI(UIItemSplitData* rData) {
    OnItemSplitUI.Invoke(rData);
}
void GameEvent::BroadcastAddItem(int32_t nItemId, int32_t nCount) {
    OnAddItem.Invoke(nItemId, nCount);
}
void GameEvent::BroadcastHoldItemChanged(ItemSlot* rSlot) {
    OnHoldItemChanged.Invoke(rSlot);
}
void GameEvent::BroadcastItemSlotDiscard(ItemSlot* rSlot, int32_t nNum) {
    OnItemSlotDiscard.Invoke(rSlot, nNum);
}
void GameEvent::BroadcastItemSlotHold(UIItemSlot* rUISlot) {
    OnItemSlotHold.Invoke(rUISlot);
}
void GameEvent::BroadcastRemoveItem(int32_t nItemId, int32_t nCount) {
    OnRemoveItem.Invoke(nItemId, nCount);
}
void GameEvent::BroadcastCraftItemUnlock(int32_t nItemId, bool bTipUnlock) {
    OnCraftItemUnlock.Invoke(nItemId, bTipUnlock);
}
void GameEvent::BroadcastCreatingCraftChange() {
    OnCreatingCraftChange.Invoke();
}
// rHurt belongs to the caller and is only lent for the raise; a listener that needs it later
// should keep a copy and not the reference.
void GameEvent::BroadcastPlayerHit(DestructibleComponent* rDestructible, const Hurt& rHurt) {
    OnPlayerHit.Invoke(rDestructible, rHurt);
}
void GameEvent::BroadcastPlayerDied(DestructibleComponent* rDestructible) {
    OnPlayerDied.Invoke(rDestructible);
}
void GameEvent::BroadcastPlayerAttackHited(DestructibleComponent* rDestructible) {
    OnPlayerAttackHited.Invoke(rDestructible);
}
// Both pointers have the same type, so the compiler does not notice a swap: the attacker comes
// first, the target second.
void GameEvent::BroadcastHited(DestructibleComponent* rAttacker, DestructibleComponent* rTarget,
                               const Hurt& rHurt) {
    OnHited.Invoke(rAttacker, rTarget, rHurt);
}
void GameEvent::BroadcastPlayerPropertiesChanged() {
    OnPlayerPropertiesChanged.Invoke();
}
void GameEvent::BroadcastPlayerPropertyChanged(EPropPlayerType nType) {
    OnPlayerPropertyChanged.Invoke(nType);
}
void GameEvent::BroadcastPlayerPoleRecvItem(bool bValid) {
    OnPlayerPoleRecvItem.Invoke(bValid);
}
void GameEvent::BroadcastPlayerLevelChanged(int32_t nLevel) {
    OnPlayerLevelChanged.Invoke(nLevel);
}
void GameEvent::BroadcastPlayerExpChanged() {
    OnPlayerExpChanged.Invoke();
}
// Raises OnPlayerWeightChanged, whose name lacks the n of this method; the perk broadcast below
// differs from its event in the same way. A text search for one name therefore misses the other.
void GameEvent::BroadcastnPlayerWeightChanged() {
    OnPlayerWeightChanged.Invoke();
}
void GameEvent::BroadcastnPlayerPerkChanged() {
    OnPlayerPerkChanged.Invoke();
}
void GameEvent::BroadcastPlayerPerkUnlock(PlayerPerkState* rState) {
    OnPlayerPerkUnlock.Invoke(rState);
}
void GameEvent::BroadcastUpdateTaskCurrentList() {
    OnUpdateTaskCurrentList.Invoke();
}
void GameEvent::BroadcastStatChanged() {
    OnStatChanged.Invoke();
}
// Raises the statistics event alone. OnAddItem is not raised along with it, so a caller that wants
// both has to make both calls.
void GameEvent::BroadcastStatAddItem(int32_t nItemId, int32_t nNum) {
    OnStatAddItem.Invoke(nItemId, nNum);
}
// Takes one id and number per call; the list overload in the header ends up here once for each
// item that is not null.
void GameEvent::BroadcastStatIslandObjectRecv(int32_t nItemId, int32_t nNum) {
    OnStatIslandObjectRecv.Invoke(nItemId, nNum);
}
void GameEvent::BroadcastStatFloatingRecv(int32_t nItemId, int32_t nNum) {
    OnStatFloatingRecv.Invoke(nItemId, nNum);
}
void GameEvent::BroadcastStatFelling(int32_t nItemId) {
    OnStatFelling.Invoke(nItemId);
}
void GameEvent::BroadcastStatMining(int32_t nItemId) {
    OnStatMining.Invoke(nItemId);
}
void GameEvent::BroadcastStatCraftItem(int32_t nItemId, int32_t nNum) {
    OnStatCraftItem.Invoke(nItemId, nNum);
}
void GameEvent::BroadcastStatUseItem(int32_t nItemId) {
    OnStatUseItem.Invoke(nItemId);
}
void GameEvent::BroadcastStatEatFood(int32_t nItemId) {
    OnStatEatFood.Invoke(nItemId);
}
void GameEvent::BroadcastStatKillMonster(int32_t nMonsterId) {
    OnStatKillMosnter.Invoke(nMonsterId);
}
void GameEvent::BroadcastStatOpenTreasureChest() {
    OnStatOpenTreasureChest.Invoke();
}
void GameEvent::BroadcastStatEquipMax(int32_t nMax) {
    OnStatEquipMax.Invoke(nMax);
}
void GameEvent::BroadcastStatBuildingShip() {
    OnStatBuildingShip.Invoke();
}
void GameEvent::BroadcastStatLandingIsland(IslandGeneratorSetting* rSetting) {
    OnStatLandingIsland.Invoke(rSetting);
}
void GameEvent::BroadcastBuildingChanged() {
    OnBuildingChanged.Invoke();
}
void GameEvent::BroadcastBlankScreenClick() {
    OnBlankScreenClick.Invoke();
}
void GameEvent::BroadcastEncounterIsland() {
    OnEncounterIsland.Invoke();
}
void GameEvent::BroadcastGuideChanged(int32_t nStep) {
    OnGuideChanged.Invoke(nStep);
}
void GameEvent::BroadcastGuideCompleted() {
    OnGuideCompleted.Invoke();
}
void GameEvent::BroadcastEnterGame() {
    OnEnterGame.Invoke();
}
void GameEvent::BroadcastPrivacyTipAccept() {
    OnPrivacyTipAccept.Invoke();
}
// Start and finish are independent events that nothing here pairs up, so listeners get a finish
// only if some caller raises it.
void GameEvent::BroadcastVAdStart() {
    OnVAdStart.Invoke();
}
void GameEvent::BroadcastVAdFinish() {
    OnVAdFinish.Invoke();
}
void GameEvent::BroadcastIAdStart() {
    OnIAdStart.Invoke();
}
void GameEvent::BroadcastIAdFinish() {
    OnIAdFinish.Invoke();
}

// The string only names the slot in the report of a destroyed target; the handler itself comes
// from the slot passed in.
void GameEvent::DoAttack() {
    RunSlot(ImplDoAttack, "GameEvent.ImplDoAttack");
}

void GameEvent::DoCameraShock(Shock* rShock, bool bValidInShip) {
    RunSlot(ImplDoCameraShock, "GameEvent.ImplDoCameraShock", rShock, bValidInShip);
}

void GameEvent::DoPlayerDirectHurt(const Hurt& rHurt) {
    RunSlot(ImplDoPlayerDirectHurt, "GameEvent.ImplDoPlayerDirectHurt", rHurt);
}

// A null clip is not caught here and reaches the handler, as it does in the variant with a
// position.
void GameEvent::DoPlaySfx(tw::AudioClip* rClip) {
    RunSlot(ImplDoPlaySfx, "GameEvent.ImplDoPlaySfx", rClip);
}

void GameEvent::DoPlaySfxAtPoint(tw::AudioClip* rClip, const tw::Vector3& rPosition) {
    RunSlot(ImplDoPlaySfxAtPoint, "GameEvent.ImplDoPlaySfxAtPoint", rClip, rPosition);
}

}  // namespace Game::Tidewend
