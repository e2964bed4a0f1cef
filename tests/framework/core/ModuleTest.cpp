#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempResources.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/TModule.h"

namespace Skerrow {
namespace {

struct Behaviour : tw::Reflected {
    int Strength = 0;
};
struct Sharp : Behaviour {};

std::vector<std::string>* gTrace = nullptr;

struct MPlayerT : TModule<MPlayerT> {
    int Gold = 10;
    std::string Name = "asset";
    std::vector<int> Slots = {1, 2};
    std::shared_ptr<Behaviour> Held;
    int PostCount = 0;
    void OnInitializePost() override { ++PostCount; }
    void OnUpdate() override {
        if (gTrace)
            gTrace->push_back("update:player");
    }
};
struct MWorldT : TModule<MWorldT> {
    float Day = 0.5f;
    void OnUpdate() override {
        if (gTrace)
            gTrace->push_back("update:world");
    }
};

void Register() {
    RegisterFrameworkCoreTypes();
    tw::Class<Behaviour>("Test.Behaviour")
        .Base<tw::Reflected>()
        .Field("Strength", &Behaviour::Strength);
    tw::Class<Sharp>("Test.Sharp").Base<Behaviour>();
    RegisterModuleBase<MPlayerT>("Test.MPlayerT");
    tw::Class<MPlayerT>("Test.MPlayerT")
        .Base<TModule<MPlayerT>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::RuntimeInstance,
                                         "Assets/Test/Resources/MPlayerT.asset")
        .Field("Gold", &MPlayerT::Gold)
        .Field("Name", &MPlayerT::Name)
        .Field("Slots", &MPlayerT::Slots)
        .Field("Held", &MPlayerT::Held, tw::kPublic | tw::kPolymorphic)
        .Field("PostCount", &MPlayerT::PostCount, tw::kPublic | tw::kNonSerialized);
    RegisterModuleBase<MWorldT>("Test.MWorldT");
    tw::Class<MWorldT>("Test.MWorldT")
        .Base<TModule<MWorldT>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::RuntimeInstance,
                                         "Assets/Test/Resources/MWorldT.asset")
        .Field("Day", &MWorldT::Day);
}

class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Register();
        Module::InstanceList.clear();
        MPlayerT::GInstance = {};
        MWorldT::GInstance = {};
        res.Write("MPlayerT.json", R"({"$type":"Test.MPlayerT","Gold":10,"Name":"asset"})");
        res.Write("MWorldT.json", R"({"$type":"Test.MWorldT"})");
        clock = std::make_shared<tw::ManualTimeSource>();
        tw::Time::Reset(clock);
        tw::Time::SetTimeScale(1.0f);
        tw::Time::BeginFrame();
    }
    void TearDown() override {
        Module::InstanceList.clear();
        tw::Time::SetTimeScale(1.0f);
    }

    // One frame of `seconds` with the module pump.
    void Frame(double seconds) {
        clock->Advance(seconds);
        tw::Time::BeginFrame();
        Module::Update();
    }
    void CountWrites(Module* m) {
        m->AddPropertyChanged([this](Module*) { ++writes; });
    }

    tw::ScopedPlayerPrefs prefs;
    tw::testing::TempResources res;
    std::shared_ptr<tw::ManualTimeSource> clock;
    int writes = 0;
};

TEST_F(ModuleTest, BurstOfMarksGivesOneWriteAndTheFirstWaitsForOneSecond) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    for (int i = 0; i < 3; ++i) {
        p->SetDirty();
        Frame(0.25);  // 0.25 .. 0.75: a new module's first write needs the clock at 1.0
    }
    EXPECT_EQ(0, writes);
    p->SetDirty();
    Frame(0.25);  // exactly 1.0 counts
    EXPECT_EQ(1, writes);
    for (int i = 0; i < 60; ++i) {
        p->SetDirty();
        Frame(1.0 / 64);
    }
    EXPECT_EQ(1, writes);  // 60 marks inside one second: not yet due again
    Frame(0.1);
    EXPECT_EQ(2, writes);
    Frame(5);
    EXPECT_EQ(2, writes);
}

TEST_F(ModuleTest, MarkHalfASecondAfterAWriteWaitsUntilOneSecondAfterIt) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    p->SetDirty();
    Frame(1.0);
    ASSERT_EQ(1, writes);
    Frame(0.5);
    p->SetDirty();
    Frame(0.25);
    EXPECT_EQ(1, writes);
    Frame(0.25);  // 1.0 after the previous write
    EXPECT_EQ(2, writes);
}

TEST_F(ModuleTest, PausedClockHoldsAWriteUntilTheGameResumes) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    p->SetDirty();
    Frame(1.0);
    ASSERT_EQ(1, writes);
    Frame(0.25);
    Frame(0.05);  // previous write 0.3 s of game time old
    tw::Time::SetTimeScale(0.0f);
    p->SetDirty();
    for (int i = 0; i < 10; ++i)
        Frame(1.0);  // real time goes on, the game clock does not
    EXPECT_EQ(0.0f, tw::Time::DeltaTime());
    EXPECT_EQ(1, writes);
    tw::Time::SetTimeScale(1.0f);
    Frame(0.5);
    EXPECT_EQ(1, writes);
    Frame(0.25);
    EXPECT_EQ(2, writes);
}

TEST_F(ModuleTest, WriteStoresTextThenRaisesTheEventThenClearsTheMark) {
    MPlayerT* p = MPlayerT::Instance();
    std::string seen;
    p->AddPropertyChanged([&](Module* m) {
        seen = tw::PlayerPrefs::GetString(m->PrefsKey());
        m->SetDirty();  // cleared with the mark after the handler returns
    });
    p->Gold = 77;
    p->SetDirty();
    Frame(1.0);
    EXPECT_NE(std::string::npos, seen.find("\"Gold\":77"));
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ("MPlayerT_Prefs", p->PrefsKey());
    EXPECT_EQ(std::string::npos, seen.find("PostCount"));
}

TEST_F(ModuleTest, ModulesAreVisitedInCreationOrder) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MWorldT* w = MWorldT::Instance();
    MPlayerT* p = MPlayerT::Instance();
    w->AddPropertyChanged([&](Module*) { trace.push_back("write:world"); });
    p->AddPropertyChanged([&](Module*) { trace.push_back("write:player"); });
    p->SetDirty();
    w->SetDirty();
    Frame(1.0);
    gTrace = nullptr;
    EXPECT_EQ(
        (std::vector<std::string>{"write:world", "update:world", "write:player", "update:player"}),
        trace);
}

TEST_F(ModuleTest, RestoreReplacesPresentMembersAndKeepsAbsentOnes) {
    tw::PlayerPrefs::SetString("MPlayerT_Prefs",
                               R"({"Gold":3,"Held":{"$type":"Test.Sharp","Strength":4}})");
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ(3, p->Gold);
    EXPECT_EQ("asset", p->Name);
    ASSERT_NE(nullptr, dynamic_cast<Sharp*>(p->Held.get()));
    EXPECT_EQ(4, p->Held->Strength);
    EXPECT_EQ(1, p->PostCount);
    EXPECT_EQ(1u, Module::InstanceList.size());
}

TEST_F(ModuleTest, NoKeyStillRunsThePostHook) {
    EXPECT_EQ(1, MPlayerT::Instance()->PostCount);
    EXPECT_EQ(10, MPlayerT::Instance()->Gold);
}

TEST_F(ModuleTest, SaveAndRestoreAcrossARestart) {
    MPlayerT* p = MPlayerT::Instance();
    p->Gold = 5;
    p->Slots = {7};
    p->Held = std::make_shared<Sharp>();
    p->SetDirty();
    Frame(1.0);
    // A restart: a fresh copy of the asset, then the stored text.
    Module::InstanceList.clear();
    MPlayerT::GInstance = {};
    tw::Resources::Clear();
    MPlayerT* q = MPlayerT::Instance();
    ASSERT_NE(p, q);
    EXPECT_EQ(5, q->Gold);
    EXPECT_EQ(std::vector<int>{7}, q->Slots);
    EXPECT_NE(nullptr, dynamic_cast<Sharp*>(q->Held.get()));
}

TEST_F(ModuleTest, UnreadableSaveIsKeptAsideAndTheAssetValuesStay) {
    tw::LogCapture log;
    const std::string bad = R"({"Gold":"lots","Name":"changed"})";
    tw::PlayerPrefs::SetString("MPlayerT_Prefs", bad);
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ(10, p->Gold);
    EXPECT_EQ("asset", p->Name);
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
    EXPECT_EQ(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs_Unreadable"));
    p->SetDirty();
    Frame(1.0);
    EXPECT_EQ(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs_Unreadable"));
    EXPECT_NE(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs"));
}

TEST_F(ModuleTest, QuitWritesPendingChangesOfExistingModulesOnly) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    p->SetDirty();
    Frame(0.1);
    EXPECT_EQ(0, writes);
    Module::FlushOnQuit();
    EXPECT_EQ(1, writes);
    EXPECT_FALSE(tw::PlayerPrefs::HasKey("MWorldT_Prefs"));
    EXPECT_EQ(1u, Module::InstanceList.size());
    Module::FlushOnQuit();
    EXPECT_EQ(1, writes);
}

TEST_F(ModuleTest, ModuleCreatedDuringAPassJoinsTheNextPass) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MPlayerT* p = MPlayerT::Instance();
    p->AddPropertyChanged([](Module*) { MWorldT::Instance(); });
    p->SetDirty();
    Frame(1.0);
    EXPECT_EQ((std::vector<std::string>{"update:player"}), trace);
    Frame(0.1);
    gTrace = nullptr;
    EXPECT_EQ((std::vector<std::string>{"update:player", "update:player", "update:world"}), trace);
}

}  // namespace
}  // namespace Skerrow
