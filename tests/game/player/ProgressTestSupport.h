#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/Ad.h"
#include "game/ads/DummyAd.h"
#include "game/ads/IAd.h"
#include "game/data/DataPlayerLevel.h"
#include "game/data/DataPlayerPerk.h"
#include "game/data/DataTask.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend::Testing {

// A provider whose videos end only when the test says so; cancels are counted.
class DeferredAd : public IAd {
  public:
    std::vector<VAdCallback> Pending;
    std::vector<std::string> Events;
    int Cancels = 0;

    void DoVAd(VAdCallback rCallback) override { Pending.push_back(std::move(rCallback)); }
    void CancelVAd() override { ++Cancels; }
    void DoIAd() override {}
    void CancelIAd() override {}
    void DoIAd2() override {}
    void CancelIAd2() override {}
    void DoEvent(const std::string& rEventName, const std::string& rRouteName) override {
        Events.push_back(rEventName + " " + rRouteName);
    }

    // Ends the oldest waiting video.
    void Finish(bool bIsFinish) {
        ASSERT_FALSE(Pending.empty());
        VAdCallback callback = std::move(Pending.front());
        Pending.erase(Pending.begin());
        callback(bIsFinish);
    }
};

// The player tests with the progression classes registered, an ad facade of the test's
// own, and helpers for the level, perk and task rows.
class ProgressTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        mAd = std::make_unique<Ad>();
        Ad::GInstance = tw::Ref<Ad>(mAd.get());
    }

    void TearDown() override {
        // Every handler of a module that went away left the hub with it.
        for (const tw::LogEntry& entry : capture.Entries())
            EXPECT_EQ(entry.text.find("destroyed while still subscribed"), std::string::npos)
                << entry.text;
        PlayerTest::TearDown();
        Ad::GInstance = tw::Ref<Ad>();
        mAd.reset();
    }

    DataPlayerLevel& AddLevelRow(int32_t nLevel, int32_t nNextLevelExp, int32_t nPerkNum) {
        DataPlayerLevel row;
        row.Level = nLevel;
        row.NextLevelExp = nNextLevelExp;
        row.PerkNum = nPerkNum;
        world.Data().PlayerLevelTable.push_back(row);
        return world.Data().PlayerLevelTable.back();
    }

    // A perk of the class PlayerPerk_<rKind> (a full class name when it has a dot).
    DataPlayerPerk& AddPerkRow(int32_t nId, const std::string& rKind, int32_t nP0 = 0,
                               int32_t nReqPerkNum = 0, int32_t nType = 1) {
        DataPlayerPerk row;
        row.Id = nId;
        row.Type = nType;
        row.Name = "技能" + std::to_string(nId);
        row.BehaviorClass =
            rKind.find('.') == std::string::npos ? "Game.Tidewend.PlayerPerk_" + rKind : rKind;
        row.P0 = nP0;
        row.ReqPerkNum = nReqPerkNum;
        row.ReqLv = 1;
        row.UseNum = 1;
        world.Data().PlayerPerkTable.push_back(row);
        return world.Data().PlayerPerkTable.back();
    }

    DataTask& AddTaskRow(int32_t nId, int32_t nGroup, int32_t nReqGroup, ETaskType eType,
                         int32_t nP0 = 0, int32_t nP1 = 0) {
        DataTask row;
        row.Id = nId;
        row.Desc = "任务" + std::to_string(nId);
        row.Group = nGroup;
        row.ReqGroupCompleted = nReqGroup;
        row.Type = eType;
        row.P0 = nP0;
        row.P1 = nP1;
        world.Data().TaskTable.push_back(row);
        return world.Data().TaskTable.back();
    }

    DataPlayerPerk& PerkRow(int32_t nId) { return *world.Data().GetDataPlayerPerk(nId); }

    // "id" of every listed task, in list order.
    std::vector<int32_t> Listed() {
        std::vector<int32_t> ids;
        for (const auto& state : Player().TaskCurrentList)
            ids.push_back(state->Id);
        return ids;
    }

    // The tips and errors of the hub, in order, as "tip ..." lines of the log.
    void WatchTips() { Watch(world.Events().OnTips, "tip"); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const tw::LogEntry& entry : capture.Entries()) {
            if (entry.level == tw::LogLevel::Error)
                out.push_back(entry.text);
        }
        return out;
    }

    std::unique_ptr<Ad> mAd;
};

}  // namespace Game::Tidewend::Testing
