/*
 * Drives modules through creation, the frame pump and the quit flush, and checks what reaches the
 * preferences store. The first Instance() call makes a module from its JSON asset, lays the saved
 * text over it and enters it in Module::InstanceList. SetDirty marks it, and a later pass writes
 * it once a second of game time has gone by since its last write. ModuleTest steps a manual clock;
 * ModuleSaveTest adds a real database file, which RawFile reads and changes through a second
 * connection. Instances, list, clock and hooks are global, so they are reset before a test asks
 * for a module.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempResources.h"
#include "engine/core/Digest.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/TModule.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Skerrow {
namespace {

struct Behaviour : tw::Reflected {
    int Strength = 0;
};
// Adds no fields, so after a restore nothing but the type name in the text tells it from its base.
struct Sharp : Behaviour {};

// Points at a vector local to the running test, or is null when updates need no record. TearDown
// clears it so that no later update writes to a vector that is gone.
std::vector<std::string>* gTrace = nullptr;
// Runs inside the world module's update, which lets a test act in the middle of a pass.
std::function<void()> gWorldUpdate;

struct MPlayerT : TModule<MPlayerT> {
    int Gold = 10;
    std::string Name = "asset";
    std::vector<int> Slots = {1, 2};
    std::shared_ptr<Behaviour> Held;
    // Counts the post hook calls of this one copy. It is registered as not serialized, so a saved
    // count can never be mistaken for a call.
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
        if (gWorldUpdate)
            gWorldUpdate();
    }
};

struct MBuildingT : TModule<MBuildingT> {
    int Pieces = 0;
};

// Runs before every test in the program that uses the fixture, so registering the same types again
// has to be possible. Base types come before the types that name them.
void Register() {
    RegisterFrameworkCoreTypes();
    tw::Class<Behaviour>("Test.Behaviour")
        .Base<tw::Reflected>()
        .Field("Strength", &Behaviour::Strength);
    tw::Class<Sharp>("Test.Sharp").Base<Behaviour>();
    RegisterModuleBase<MPlayerT>("Test.MPlayerT");
    // Held is registered as polymorphic: its saved text carries a $type, and a stored Sharp comes
    // back as a Sharp and not as a plain Behaviour.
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
    RegisterModuleBase<MBuildingT>("Test.MBuildingT");
    tw::Class<MBuildingT>("Test.MBuildingT")
        .Base<TModule<MBuildingT>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::RuntimeInstance,
                                         "Assets/Test/Resources/MBuildingT.asset")
        .Field("Pieces", &MBuildingT::Pieces);
}

class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Register();
        // The list and the instance slots are static and outlive a test. If they were kept,
        // Instance() could hand out the module of an earlier test without reading any saved text.
        Module::InstanceList.clear();
        MPlayerT::GInstance = {};
        MWorldT::GInstance = {};
        MBuildingT::GInstance = {};
        res.Write("MPlayerT.json", R"({"$type":"Test.MPlayerT","Gold":10,"Name":"asset"})");
        // This asset names no members, so the defaults in the struct stand.
        res.Write("MWorldT.json", R"({"$type":"Test.MWorldT"})");
        res.Write("MBuildingT.json", R"({"$type":"Test.MBuildingT"})");
        // Time moves only when a test calls Advance, which makes boundaries such as exactly 1.0
        // testable.
        clock = std::make_shared<tw::ManualTimeSource>();
        tw::Time::Reset(clock);
        tw::Time::SetTimeScale(1.0f);
        tw::Time::BeginFrame();
    }
    void TearDown() override {
        Module::InstanceList.clear();
        tw::Time::SetTimeScale(1.0f);
        gWorldUpdate = nullptr;
        gTrace = nullptr;
    }

    // One frame of `seconds` with the module pump.
    void Frame(double seconds) {
        clock->Advance(seconds);
        tw::Time::BeginFrame();
        Module::Update();
    }
    // The event is raised once for each write, so the counter equals the number of writes to the
    // store.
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
    // 60 frames of 1/64 s take the clock from 1.0 to 1.9375, just short of the next due time at
    // 2.0. The step is an exact binary fraction, so no rounding error builds up.
    for (int i = 0; i < 60; ++i) {
        p->SetDirty();
        Frame(1.0 / 64);
    }
    EXPECT_EQ(1, writes);  // 60 marks inside one second: not yet due again
    // The clock reaches 2.0375 and the mark that was held back is written without a new SetDirty.
    Frame(0.1);
    EXPECT_EQ(2, writes);
    // Time alone causes no write; without a mark nothing is stored.
    Frame(5);
    EXPECT_EQ(2, writes);
}

TEST_F(ModuleTest, MarkHalfASecondAfterAWriteWaitsUntilOneSecondAfterIt) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    p->SetDirty();
    Frame(1.0);
    ASSERT_EQ(1, writes);
    // The mark is set at 1.5 and written at 2.0. The wait counts from the write at 1.0; counted
    // from the mark it would end at 2.5.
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
    // The pause added nothing to the age of the last write: 0.3 + 0.5 = 0.8 is too early, and 0.8
    // + 0.25 = 1.05 is due.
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
        // Reading the store inside the handler proves that the text is already there when the
        // event is raised.
        seen = tw::PlayerPrefs::GetString(m->PrefsKey());
        // A mark set here is lost, so a change made in a handler needs another mark after the
        // write to be saved.
        m->SetDirty();  // cleared with the mark after the handler returns
    });
    p->Gold = 77;
    p->SetDirty();
    Frame(1.0);
    EXPECT_NE(std::string::npos, seen.find("\"Gold\":77"));
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ("MPlayerT_Prefs", p->PrefsKey());
    // Members registered as not serialized stay out of the saved text.
    EXPECT_EQ(std::string::npos, seen.find("PostCount"));
}

TEST_F(ModuleTest, ModulesAreVisitedInCreationOrder) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MWorldT* w = MWorldT::Instance();
    MPlayerT* p = MPlayerT::Instance();
    w->AddPropertyChanged([&](Module*) { trace.push_back("write:world"); });
    p->AddPropertyChanged([&](Module*) { trace.push_back("write:player"); });
    // Marked in the reverse of creation order, to show that the order of marks plays no part. Each
    // module is written and then updated before the next one has its turn.
    p->SetDirty();
    w->SetDirty();
    Frame(1.0);
    gTrace = nullptr;
    EXPECT_EQ(
        (std::vector<std::string>{"write:world", "update:world", "write:player", "update:player"}),
        trace);
}

TEST_F(ModuleTest, RestoreReplacesPresentMembersAndKeepsAbsentOnes) {
    // Name and Slots are absent from this text, so they keep what the asset and the struct gave
    // them.
    tw::PlayerPrefs::SetString("MPlayerT_Prefs",
                               R"({"Gold":3,"Held":{"$type":"Test.Sharp","Strength":4}})");
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ(3, p->Gold);
    EXPECT_EQ("asset", p->Name);
    ASSERT_NE(nullptr, dynamic_cast<Sharp*>(p->Held.get()));
    EXPECT_EQ(4, p->Held->Strength);
    // The hook ran once for the whole creation, not once for the asset and again for the saved
    // text.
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
    // Both the instance slot and the loaded resources are dropped; with either left, Instance()
    // could return a copy that still holds the values from before the restart.
    MPlayerT::GInstance = {};
    tw::Resources::Clear();
    MPlayerT* q = MPlayerT::Instance();
    ASSERT_NE(p, q);
    EXPECT_EQ(5, q->Gold);
    // The saved list takes the place of the default {1, 2} and is not appended to it.
    EXPECT_EQ(std::vector<int>{7}, q->Slots);
    EXPECT_NE(nullptr, dynamic_cast<Sharp*>(q->Held.get()));
}

TEST_F(ModuleTest, UnreadableSaveIsKeptAsideAndTheAssetValuesStay) {
    tw::LogCapture log;
    // Gold has the wrong kind of value while Name is readable. Name must stay "asset" all the
    // same: a text that fails in one member changes none of them.
    const std::string bad = R"({"Gold":"lots","Name":"changed"})";
    tw::PlayerPrefs::SetString("MPlayerT_Prefs", bad);
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ(10, p->Gold);
    EXPECT_EQ("asset", p->Name);
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
    EXPECT_EQ(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs_Unreadable"));
    p->SetDirty();
    Frame(1.0);
    // The next write replaces the module's own key, but the copy set aside keeps the text that
    // could not be read.
    EXPECT_EQ(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs_Unreadable"));
    EXPECT_NE(bad, tw::PlayerPrefs::GetString("MPlayerT_Prefs"));
}

TEST_F(ModuleTest, QuitWritesPendingChangesOfExistingModulesOnly) {
    MPlayerT* p = MPlayerT::Instance();
    CountWrites(p);
    p->SetDirty();
    Frame(0.1);
    EXPECT_EQ(0, writes);
    // The quit flush does not wait for the second to pass: the clock stands at 0.1 and the mark is
    // written anyway.
    Module::FlushOnQuit();
    EXPECT_EQ(1, writes);
    // The flush goes through modules that exist. It must not create the world module just to save
    // it.
    EXPECT_FALSE(tw::PlayerPrefs::HasKey("MWorldT_Prefs"));
    EXPECT_EQ(1u, Module::InstanceList.size());
    // The first flush cleared the mark, so a second one has nothing to write.
    Module::FlushOnQuit();
    EXPECT_EQ(1, writes);
}

TEST_F(ModuleTest, ModuleCreatedDuringAPassJoinsTheNextPass) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MPlayerT* p = MPlayerT::Instance();
    // The world module is created while the pass is visiting the player. It enters the list at
    // once, but its first update comes with the next pass.
    p->AddPropertyChanged([](Module*) { MWorldT::Instance(); });
    p->SetDirty();
    Frame(1.0);
    EXPECT_EQ((std::vector<std::string>{"update:player"}), trace);
    Frame(0.1);
    gTrace = nullptr;
    EXPECT_EQ((std::vector<std::string>{"update:player", "update:player", "update:world"}), trace);
}

TEST_F(ModuleTest, QuitFlushVisitsAModuleThatAChangedHandlerCreates) {
    MPlayerT* p = MPlayerT::Instance();
    MWorldT* w = MWorldT::Instance();
    // No spare room: the module made during the flush moves the list.
    Module::InstanceList.shrink_to_fit();
    // Creating the building module appends to the list while the flush walks it. With no spare
    // capacity the vector moves its elements, and an iterator or reference held across the handler
    // would dangle.
    p->AddPropertyChanged([](Module*) { MBuildingT::Instance()->SetDirty(); });
    p->SetDirty();
    w->SetDirty();
    Module::FlushOnQuit();
    for (const char* key : {"MPlayerT_Prefs", "MWorldT_Prefs", "MBuildingT_Prefs"})
        EXPECT_TRUE(tw::PlayerPrefs::HasKey(key)) << key;
    // Unlike a frame pass, the flush also reaches the module added on the way, since no later pass
    // would save it.
    ASSERT_EQ(3u, Module::InstanceList.size());
    EXPECT_FALSE(Module::InstanceList[2]->IsDirty());
}

TEST_F(ModuleTest, ADestroyedModuleLeavesTheListAndTheNextAccessMakesOneFreshCopy) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MWorldT* w = MWorldT::Instance();
    MPlayerT* p = MPlayerT::Instance();
    p->Gold = 99;
    p->SetDirty();
    // This pass saves Gold as 99, which the fresh copy below has to bring back.
    Frame(1.0);
    tw::Resources::Destroy(p);
    // Destroying the module takes it off the list right away, so neither the next pass nor the
    // flush can touch the dead object.
    EXPECT_EQ((std::vector<Module*>{w}), Module::InstanceList);
    trace.clear();
    Frame(0.1);
    Module::FlushOnQuit();
    EXPECT_EQ((std::vector<std::string>{"update:world"}), trace);

    MPlayerT* q = MPlayerT::Instance();
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(q, MPlayerT::Instance());
    EXPECT_EQ(99, q->Gold);  // restored from the store, not the asset's 10
    EXPECT_EQ(1, q->PostCount);
    // The fresh copy goes to the end of the list, as a module created for the first time would.
    EXPECT_EQ((std::vector<Module*>{w, q}), Module::InstanceList);
    trace.clear();
    Frame(0.1);
    EXPECT_EQ((std::vector<std::string>{"update:world", "update:player"}), trace);
}

TEST_F(ModuleTest, AModuleDestroyedDuringAPassIsNotVisitedAfterIt) {
    std::vector<std::string> trace;
    gTrace = &trace;
    MWorldT* w = MWorldT::Instance();
    // Created second, so its turn is still ahead when the world module's update destroys it.
    MPlayerT::Instance();
    gWorldUpdate = [] {
        // GInstance.Get() returns the present copy or null, while Instance() would make a new one
        // if there were none.
        if (MPlayerT* p = MPlayerT::GInstance.Get())
            tw::Resources::Destroy(p);
    };
    Frame(0.1);
    EXPECT_EQ((std::vector<std::string>{"update:world"}), trace);
    EXPECT_EQ((std::vector<Module*>{w}), Module::InstanceList);
}

// What fault runs read in state dumps: the first mark since the last write, and digests of
// exactly the texts the store was given and the module read back.
TEST_F(ModuleTest, DirtySinceIsTheFirstMarkAfterTheLastWrite) {
    MPlayerT* p = MPlayerT::Instance();
    Frame(0.5);
    p->SetDirty();
    Frame(0.25);
    p->SetDirty();  // a later mark keeps the first one's time
    EXPECT_FLOAT_EQ(0.5f, p->DirtySince());
    Frame(0.25);  // written at 1.0
    ASSERT_FALSE(p->IsDirty());
    EXPECT_FLOAT_EQ(1.0f, p->WrittenAt());
    Frame(0.5);
    p->SetDirty();
    // The write at 1.0 ended the first mark, so this mark at 1.5 counts as a first one again.
    EXPECT_FLOAT_EQ(1.5f, p->DirtySince());
}

TEST_F(ModuleTest, WrittenDigestIsTheDigestOfTheTextInTheStore) {
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ("", p->WrittenDigest());
    // Two rounds show that the digest follows the latest write and does not stay at the first.
    for (int gold : {5, 6}) {
        p->Gold = gold;
        p->SetDirty();
        Frame(1.0);
        const std::string stored = tw::PlayerPrefs::GetString(p->PrefsKey());
        ASSERT_NE(std::string::npos, stored.find(tw::Format("\"Gold\":{0}", gold)));
        EXPECT_EQ(tw::Digest::HexOf("MD5", stored), p->WrittenDigest()) << gold;
    }
}

TEST_F(ModuleTest, RestoredDigestNamesOnlyATextThatWasReadBack) {
    struct Case {
        const char* name;
        const char* stored;  // null: no key
        bool readBack;
    };
    const Case cases[] = {
        {"no save", nullptr, false},
        {"a readable save", R"({"Gold":3})", true},
        {"an unreadable save", R"({"Gold":"lots"})", false},
    };
    for (const Case& c : cases) {
        // Each case acts as a new start: no module, no loaded asset and an empty store, so that
        // nothing carries over from the case before.
        Module::InstanceList.clear();
        MPlayerT::GInstance = {};
        tw::Resources::Clear();
        tw::PlayerPrefs::DeleteAll();
        if (c.stored)
            tw::PlayerPrefs::SetString("MPlayerT_Prefs", c.stored);
        tw::LogCapture log;
        MPlayerT* p = MPlayerT::Instance();
        // An unreadable save gives an empty digest just as a missing one does, because its text
        // never became part of the module.
        EXPECT_EQ(c.readBack ? tw::Digest::HexOf("MD5", c.stored) : std::string(),
                  p->RestoredDigest())
            << c.name;
    }
}

// What the database file holds under a key, read through a connection of its own.
struct RawValue {
    // The SQLite type name of the value. It is needed beside the hex because hex() turns a number
    // into text first: the integer 37 and the text '37' both give 3337, and NULL and empty text
    // both give an empty string.
    std::string type;
    std::string hex;
    bool operator==(const RawValue&) const = default;
};

// Lets a failed comparison print the type and bytes of both values.
std::ostream& operator<<(std::ostream& out, const RawValue& v) {
    return out << v.type << " x'" << v.hex << "'";
}

class RawFile {
  public:
    explicit RawFile(const std::filesystem::path& file) {
        // The flags do not include creation, so the file must exist already; SetUp opens the store
        // on it before a test makes a RawFile.
        sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
        // The store has the same file open. If it holds a lock, a statement here waits up to 1000
        // ms before it fails.
        sqlite3_busy_timeout(mDb, 1000);
    }
    ~RawFile() { sqlite3_close_v2(mDb); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    bool Exec(const std::string& sql) {
        return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // `literal` is an SQL expression, so that any kind of value can be stored.
    bool Put(const std::string& key, const std::string& literal) {
        return Exec("INSERT OR REPLACE INTO player_prefs(key, value) VALUES('" + key + "', " +
                    literal + ")");
    }
    // Empty means that there is no row. A row that holds NULL still gives a value, of type "null",
    // so the two can be told apart.
    std::optional<RawValue> Get(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(mDb, "SELECT typeof(value), hex(value) FROM player_prefs WHERE key=?1",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<RawValue> result;
        if (sqlite3_step(s) == SQLITE_ROW) {
            // The column texts belong to the statement, so they are copied into strings before it
            // is finalized.
            result = RawValue{reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(s, 1))};
        }
        sqlite3_finalize(s);
        return result;
    }

  private:
    sqlite3* mDb = nullptr;
};

// Saves on a real database file; each start reopens the file and makes the module anew.
class ModuleSaveTest : public ModuleTest {
  protected:
    void SetUp() override {
        // The base part comes first: it registers the types, writes the assets and resets the
        // clock that a module needs.
        ModuleTest::SetUp();
        Start();
    }
    // Stands for a program start: the modules and loaded assets go, then the old store is closed
    // before the same file is opened again. What a test put into the file beforehand is what the
    // next Instance() call finds.
    void Start() {
        Module::InstanceList.clear();
        MPlayerT::GInstance = {};
        tw::Resources::Clear();
        store.reset();
        store.emplace(file);
    }

    // Declared ahead of file, whose initializer uses it, and ahead of store, so that the store is
    // closed before the folder goes away.
    tw::test::TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
    std::optional<tw::ScopedPlayerPrefs> store;
    static inline const std::string kKey = "MPlayerT_Prefs";
};

TEST_F(ModuleSaveTest, AnUnreadableValueOfAnyKindIsKeptByteForByteBeforeTheNextWrite) {
    struct Case {
        const char* name;
        const char* literal;
    };
    // The literals cover each SQLite storage class. A copy made by way of a string would lose the
    // type of a number or the exact bytes of a blob, and comparing type and hex together shows
    // either loss.
    const Case cases[] = {
        {"integer", "37"},
        {"largest integer", "9223372036854775807"},
        {"real", "1.5"},
        {"bytes", "x'7B22476F6C64223A337D00FF'"},
        {"null", "NULL"},
        {"cut-off text", "'{\"Gold\":'"},
        {"cut-off text ending in half a character", "CAST(x'7B224E616D65223A22E4B8' AS TEXT)"},
        {"empty text", "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFile raw(file);
        // Also removes the copy kept by the case before, so each case finds the key without a
        // suffix free.
        ASSERT_TRUE(raw.Exec("DELETE FROM player_prefs"));
        ASSERT_TRUE(raw.Put(kKey, c.literal));
        const std::optional<RawValue> before = raw.Get(kKey);
        ASSERT_TRUE(before);
        Start();
        tw::LogCapture log;
        MPlayerT* p = MPlayerT::Instance();
        EXPECT_EQ(10, p->Gold);
        // Checked before anything is marked: the copy exists as soon as the module does, ahead of
        // any write that could replace the original.
        EXPECT_EQ(before, raw.Get("MPlayerT_Prefs_Unreadable"));
        ASSERT_EQ(1, log.Count(tw::LogLevel::Error));
        EXPECT_NE(std::string::npos,
                  log.Entries()[0].text.find("it is kept under MPlayerT_Prefs_Unreadable"));
        p->SetDirty();
        Frame(1.0);
        EXPECT_EQ("text", raw.Get(kKey)->type);
        EXPECT_NE(before, raw.Get(kKey));
        // The write changed the module's own key and left the copy alone.
        EXPECT_EQ(before, raw.Get("MPlayerT_Prefs_Unreadable"));
    }
}

TEST_F(ModuleSaveTest, EveryUnreadableStartKeepsItsOwnCopyAndTheOldestStays) {
    const char* starts[] = {"'first, cut off'", "17", "'third: {'"};
    std::vector<RawValue> kept;
    for (const char* literal : starts) {
        RawFile raw(file);
        ASSERT_TRUE(raw.Put(kKey, literal));
        kept.push_back(*raw.Get(kKey));
        Start();
        tw::LogCapture log;
        MPlayerT* p = MPlayerT::Instance();
        p->SetDirty();
        // The write puts good text under the key. The next round then stores another bad value
        // there, as if a later run had gone wrong again.
        Frame(1.0);
        // The first copy has no number and later ones count from 2, so three starts give the plain
        // name, then _2, then _3.
        const std::string last =
            "MPlayerT_Prefs_Unreadable" +
            (kept.size() == 1 ? std::string() : "_" + std::to_string(kept.size()));
        ASSERT_EQ(1, log.Count(tw::LogLevel::Error));
        EXPECT_NE(std::string::npos, log.Entries()[0].text.find("it is kept under " + last))
            << log.Entries()[0].text;
    }
    RawFile raw(file);
    EXPECT_EQ(kept[0], raw.Get("MPlayerT_Prefs_Unreadable"));
    EXPECT_EQ(kept[1], raw.Get("MPlayerT_Prefs_Unreadable_2"));
    EXPECT_EQ(kept[2], raw.Get("MPlayerT_Prefs_Unreadable_3"));
    EXPECT_EQ("text", raw.Get(kKey)->type);
}

TEST_F(ModuleSaveTest, AValueThatCannotBeKeptAsideIsNeverWrittenOver) {
    RawFile raw(file);
    ASSERT_TRUE(raw.Put(kKey, "'{\"Gold\":'"));
    const RawValue stored = *raw.Get(kKey);
    // The storage refuses every new key (as a full disk would) but not the module's own.
    ASSERT_TRUE(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON player_prefs WHEN NEW.key <> '" +
                         kKey + "' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Start();
    tw::LogCapture log;
    MPlayerT* p = MPlayerT::Instance();
    EXPECT_EQ(10, p->Gold);
    // Exactly one error has to state that the value stays and that saving is off for this run, and
    // no entry may claim that a copy was kept.
    int named = 0;
    for (const tw::LogEntry& e : log.Entries()) {
        EXPECT_EQ(std::string::npos, e.text.find("kept under")) << e.text;
        if (e.level == tw::LogLevel::Error &&
            e.text.starts_with("MPlayerT_Prefs: the saved text cannot be read (") &&
            e.text.ends_with(") nor kept aside; it stays as it is and this module saves "
                             "nothing this run"))
            ++named;
    }
    EXPECT_EQ(1, named);
    p->Gold = 1;
    // A mark followed by a due pass and then by the quit flush tries both ways to a write, and
    // neither may replace the stored value.
    p->SetDirty();
    Frame(1.0);
    Module::FlushOnQuit();
    EXPECT_EQ(stored, raw.Get(kKey));
    EXPECT_FALSE(raw.Get("MPlayerT_Prefs_Unreadable"));
}

}  // namespace
}  // namespace Skerrow
