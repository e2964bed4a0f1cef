// The player module's level, experience, perks and skills.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataPlayerLevel.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/debug/Debugger.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/player/MPlayer.h"
#include "game/player/PlayerPerkBehavior.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

// Returns null both when the tables are not loaded and when the lookup has no row for the id, so
// each caller checks the result before reading it.
DataPlayerPerk* PerkRow(int32_t nPerkId) {
    GameData* tables = GameSetting::Tables();
    return tables ? tables->GetDataPlayerPerk(nPerkId) : nullptr;
}

void Tip(const std::string& rMessage) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rMessage);
}

// Without an event hub the message goes to the log, whereas Tip drops its message in the same
// case.
void ReportError(const std::string& rMessage) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastError(rMessage);
    else
        tw::Log::Error(rMessage);
}

std::string PerkNotConfigured(int32_t nPerkId) {
    return tw::Format("技能[Id:{0}]未配置！！", nPerkId);
}

using HitHandler =
    Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>;
using StatHandler = Skerrow::Delegate<void()>;

}  // namespace

// ---- Set-up and release ----

void MPlayer::InitializePlayerLevel() {
    // Comes first because AddExp, and through it the hit handler and the debug command, works from
    // the two cached level rows.
    RefreshPLData();
    if (!PlayerPerkProp) {
        PlayerPerkProp = std::make_shared<PropertiesPlayer>();
        PlayerPerkProp->Zero();
    }
    // The map indexes PlayerPerkList by PerkId and shares its state objects. It must be empty
    // before the pass below: on a second initialisation the old keys would make emplace fail, and
    // the saved perks would be dropped as duplicates.
    mPlayerPerkMap.clear();
    // A hand-edited save may hold empty entries or one perk twice; the first entry counts.
    std::erase_if(PlayerPerkList, [this](const std::shared_ptr<PlayerPerkState>& rState) {
        if (!rState) {
            tw::Log::Error("MPlayer: 存档中的空技能状态已丢弃");
            return true;
        }
        if (!mPlayerPerkMap.emplace(rState->PerkId, rState).second) {
            tw::Log::Error(
                tw::Format("MPlayer: 存档中重复的技能状态(Id:{0})已丢弃", rState->PerkId));
            return true;
        }
        return false;
    });

    if (GameEvent* events = GameEvent::Instance()) {
        // Unsubscribing an equal delegate first keeps one subscription when initialisation runs
        // again; with two, a single hit would grant its experience twice.
        const HitHandler handler(this, &MPlayer::GameEvent_OnHited);
        events->OnHited.Unsubscribe(handler);
        events->OnHited.Subscribe(handler);
    }

    // The debug command can be called long after this method returns, so it holds a Ref and tests
    // Get() at each call instead of capturing this.
    tw::Ref<MPlayer> player(this);
    Debugger::Instance()->AddDebug("增加经验", std::function<void(int32_t)>([player](int32_t nExp) {
                                       if (MPlayer* self = player.Get())
                                           self->AddExp(nExp);
                                   }));
}

// Undoes the subscriptions of both InitializePlayerLevel and InitializeTask. A handler added to
// either of them needs its counterpart here.
void MPlayer::ReleaseProgress() {
    GameEvent* events = GameEvent::GInstance.Get();
    if (events == nullptr)
        return;
    events->OnHited.Unsubscribe(HitHandler(this, &MPlayer::GameEvent_OnHited));
    events->OnStatChanged.Unsubscribe(StatHandler(this, &MPlayer::Instance_OnStatChanged));
}

// ---- Level and experience ----

void MPlayer::RefreshPLData() {
    // Caches the rows for the present level and the one after it. A null DataPLCurrent means the
    // level has no row; a null DataPLNext makes AddExp treat the level as the last. The cache goes
    // stale when the level changes, so call this after SetPlayerLevel.
    GameData* tables = GameSetting::Tables();
    DataPLCurrent = tables ? tables->GetDataPlayerLevel(PlayerLevel()) : nullptr;
    DataPLNext = tables ? tables->GetDataPlayerLevel(StatMath::Add(PlayerLevel(), 1)) : nullptr;
}

// Adds experience and raises the level by at most one. With a threshold of 100, 90 held and 30
// gained, the sum of 120 levels up and leaves 20. If the next threshold is 15, those 20 stay until
// another call, even one that adds 0.
void MPlayer::AddExp(int32_t nExp) {
    // Without the row of the current level there is no threshold to count against.
    if (DataPLCurrent == nullptr) {
        tw::Log::Error(tw::Format("角色等级[{0}]未配置，经验{1}未增加", PlayerLevel(), nExp));
        return;
    }
    // The last level of the table takes no experience.
    if (DataPLNext == nullptr)
        return;
    const int32_t exp = StatMath::Add(PlayerExp(), nExp);
    SetPlayerExp(exp);
    GameEvent* events = GameEvent::Instance();
    // Reaching the threshold exactly counts as a level-up: 100 of 100 takes the other branch and
    // leaves 0.
    if (exp < DataPLCurrent->NextLevelExp) {
        SetDirty();
        if (events != nullptr)
            events->BroadcastPlayerExpChanged();
    } else {
        // One level per call: a surplus beyond the next threshold waits for the next call.
        SetPlayerExp(StatMath::Sub(exp, DataPLCurrent->NextLevelExp));
        // The points come from the row of the level being left.
        AddPerk(DataPLCurrent->PerkNum);
        SetPlayerLevel(StatMath::Add(PlayerLevel(), 1));
        // Refreshed before the events, not only after them: the level bar reads the
        // threshold on the experience event and would show the old level's, and at the last
        // level it would keep it for the rest of the run, as no later event comes.
        RefreshPLData();
        GameSetting* setting = GameSetting::Instance();
        if (setting != nullptr && setting->Sfx.LevelUp)
            setting->Sfx.LevelUp->Play();
        SetDirty();
        if (events != nullptr) {
            events->BroadcastPlayerExpChanged();
            events->BroadcastPlayerLevelChanged(PlayerLevel());
        }
    }
    // On the level-up path this is the second refresh; it brings the rows back in line if a
    // listener changed the level during the events.
    RefreshPLData();
}

// Also spends points: PlayerPerkUnlock passes a negative number. The balance is not checked here,
// so the caller must make sure it suffices.
void MPlayer::AddPerk(int32_t nNum) {
    SetPlayerPerk(StatMath::Add(PlayerPerk(), nNum));
    SetDirty();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastnPlayerPerkChanged();
}

// Gives 1 at the last level, for a missing row and for a threshold of 0 or less, which also keeps
// the division valid. The result is not clamped: while a surplus waits, 20 held against a
// threshold of 15 gives about 1.33.
float MPlayer::PlayerExpRate() const {
    if (DataPLNext == nullptr || DataPLCurrent == nullptr || DataPLCurrent->NextLevelExp <= 0)
        return 1.0f;
    return static_cast<float>(PlayerExp()) / static_cast<float>(DataPLCurrent->NextLevelExp);
}

// Grants experience per hit, not per kill or by damage; the Hurt argument is ignored. The attacker
// must be the very component the world model names as the player's.
void MPlayer::GameEvent_OnHited(DestructibleComponent* rAttack, DestructibleComponent* rHited,
                                const Hurt&) {
    if (rAttack == nullptr || rHited == nullptr)
        return;
    IWorldModel* world = IWorldModel::Get();
    const DestructibleComponent* self = world ? world->CPlayerDestructible() : nullptr;
    if (self == nullptr || rAttack != self)
        return;
    GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return;
    // The target's type picks the amount, with objects tested before monsters. Other targets give
    // nothing.
    if (dynamic_cast<DestructibleObjectComponent*>(rHited) != nullptr)
        AddExp(setting->PE_Mining);
    else if (dynamic_cast<DestructibleMonsterComponent*>(rHited) != nullptr)
        AddExp(setting->PE_AtkMonster);
}

// ---- Perks ----

PlayerPerkState* MPlayer::RecvPlayerPerkState(int32_t nPerkId) {
    // Finds the state or creates it, adding a new one to both list and map so that they stay in
    // step. The returned pointer is not owned by the caller; it survives growth of the list
    // because the vector holds shared pointers, not the states themselves.
    auto it = mPlayerPerkMap.find(nPerkId);
    if (it != mPlayerPerkMap.end())
        return it->second.get();
    auto state = std::make_shared<PlayerPerkState>();
    state->PerkId = nPerkId;
    PlayerPerkList.push_back(state);
    mPlayerPerkMap.emplace(nPerkId, state);
    SetDirty();
    return state.get();
}

// A perk may take several uses: with a row UseNum of 3, a state at 2 is still incomplete. A perk
// without a state is incomplete too, and asking does not create one. An unconfigured id yields
// false and also raises an error message.
bool MPlayer::PlayerPerkIsCompleted(int32_t nPerkId) {
    const DataPlayerPerk* row = PerkRow(nPerkId);
    if (row == nullptr) {
        ReportError(PerkNotConfigured(nPerkId));
        return false;
    }
    auto it = mPlayerPerkMap.find(nPerkId);
    return it != mPlayerPerkMap.end() && it->second->UseNum >= row->UseNum;
}

bool MPlayer::PlayerPerkCanNextUnlock(int32_t nPerkId) {
    if (PlayerPerkIsCompleted(nPerkId))
        return false;
    // The check above returns false for an unconfigured perk as well as an unfinished one, so the
    // row still has to be tested.
    const DataPlayerPerk* row = PerkRow(nPerkId);
    if (row == nullptr)
        return false;
    if (PlayerLevel() < row->ReqLv)
        return false;
    // Perks with OnlyAD set are unlocked through a video, so the point balance does not hold them
    // back here.
    if (!row->OnlyAD && PlayerPerk() < row->ReqPerkNum)
        return false;
    // Any id but 0 names a prerequisite here, negative ones too.
    if (row->ReqPerkId != 0 && !PlayerPerkIsCompleted(row->ReqPerkId))
        return false;
    return true;
}

// For perks bought with points the balance was already tested by PlayerPerkCanNextUnlock. The test
// here adds something for OnlyAD rows: with 2 points and a ReqPerkNum of 3, such a perk passes the
// first check and fails this one.
bool MPlayer::PlayerPerkCanUnlock(int32_t nPerkId) {
    if (!PlayerPerkCanNextUnlock(nPerkId))
        return false;
    const DataPlayerPerk* row = PerkRow(nPerkId);
    return row != nullptr && PlayerPerk() >= row->ReqPerkNum;
}

// Stops at the first perk that points can unlock now. OnlyAD rows are left out because they skip
// the balance test and could raise the flag with no points at all.
bool MPlayer::PlayerPerkNewFlag() {
    GameData* tables = GameSetting::Tables();
    if (tables == nullptr)
        return false;
    for (const std::vector<DataPlayerPerk*>& group : tables->PlayerPerkReqSplieList()) {
        for (const DataPlayerPerk* row : group) {
            if (row != nullptr && !row->OnlyAD && PlayerPerkCanNextUnlock(row->Id))
                return true;
        }
    }
    return false;
}

// Runs the checks from level to prerequisite to repeat, and the first failure decides which tip is
// shown. Payment comes last, by video or by points.
void MPlayer::PlayerPerkUnlock(int32_t nPerkId) {
    const DataPlayerPerk* row = PerkRow(nPerkId);
    if (row == nullptr) {
        Tip(PerkNotConfigured(nPerkId));
        return;
    }
    if (PlayerLevel() < row->ReqLv) {
        Tip(tw::Format("技能【{0}】需要角色到达[{1}]级才能解锁。", row->Name, row->ReqLv));
        return;
    }
    if (row->ReqPerkId > 0 && !PlayerPerkIsCompleted(row->ReqPerkId)) {
        const DataPlayerPerk* required = PerkRow(row->ReqPerkId);
        // A prerequisite without a row can never count as completed, so the tip falls back to its
        // id.
        const std::string requiredName =
            required != nullptr ? required->Name : tw::ToText(row->ReqPerkId);
        Tip(tw::Format("解锁技能【{0}】需要先解锁[{1}]", row->Name, requiredName));
        return;
    }
    if (PlayerPerkIsCompleted(nPerkId)) {
        Tip("技能[" + row->Name + "]不能重复解锁");
        return;
    }
    // A perk that cannot take effect costs neither points nor a video.
    if (ResolvePerkBehavior(*row) == nullptr)
        return;

    if (row->OnlyAD) {
        Ad* ad = Ad::Instance();
        if (ad == nullptr)
            return;
        tw::Ref<MPlayer> player(this);
        ad->DoVAd(
            [player, nPerkId](bool bIsFinish) {
                MPlayer* self = player.Get();
                if (!bIsFinish || self == nullptr)
                    return;
                // The answer comes later; the perk may have been completed meanwhile.
                if (self->PlayerPerkIsCompleted(nPerkId))
                    return;
                // The row is looked up again by id, as the callback captures no pointer into the
                // tables. No points are taken on this path.
                if (const DataPlayerPerk* data = PerkRow(nPerkId)) {
                    self->DoReflectUse(*data);
                    // RecvPlayerPerkState calls SetDirty just when it creates a state, so a
                    // further use of an existing one needs this call.
                    self->SetDirty();
                }
            },
            "解锁技能 - " + row->Name);
        return;
    }
    if (PlayerPerk() >= row->ReqPerkNum) {
        // Points go before the perk takes effect: with 5 held and a price of 3, AddPerk receives
        // -3 and announces 2, and the unlock event follows.
        AddPerk(StatMath::Sub(0, row->ReqPerkNum));
        DoReflectUse(*row);
        SetDirty();
        return;
    }
    Tip(tw::Format("技能点不足，解锁[{0}]技能需要{1}技能点", row->Name, row->ReqPerkNum));
}

// Turns the class name in the row into a type derived from PlayerPerkBehavior, or reports an error
// and returns null. PlayerPerkUnlock calls it before payment and DoReflectUse again to build the
// object.
const tw::TypeInfo* MPlayer::ResolvePerkBehavior(const DataPlayerPerk& rDataPP) const {
    const tw::TypeInfo* type = tw::TypeRegistry::Get().ResolveSubclass(
        rDataPP.BehaviorClass, tw::TypeOf<PlayerPerkBehavior>(),
        tw::Format("技能表 Perk({0}).BehaviorClass", rDataPP.Id));
    if (type == nullptr)
        ReportError("找不到" + rDataPP.BehaviorClass + "类型");
    return type;
}

// Applies one use of a perk without checking conditions or taking payment; both are the caller's
// duty. It does not raise UseNum itself but hands the state to DoUse.
void MPlayer::DoReflectUse(const DataPlayerPerk& rDataPP) {
    const tw::TypeInfo* type = ResolvePerkBehavior(rDataPP);
    if (type == nullptr)
        return;
    // The behavior object lives just for this call, while the state stays with the player.
    std::unique_ptr<tw::Reflected> made(type->New());
    auto* behavior = dynamic_cast<PlayerPerkBehavior*>(made.get());
    if (behavior == nullptr) {
        ReportError("找不到" + rDataPP.BehaviorClass + "类型");
        return;
    }
    // Fetched after the behavior is known to exist, so a failure above leaves no new state in the
    // list.
    PlayerPerkState* state = RecvPlayerPerkState(rDataPP.Id);
    behavior->DoUse(&rDataPP, state);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerPerkUnlock(state);
}

// ---- Skills ----

bool MPlayer::IsSkillUnlock(int32_t rSkillId) const {
    return std::find(SkillList.begin(), SkillList.end(), rSkillId) != SkillList.end();
}

// Adding a known id again changes nothing, so SkillList gains no duplicates here.
void MPlayer::AddSkill(int32_t rSkillId) {
    if (!IsSkillUnlock(rSkillId))
        SkillList.push_back(rSkillId);
}

}  // namespace Game::Tidewend
