/*
 * Exercises singletons that load themselves from an asset and singletons that are built by
 * reflection. Register describes the test classes to the type registry, and the fixture then drops
 * the setting instances left by earlier tests. Tests of loading write JSON into a temporary
 * resource folder and call Instance(), which finds the file through the path in the class's
 * SingletonSettingAttribute. The two modes are checked against each other: Runtime hands out the
 * stored asset itself, RuntimeInstance a separate copy of it. The static counters run on from test
 * to test, so they are compared with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TempResources.h"
#include "engine/core/Log.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/TSingleton.h"
#include "framework/core/TSingletonSetting.h"

namespace Skerrow {
namespace {

using tw::LogCapture;
using tw::LogLevel;
using tw::testing::TempResources;

// InitCount belongs to one object, while sInitCalls counts over all objects of the class and can
// show that a failed load initialised none.
struct SharedSetting : TSingletonSetting<SharedSetting> {
    int Value = 1;
    int InitCount = 0;
    SharedSetting* SeenInInit = nullptr;
    static inline int sInitCalls = 0;
    void Initialize() override {
        ++InitCount;
        ++sInitCalls;
        // Asks for the instance from inside its own initialisation. This works only if the object
        // is stored before Initialize is called; stored later, the nested call would not find it.
        SeenInInit = Instance();
    }
};
// Registered as RuntimeInstance, so what Instance() returns can be changed without touching the
// loaded asset.
struct CopiedSetting : TSingletonSetting<CopiedSetting> {
    int Value = 1;
    static inline int sInitCalls = 0;
    void Initialize() override { ++sInitCalls; }
};
struct BaseWithAttribute : SingletonSetting {};
// Registered without a SingletonSettingAttribute, so Instance() has no path to load from, even
// when a matching file exists.
struct AttributeOnBaseOnly : TSingletonSetting<AttributeOnBaseOnly> {};
// Its path holds "Resources" only as the tail of the file name MyResources.asset, which does not
// count as a Resources folder.
struct NoResourcesFolder : TSingletonSetting<NoResourcesFolder> {};
struct DeepSetting : TSingletonSetting<DeepSetting> {
    int Value = 0;
};
struct EditorOnly : TSingletonSetting<EditorOnly> {};
struct OtherSetting : TSingletonSetting<OtherSetting> {};

// The int constructor suppresses the implicit default one, so there is no constructor that
// Instance() could call without arguments.
struct Lonely : TSingleton<Lonely> {
    explicit Lonely(int) {}
};
// Asks for its own instance while it is still being constructed, when no finished object can be
// stored yet. The nested request has to end in an exception, or construction would recurse without
// end.
struct Greedy : TSingleton<Greedy> {
    Greedy() { Instance(); }
};
struct Plain : TSingleton<Plain> {
    // Numbers the objects in the order they are built, so a test can tell a new instance from an
    // old one even if both get the same address.
    int Made = ++sMade;
    static inline int sMade = 0;
    static inline std::vector<int> sDisposed;  // Made of each disposed instance
    void Dispose() override { sDisposed.push_back(Made); }
};

constexpr auto kRuntime = SingletonSettingType::Runtime;

// Called from SetUp, so the same classes are registered again for each test in the process. For
// each singleton the template base is registered before the class that names it in Base.
void Register() {
    RegisterFrameworkCoreTypes();
    RegisterSettingBase<SharedSetting>("Test.SharedSetting");
    tw::Class<SharedSetting>("Test.SharedSetting")
        .Base<TSingletonSetting<SharedSetting>>()
        .Attr<SingletonSettingAttribute>(kRuntime, "Assets/Test/Resources/SharedSetting.asset")
        .Field("Value", &SharedSetting::Value);
    RegisterSettingBase<CopiedSetting>("Test.CopiedSetting");
    // RuntimeInstance is the one difference in kind from SharedSetting above; the path and field
    // are described the same way.
    tw::Class<CopiedSetting>("Test.CopiedSetting")
        .Base<TSingletonSetting<CopiedSetting>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::RuntimeInstance,
                                         "Assets/Test/Resources/CopiedSetting.asset")
        .Field("Value", &CopiedSetting::Value);
    tw::Class<BaseWithAttribute>("Test.BaseWithAttribute")
        .Base<SingletonSetting>()
        .Attr<SingletonSettingAttribute>(kRuntime, "Assets/Resources/AttributeOnBaseOnly.asset");
    RegisterSettingBase<AttributeOnBaseOnly>("Test.AttributeOnBaseOnly");
    tw::Class<AttributeOnBaseOnly>("Test.AttributeOnBaseOnly")
        .Base<TSingletonSetting<AttributeOnBaseOnly>>();
    RegisterSettingBase<NoResourcesFolder>("Test.NoResourcesFolder");
    tw::Class<NoResourcesFolder>("Test.NoResourcesFolder")
        .Base<TSingletonSetting<NoResourcesFolder>>()
        .Attr<SingletonSettingAttribute>(kRuntime, "Assets/Test/MyResources.asset");
    RegisterSettingBase<DeepSetting>("Test.DeepSetting");
    // The path has two Resources folders. Loading starts after the last one, so the resource name
    // is "Sub/Deep" and not "Old/Resources/Sub/Deep".
    tw::Class<DeepSetting>("Test.DeepSetting")
        .Base<TSingletonSetting<DeepSetting>>()
        .Attr<SingletonSettingAttribute>(kRuntime, "Assets/Resources/Old/Resources/Sub/Deep.asset")
        .Field("Value", &DeepSetting::Value);
    RegisterSettingBase<EditorOnly>("Test.EditorOnly");
    tw::Class<EditorOnly>("Test.EditorOnly")
        .Base<TSingletonSetting<EditorOnly>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::Editor,
                                         "Assets/Resources/EditorOnly.asset");
    RegisterSettingBase<OtherSetting>("Test.OtherSetting");
    tw::Class<OtherSetting>("Test.OtherSetting")
        .Base<TSingletonSetting<OtherSetting>>()
        .Attr<SingletonSettingAttribute>(kRuntime, "Assets/Resources/OtherSetting.asset");
    RegisterSingletonBase<Lonely>("Test.Lonely");
    // Only the int constructor is described, matching the class; the error test depends on there
    // being no Ctor<>() here.
    tw::Class<Lonely>("Test.Lonely").Base<TSingleton<Lonely>>().Ctor<int>();
    RegisterSingletonBase<Greedy>("Test.Greedy");
    tw::Class<Greedy>("Test.Greedy").Base<TSingleton<Greedy>>().Ctor<>();
    RegisterSingletonBase<Plain>("Test.Plain");
    tw::Class<Plain>("Test.Plain").Base<TSingleton<Plain>>().Ctor<>();
}

class SingletonSettingTest : public ::testing::Test {
  protected:
    // Instances are static and outlive the fixture, so a test would otherwise start with the
    // setting loaded by the one before. Plain is not reset here; its own test does that.
    void SetUp() override {
        Register();
        SharedSetting::DestroyInstance();
        CopiedSetting::DestroyInstance();
        DeepSetting::DestroyInstance();
        OtherSetting::DestroyInstance();
    }
    // Built with the fixture, before SetUp runs, so the store is already empty and pointed at a
    // new folder when the instances are dropped.
    TempResources res;
};

TEST_F(SingletonSettingTest, SharedAssetIsLoadedOnceAndInitialisedOnce) {
    // The attribute path Assets/Test/Resources/SharedSetting.asset becomes the resource name
    // "SharedSetting", which is served by this file.
    res.Write("SharedSetting.json", R"({"$type":"Test.SharedSetting","Value":5})");
    SharedSetting* s = SharedSetting::Instance();
    ASSERT_NE(nullptr, s);
    // 5 comes from the file; the default in the class is 1, so a default-built object would be
    // noticed.
    EXPECT_EQ(5, s->Value);
    EXPECT_EQ(1, s->InitCount);
    // Initialize already saw the object being set up.
    EXPECT_EQ(s, s->SeenInInit);
    EXPECT_EQ(s, SharedSetting::Instance());
    EXPECT_EQ(1, s->InitCount);
    // The shared asset itself: run-time changes are what the resource store holds.
    s->Value = 8;
    // Load returns the object changed through s, which shows that the store keeps one object per
    // loaded asset and that Instance() did not copy it.
    EXPECT_EQ(8, tw::Resources::Load<SharedSetting>("SharedSetting")->Value);
}

TEST_F(SingletonSettingTest, InstanceCopyIsStableAndNeverChangesTheAsset) {
    res.Write("CopiedSetting.json", R"({"$type":"Test.CopiedSetting","Value":3})");
    CopiedSetting* a = CopiedSetting::Instance();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, CopiedSetting::Instance());
    // Changes the copy only: the asset loaded below must still hold the 3 from the file.
    a->Value = 99;
    CopiedSetting* asset = tw::Resources::Load<CopiedSetting>("CopiedSetting");
    ASSERT_NE(nullptr, asset);
    EXPECT_NE(asset, a);
    EXPECT_EQ(3, asset->Value);
    // Dropping the copy also drops the 99. The next access copies the asset again and starts from
    // 3.
    CopiedSetting::DestroyInstance();
    CopiedSetting* b = CopiedSetting::Instance();
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(3, b->Value);
}

TEST_F(SingletonSettingTest, MissingInstanceAssetRaisesAndIsTriedAgain) {
    // A missing asset raises an exception in RuntimeInstance mode, whereas a Runtime setting gives
    // null.
    EXPECT_THROW(CopiedSetting::Instance(), DebuggerException);
    // The failed access must leave the instance empty; a half-made one would be returned by the
    // next call instead of a new attempt.
    EXPECT_FALSE(CopiedSetting::GInstance);
    res.Write("CopiedSetting.json", R"({"$type":"Test.CopiedSetting","Value":4})");
    ASSERT_NE(nullptr, CopiedSetting::Instance());
    EXPECT_EQ(4, CopiedSetting::Instance()->Value);
}

TEST_F(SingletonSettingTest, FailuresGiveNothingWithTheirMessagesEveryTime) {
    LogCapture log;
    // These files exist so that the failures below come from the registration or the class, not
    // from a missing file. OtherSetting.json deliberately names another class.
    res.Write("AttributeOnBaseOnly.json", R"({"$type":"Test.AttributeOnBaseOnly"})");
    res.Write("EditorOnly.json", R"({"$type":"Test.EditorOnly"})");
    res.Write("OtherSetting.json", R"({"$type":"Test.SharedSetting"})");
    EXPECT_EQ(nullptr, AttributeOnBaseOnly::Instance());
    EXPECT_EQ(nullptr, AttributeOnBaseOnly::Instance());
    // Two calls give two errors, so a failure is not remembered and each access reports it again.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Test.AttributeOnBaseOnly need add SingletonSettingAttribute attribute."));
    // Emptied between cases so that a message from the previous one cannot satisfy or spoil the
    // next check.
    log.Clear();
    EXPECT_EQ(nullptr, NoResourcesFolder::Instance());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Test.NoResourcesFolder SingletonSettingAttribute.AssetPath need in `Resources` folder!"));
    log.Clear();
    // Editor mode, no asset, and an asset of another class: nothing, silently.
    EXPECT_EQ(nullptr, EditorOnly::Instance());
    EXPECT_EQ(nullptr, SharedSetting::Instance());
    EXPECT_EQ(nullptr, OtherSetting::Instance());
    EXPECT_EQ(0, log.Count(LogLevel::Error));
}

TEST_F(SingletonSettingTest, TheLastResourcesFolderOfThePathCounts) {
    res.Write("Sub/Deep.json", R"({"$type":"Test.DeepSetting","Value":12})");
    ASSERT_NE(nullptr, DeepSetting::Instance());
    EXPECT_EQ(12, DeepSetting::Instance()->Value);
    struct Case {
        const char* path;
        const char* expected;
    };
    // Covers backslashes, which come out as forward slashes, a second Resources folder, and names
    // that merely contain the word. In the last row the file name begins with Resources, but only
    // the folder before it is cut off.
    const Case cases[] = {
        {"Assets/Game/Tidewend/Resources/GameEvent.asset", "GameEvent"},
        {"Assets/Resources/A/Resources/B/C.asset", "B/C"},
        {"Assets\\Resources\\Tables\\Items.asset", "Tables/Items"},
        {"Assets/Resources", ""},
        {"Assets/Resources/", ""},
        {"Assets/MyResources/X.asset", ""},
        {"Assets/Resources/ResourcesFile.asset", "ResourcesFile"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SingletonSetting::ResourcePathOf(c.path)) << c.path;
}

TEST_F(SingletonSettingTest, AFailedLoadLeavesInitializeUncalledAndTheNextAccessTriesAgain) {
    // Other tests in the same process may already have raised these counters, so only the
    // difference from here on means anything.
    const int shared = SharedSetting::sInitCalls;
    const int copied = CopiedSetting::sInitCalls;
    EXPECT_EQ(nullptr, SharedSetting::Instance());  // no asset
    EXPECT_THROW(CopiedSetting::Instance(), DebuggerException);
    res.Write("SharedSetting.json", R"({"$type":"Test.CopiedSetting","Value":2})");
    EXPECT_EQ(nullptr, SharedSetting::Instance());  // an asset of another class
    EXPECT_EQ(shared, SharedSetting::sInitCalls);
    EXPECT_EQ(copied, CopiedSetting::sInitCalls);

    // A loaded asset stays in the store, so without this the object of the wrong class could still
    // be found under the name after its file is replaced.
    tw::Resources::Clear();
    res.Write("SharedSetting.json", R"({"$type":"Test.SharedSetting","Value":6})");
    res.Write("CopiedSetting.json", R"({"$type":"Test.CopiedSetting","Value":7})");
    ASSERT_NE(nullptr, SharedSetting::Instance());
    ASSERT_NE(nullptr, CopiedSetting::Instance());
    EXPECT_EQ(6, SharedSetting::Instance()->Value);
    // Instance() has been called twice since the good file was written, yet Initialize ran once.
    // The failed attempts before added nothing.
    EXPECT_EQ(shared + 1, SharedSetting::sInitCalls);
    EXPECT_EQ(copied + 1, CopiedSetting::sInitCalls);
}

TEST_F(SingletonSettingTest, PlainSingletonIsBuiltOnceByReflectionAndDisposedOnDestroy) {
    // Destroying comes before clearing the list, because disposing of a leftover instance would
    // add its number to it.
    Plain::DestroyInstance();
    Plain::sDisposed.clear();
    Plain* p = Plain::Instance();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, Plain::Instance());
    // Taken from the object rather than assumed to be 1, since sMade is never reset.
    const int made = p->Made;
    EXPECT_TRUE(Plain::sDisposed.empty());
    Plain::DestroyInstance();
    EXPECT_EQ(std::vector<int>{made}, Plain::sDisposed);
    EXPECT_FALSE(Plain::GInstance);
    Plain::DestroyInstance();  // nothing left to dispose
    EXPECT_EQ(std::vector<int>{made}, Plain::sDisposed);
    ASSERT_NE(nullptr, Plain::Instance());
    // The number has gone up by exactly one: if the first object was 1, this is 2, so neither the
    // repeated accesses nor the second destroy built another.
    EXPECT_EQ(made + 1, Plain::Instance()->Made);
    EXPECT_EQ(std::vector<int>{made}, Plain::sDisposed);
}

TEST_F(SingletonSettingTest, PlainSingletonErrors) {
    try {
        Lonely::Instance();
        // Reached only if no exception was raised; it ends the test there.
        FAIL();
    } catch (const DebuggerException& e) {
        EXPECT_STREQ("Invalid Constructor", e.what());
    }
    EXPECT_THROW(Greedy::Instance(), DebuggerException);
    // The failed construction must not leave an instance behind.
    EXPECT_FALSE(Greedy::GInstance);
}

}  // namespace
}  // namespace Skerrow
