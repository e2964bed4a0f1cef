#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/core/Delegate.h"
#include "framework/core/Module.h"
#include "game/GameRegistration.h"
#include "game/building/MBuilding.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/player/MPlayer.h"
#include "game/world/MWorld.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend::Testing {

// Item ids of the player tests.
constexpr int32_t kHammer = 30001;  // starter tool, held
constexpr int32_t kHook = 30002;    // starter tool, held
constexpr int32_t kWood = 10001;    // material, stacks of 10
constexpr int32_t kRope = 10002;    // material, stacks of 5
constexpr int32_t kPotion = 20001;  // item, used from the inventory
constexpr int32_t kFish = 20002;    // food
constexpr int32_t kBerry = 20003;   // food
constexpr int32_t kMeat = 20004;    // food
constexpr int32_t kSoup = 20005;    // food
constexpr int32_t kStale = 20006;   // food with no keep time
constexpr int32_t kPiece = 40002;   // building piece, quick-crafted from wood and rope
constexpr int32_t kHelmet = 50001;  // fixed equipment, level 5
constexpr int32_t kArmour = 50002;  // fixed equipment, level 7, bag of 2
constexpr int32_t kRing = 50003;    // dynamic equipment
constexpr int32_t kAxe = 30003;     // tool of level 3 (an equipment row gives it one)

// A hold behaviour that notes its switches.
class NotingHold : public ItemBehaviorHold {
  public:
    static inline CallLog* Log = nullptr;
    float UseCD() const override { return 1.0f; }
    void OnSwitchEnter() override {
        ItemBehaviorHold::OnSwitchEnter();
        Note("enter");
    }
    void OnSwitchLeave() override {
        ItemBehaviorHold::OnSwitchLeave();
        Note("leave");
    }

  private:
    void Note(const char* rWhat) const {
        if (Log != nullptr && mSlot != nullptr)
            Log->push_back(tw::Format("{0} {1}", rWhat, mSlot->ItemId));
    }
};

// The settings and the event hub of ItemTestWorld with the player's rows, three
// persistent modules loaded from a resource folder of their own, an empty preference
// store and a manual game clock.
class PlayerTest : public ::testing::Test {
  protected:
    static constexpr const char* kPlayerAsset =
        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,"FirstRunGame":true,"Quality":1})";

    void SetUp() override {
        // The player's set-up makes the building and world modules.
        RegisterGameTypes();
        tw::Class<NotingHold>("Game.Tidewend.Testing.NotingHold").Base<ItemBehaviorHold>().Ctor<>();
        NotingHold::Log = &log;

        res.Write("MPlayer.json", kPlayerAsset);
        res.Write("MBuilding.json", R"({"$type":"Game.Tidewend.MBuilding"})");
        res.Write("MWorld.json", R"({"$type":"Game.Tidewend.MWorld"})");
        ForgetModules();
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        tw::Time::SetTimeScale(1.0f);

        AddRows();
        GameSetting& setting = world.Setting();
        auto defaults = std::make_shared<PropertiesPlayer>();
        defaults->Default();
        defaults->HP = 100;
        defaults->Atk = 10;
        defaults->Def = 2;
        defaults->PackSize = 4;
        defaults->StorageSize = 20;
        defaults->Weight = 50.0f;
        setting.PlayerDefaultProperties = defaults;
        setting.QuickDefaultSize = 3;
        for (EEquipPair pair : {EEquipPair::Toukui, EEquipPair::Hujia, EEquipPair::Jiezhi})
            setting.EquipPairs.push_back(EquipPackSetting{pair, "", ""});
        world.Start();
        setting.Sfx.ItemPickup = std::make_shared<RecordingAudio>("ItemPickup", &log);
        setting.Sfx.ItemHoldChanged = std::make_shared<RecordingAudio>("ItemHoldChanged", &log);
        setting.Sfx.LevelUp = std::make_shared<RecordingAudio>("LevelUp", &log);
    }

    void TearDown() override {
        NotingHold::Log = nullptr;
        ForgetModules();
        tw::Resources::Clear();
        app.reset();
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }

    // Rows every player test has; a test adds its own before SetUp finishes the tables.
    virtual void AddRows() {
        world.AddItemRow(kHammer, EItemType::Tool, 1, 1.0f, "Game.Tidewend.Testing.NotingHold");
        world.AddItemRow(kHook, EItemType::Tool, 1, 2.0f, "Game.Tidewend.Testing.NotingHold");
        world.AddItemRow(kAxe, EItemType::Tool, 1, 3.0f, "Game.Tidewend.Testing.NotingHold");
        world.AddItemRow(kWood, EItemType::Material, 10, 0.5f);
        world.AddItemRow(kRope, EItemType::Material, 5, 0.25f);
        world.AddItemRow(kPotion, EItemType::Item, 10, 0.1f, "Game.Tidewend.IBItem");
        for (int32_t food : {kFish, kBerry, kMeat, kSoup, kStale}) {
            DataItem& row =
                world.AddItemRow(food, EItemType::Food, 10, 0.1f, "Game.Tidewend.IBItemFood");
            row.BehaviorV1 = 40;
            row.BehaviorV2 = food == kStale ? 0 : 100;
        }
        world.AddItemRow(kPiece, EItemType::Building, 1, 1.0f, "Game.Tidewend.Testing.NotingHold");
        world.AddItemRow(kHelmet, EItemType::Equip, 1, 1.5f);
        world.AddItemRow(kArmour, EItemType::Equip, 1, 4.0f);
        world.AddItemRow(kRing, EItemType::Equip, 1, 0.25f);
        world.AddEquipRow(kHelmet, EPropType::Fixed, 5, 3, 20, 4, EEquipPair::Toukui);
        world.AddEquipRow(kArmour, EPropType::Fixed, 7, 0, 30, 6, EEquipPair::Hujia).PackSize = 2;
        world.AddEquipRow(kRing, EPropType::Dynamic, 0, 30, 25, 0, EEquipPair::Jiezhi);
        world.AddEquipRow(kAxe, EPropType::Fixed, 3, 0, 0, 0, EEquipPair::Wuqi);
        DataItemCraft piece;
        piece.Id = kPiece;
        piece.Compose0ItemId = kWood;
        piece.Compose0ItemNum = 4;
        piece.Compose1ItemId = kRope;
        piece.Compose1ItemNum = 2;
        world.Data().CraftTable.push_back(piece);
    }

    // The modules of an earlier test (or start) are forgotten; their store entries stay.
    static void ForgetModules() {
        Skerrow::Module::InstanceList.clear();
        MPlayer::GInstance = {};
        MBuilding::GInstance = {};
        MWorld::GInstance = {};
    }

    // A restart: the modules go away and the next access restores them from the store.
    void Restart() {
        ForgetModules();
        tw::Resources::Clear();
    }

    MPlayer& Player() { return *MPlayer::Instance(); }

    // Notes an event of the hub in the log.
    template <class... Args>
    void Watch(GameEvent::TEvent<Args...>& rEvent, std::string rName) {
        rEvent.Subscribe(Skerrow::Delegate<void(Args...)>([this, rName](Args... args) {
            std::string line = rName;
            ((line += " " + ToText(args)), ...);
            log.push_back(line);
        }));
    }

    template <class T>
    static std::string ToText(const T& rValue) {
        if constexpr (std::is_pointer_v<T>) {
            return rValue ? "slot" : "none";
        } else {
            return tw::Format("{0}", rValue);
        }
    }

    // One frame of game time with the module pump.
    void Frame(double seconds) {
        clock->Advance(seconds);
        app->Frame();
        Skerrow::Module::Update();
    }

    tw::LogCapture capture;
    ItemTestWorld world;
    CallLog log;
    tw::ScopedPlayerPrefs prefs;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    tw::ComponentCopyHooks mPreviousCopyHooks;
    // Last, so that the modules it owns go before the settings they read.
    tw::testing::TempResources res;
};

}  // namespace Game::Tidewend::Testing
