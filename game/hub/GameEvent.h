/*
 * Joins the game's modules by named channels, so that a sender needs this header and not its
 * receivers. An event field is raised by a Broadcast method, and an Impl slot is run by the
 * matching Do method. Payload classes such as ItemSlot and Hurt are only forward declared, because
 * the hub passes pointers and references on without looking inside. The two list broadcasts are
 * templates that break a list into single raises, with ItemOf levelling the difference between
 * lists of values and lists of pointers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Delegate.h"
#include "framework/core/MulticastDelegate.h"
#include "framework/core/TSingletonSetting.h"
#include "game/hub/EPropPlayerType.h"

namespace tw {
class AudioClip;
}

namespace Skerrow::WorldGenerator {
// Declared in its home namespace and brought in by the using declaration below, so the short name
// means the same class here; a second declaration inside Game::Tidewend would create a different
// one.
class IslandGeneratorSetting;
}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend {

using Skerrow::WorldGenerator::IslandGeneratorSetting;

class DestructibleComponent;
class IPickHUD;
class ItemSlot;
class PlayerPerkState;
class Shock;
class UIItemSlot;
class UIItemSplitData;
// An incomplete type is enough here, since a Hurt travels through the hub only as a const
// reference. Code that reads its fields needs the full definition.
struct Hurt;

// The one message hub of the game: gameplay raises, the panels and the task statistics
// listen. Every event has Subscribe/Unsubscribe (also += and -=) and a raise method;
// the command slots hold one handler each, assigned by writing the field.
class GameEvent : public Skerrow::TSingletonSetting<GameEvent> {
  public:
    // Fixes GameEvent as the first argument, so each field spells out only its payload types. Each
    // event is also built with its own field name as text, so a rename has to change both.
    template <class... Args>
    using TEvent = Skerrow::Event<GameEvent, Args...>;

    // Interface.
    TEvent<const std::string&> OnTips{"GameEvent.OnTips"};
    // A channel apart from OnTips: a text sent on one does not reach the listeners of the other,
    // and BroadcastError uses OnTips alone.
    TEvent<const std::string&> OnMainTips{"GameEvent.OnMainTips"};
    TEvent<bool> OnVADStateChanged{"GameEvent.OnVADStateChanged"};
    TEvent<> OnVADFakeShow{"GameEvent.OnVADFakeShow"};
    TEvent<> OnSwitchMainUI{"GameEvent.OnSwitchMainUI"};
    // The payload has three states: empty when the caller forced nothing, otherwise the visibility
    // it asked for. The other events with an optional work alike, while OnSwitchMainUI carries
    // nothing.
    TEvent<std::optional<bool>> OnSwitchBuildingUI{"GameEvent.OnSwitchBuildingUI"};
    TEvent<std::optional<bool>> OnSwitchPackUI{"GameEvent.OnSwitchPackUI"};
    TEvent<std::optional<bool>> OnSwitchCraftUI{"GameEvent.OnSwitchCraftUI"};
    TEvent<std::optional<bool>> OnSwitchBuildingCreatingUI{"GameEvent.OnSwitchBuildingCreatingUI"};
    TEvent<std::optional<bool>> OnSwitchStorageUI{"GameEvent.OnSwitchStorageUI"};
    TEvent<std::optional<bool>> OnSwitchPlayerPerkUI{"GameEvent.OnSwitchPlayerPerkUI"};
    TEvent<std::optional<bool>> OnSwitchShopUI{"GameEvent.OnSwitchShopUI"};
    // Null: nothing aimed.
    TEvent<IPickHUD*> OnPickHUDChanged{"GameEvent.OnPickHUDChanged"};
    TEvent<UIItemSplitData*> OnItemSplitUI{"GameEvent.OnItemSplitUI"};

    // Items and the player.
    TEvent<int32_t, int32_t> OnAddItem{"GameEvent.OnAddItem"};
    // Null: nothing held.
    TEvent<ItemSlot*> OnHoldItemChanged{"GameEvent.OnHoldItemChanged"};
    TEvent<ItemSlot*, int32_t> OnItemSlotDiscard{"GameEvent.OnItemSlotDiscard"};
    // Null: released.
    TEvent<UIItemSlot*> OnItemSlotHold{"GameEvent.OnItemSlotHold"};
    // Item id first, then count. Both are int32_t, so a handler that swaps them still compiles.
    TEvent<int32_t, int32_t> OnRemoveItem{"GameEvent.OnRemoveItem"};
    // The flag is handed on for the listener to act on; the event is raised whether it is true or
    // false.
    TEvent<int32_t, bool> OnCraftItemUnlock{"GameEvent.OnCraftItemUnlock"};
    TEvent<> OnCreatingCraftChange{"GameEvent.OnCreatingCraftChange"};
    TEvent<DestructibleComponent*, const Hurt&> OnPlayerHit{"GameEvent.OnPlayerHit"};
    TEvent<DestructibleComponent*> OnPlayerDied{"GameEvent.OnPlayerDied"};
    TEvent<DestructibleComponent*> OnPlayerAttackHited{"GameEvent.OnPlayerAttackHited"};
    // Attacker, then target, then the hurt, in the order of BroadcastHited.
    TEvent<DestructibleComponent*, DestructibleComponent*, const Hurt&> OnHited{
        "GameEvent.OnHited"};
    // Says nothing about what changed, so a listener has to read the properties afresh.
    // OnPlayerPropertyChanged names the one property instead.
    TEvent<> OnPlayerPropertiesChanged{"GameEvent.OnPlayerPropertiesChanged"};
    TEvent<EPropPlayerType> OnPlayerPropertyChanged{"GameEvent.OnPlayerPropertyChanged"};
    TEvent<bool> OnPlayerPoleRecvItem{"GameEvent.OnPlayerPoleRecvItem"};
    // The level travels with the event, while the experience, weight and perk change events after
    // it carry no value and leave the reading to the listener.
    TEvent<int32_t> OnPlayerLevelChanged{"GameEvent.OnPlayerLevelChanged"};
    TEvent<> OnPlayerExpChanged{"GameEvent.OnPlayerExpChanged"};
    TEvent<> OnPlayerWeightChanged{"GameEvent.OnPlayerWeightChanged"};
    TEvent<> OnPlayerPerkChanged{"GameEvent.OnPlayerPerkChanged"};
    TEvent<PlayerPerkState*> OnPlayerPerkUnlock{"GameEvent.OnPlayerPerkUnlock"};
    TEvent<> OnUpdateTaskCurrentList{"GameEvent.OnUpdateTaskCurrentList"};

    // Task statistics.
    TEvent<> OnStatChanged{"GameEvent.OnStatChanged"};
    TEvent<int32_t, int32_t> OnStatAddItem{"GameEvent.OnStatAddItem"};
    // Raised once per item when a whole list is broadcast, so a listener deals with single pairs
    // and not with the list.
    TEvent<int32_t, int32_t> OnStatIslandObjectRecv{"GameEvent.OnStatIslandObjectRecv"};
    TEvent<int32_t, int32_t> OnStatFloatingRecv{"GameEvent.OnStatFloatingRecv"};
    TEvent<int32_t> OnStatFelling{"GameEvent.OnStatFelling"};
    TEvent<int32_t> OnStatMining{"GameEvent.OnStatMining"};
    TEvent<int32_t, int32_t> OnStatCraftItem{"GameEvent.OnStatCraftItem"};
    TEvent<int32_t> OnStatUseItem{"GameEvent.OnStatUseItem"};
    TEvent<int32_t> OnStatEatFood{"GameEvent.OnStatEatFood"};
    // The field and its text are both spelled Mosnter, while the method that raises it is
    // BroadcastStatKillMonster; subscribers need the field's spelling.
    TEvent<int32_t> OnStatKillMosnter{"GameEvent.OnStatKillMosnter"};
    TEvent<> OnStatOpenTreasureChest{"GameEvent.OnStatOpenTreasureChest"};
    TEvent<int32_t> OnStatEquipMax{"GameEvent.OnStatEquipMax"};
    TEvent<> OnStatBuildingShip{"GameEvent.OnStatBuildingShip"};
    TEvent<IslandGeneratorSetting*> OnStatLandingIsland{"GameEvent.OnStatLandingIsland"};

    // World, tutorial, launcher and ads.
    TEvent<> OnBuildingChanged{"GameEvent.OnBuildingChanged"};
    TEvent<> OnBlankScreenClick{"GameEvent.OnBlankScreenClick"};
    TEvent<> OnEncounterIsland{"GameEvent.OnEncounterIsland"};
    // Carries the step as given. The hub does not compare it with the previous one, so
    // broadcasting the same step twice raises the event twice.
    TEvent<int32_t> OnGuideChanged{"GameEvent.OnGuideChanged"};
    TEvent<> OnGuideCompleted{"GameEvent.OnGuideCompleted"};
    TEvent<> OnEnterGame{"GameEvent.OnEnterGame"};
    TEvent<> OnPrivacyTipAccept{"GameEvent.OnPrivacyTipAccept"};
    TEvent<> OnVAdStart{"GameEvent.OnVAdStart"};
    TEvent<> OnVAdFinish{"GameEvent.OnVAdFinish"};
    TEvent<> OnIAdStart{"GameEvent.OnIAdStart"};
    TEvent<> OnIAdFinish{"GameEvent.OnIAdFinish"};

    // Command slots: one implementor each; empty until it starts.
    Skerrow::Delegate<void()> ImplDoAttack;
    // Writing a slot replaces the handler it held, so a second implementor takes over from the
    // first without notice.
    Skerrow::Delegate<void(Shock*, bool)> ImplDoCameraShock;
    Skerrow::Delegate<void(const Hurt&)> ImplDoPlayerDirectHurt;
    Skerrow::Delegate<void(tw::AudioClip*)> ImplDoPlaySfx;
    Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)> ImplDoPlaySfxAtPoint;

    void BroadcastTips(const std::string& rMessage);
    // Logs at error level in every case, then tells the player.
    void BroadcastError(const std::string& rMessage);
    void BroadcastMainTips(const std::string& rMessage);
    void BroadcastVADStateChanged(bool rIsFinish);
    void BroadcastVADFakeShow();
    void BroadcastSwitchMainUI();
    // Leaving the argument out differs from passing false: BroadcastSwitchBuildingUI() sends an
    // empty optional, BroadcastSwitchBuildingUI(false) one that holds false. A listener must test
    // has_value before it reads the value.
    void BroadcastSwitchBuildingUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchPackUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchCraftUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchBuildingCreatingUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchStorageUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchPlayerPerkUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastSwitchShopUI(std::optional<bool> bForceVisible = std::nullopt);
    void BroadcastPickHUDChanged(IPickHUD* rPickHUD);
    void BroadcastItemSplitUI(UIItemSplitData* rData);

    void BroadcastAddItem(int32_t nItemId, int32_t nCount);
    void BroadcastHoldItemChanged(ItemSlot* rSlot);
    void BroadcastItemSlotDiscard(ItemSlot* rSlot, int32_t nNum);
    void BroadcastItemSlotHold(UIItemSlot* rUISlot);
    void BroadcastRemoveItem(int32_t nItemId, int32_t nCount);
    void BroadcastCraftItemUnlock(int32_t nItemId, bool bTipUnlock);
    void BroadcastCreatingCraftChange();
    void BroadcastPlayerHit(DestructibleComponent* rDestructible, const Hurt& rHurt);
    void BroadcastPlayerDied(DestructibleComponent* rDestructible);
    void BroadcastPlayerAttackHited(DestructibleComponent* rDestructible);
    void BroadcastHited(DestructibleComponent* rAttacker, DestructibleComponent* rTarget,
                        const Hurt& rHurt);
    void BroadcastPlayerPropertiesChanged();
    void BroadcastPlayerPropertyChanged(EPropPlayerType nType);
    void BroadcastPlayerPoleRecvItem(bool bValid);
    void BroadcastPlayerLevelChanged(int32_t nLevel);
    void BroadcastPlayerExpChanged();
    void BroadcastnPlayerWeightChanged();
    void BroadcastnPlayerPerkChanged();
    void BroadcastPlayerPerkUnlock(PlayerPerkState* rState);
    void BroadcastUpdateTaskCurrentList();

    void BroadcastStatChanged();
    void BroadcastStatAddItem(int32_t nItemId, int32_t nNum);
    void BroadcastStatIslandObjectRecv(int32_t nItemId, int32_t nNum);
    void BroadcastStatFloatingRecv(int32_t nItemId, int32_t nNum);
    // One raise per item, in list order, each after its own test for listeners. Takes
    // any list of items (values or pointers) with `Id` and `Count`.
    template <class TItemList>
    requires std::ranges::range<const TItemList&>
    void BroadcastStatIslandObjectRecv(const TItemList& rItemList) {
        // For a list of pointers to an item with Id 5 and Count 2, a null, and an item with Id 7
        // and Count 1, the event is raised with (5, 2) and then (7, 1), and one error is logged
        // for the null.
        for (const auto& rItem : rItemList) {
            if (const auto* item = ItemOf(rItem, "BroadcastStatIslandObjectRecv")) {
                // Two arguments select the plain overload for an id and a number, so the template
                // does not call itself.
                BroadcastStatIslandObjectRecv(item->Id, item->Count);
            }
        }
    }
    template <class TItemList>
    requires std::ranges::range<const TItemList&>
    void BroadcastStatFloatingRecv(const TItemList& rItemList) {
        // Listeners run while this loop walks the caller's list, so they must not add to or remove
        // from that list; with a vector that would invalidate the loop's iterators.
        for (const auto& rItem : rItemList) {
            if (const auto* item = ItemOf(rItem, "BroadcastStatFloatingRecv")) {
                BroadcastStatFloatingRecv(item->Id, item->Count);
            }
        }
    }
    void BroadcastStatFelling(int32_t nItemId);
    void BroadcastStatMining(int32_t nItemId);
    void BroadcastStatCraftItem(int32_t nItemId, int32_t nNum);
    void BroadcastStatUseItem(int32_t nItemId);
    void BroadcastStatEatFood(int32_t nItemId);
    void BroadcastStatKillMonster(int32_t nMonsterId);
    void BroadcastStatOpenTreasureChest();
    void BroadcastStatEquipMax(int32_t nMax);
    void BroadcastStatBuildingShip();
    void BroadcastStatLandingIsland(IslandGeneratorSetting* rSetting);

    void BroadcastBuildingChanged();
    void BroadcastBlankScreenClick();
    void BroadcastEncounterIsland();
    void BroadcastGuideChanged(int32_t nStep);
    void BroadcastGuideCompleted();
    void BroadcastEnterGame();
    void BroadcastPrivacyTipAccept();
    void BroadcastVAdStart();
    void BroadcastVAdFinish();
    void BroadcastIAdStart();
    void BroadcastIAdFinish();

    // Each runs its slot's handler when one is set and does nothing otherwise.
    void DoAttack();
    void DoCameraShock(Shock* rShock, bool bValidInShip);
    void DoPlayerDirectHurt(const Hurt& rHurt);
    void DoPlaySfx(tw::AudioClip* rClip);
    void DoPlaySfxAtPoint(tw::AudioClip* rClip, const tw::Vector3& rPosition);

  private:
    // An item of a list, whether the list holds items or pointers to them; null items
    // are logged and skipped.
    template <class TItem>
    static auto ItemOf(const TItem& rItem, const char* where) {
        // Decided at compile time by whether `rItem->Id` compiles: raw and smart pointers to items
        // take this branch, plain item values the other one.
        if constexpr (requires { rItem->Id; }) {
            using Item = std::remove_reference_t<decltype(*rItem)>;
            if (rItem == nullptr) {
                tw::Log::Error(std::string(where) + ": a null item is skipped");
                // The cast gives this return the same type as the one below, which a function with
                // an auto return type requires; a bare nullptr would not compile.
                return static_cast<const Item*>(nullptr);
            }
            // Dereferencing and taking the address turns a smart pointer into a raw one as well.
            // Ownership stays with the list, so the result is for use within the loop pass only.
            return static_cast<const Item*>(&*rItem);
        } else {
            // rItem is the element the loop has bound and not a copy, so its address stays valid
            // after this function returns, for that pass of the loop.
            return &rItem;
        }
    }
};

}  // namespace Game::Tidewend
