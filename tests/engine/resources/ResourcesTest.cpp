/*
 * Checks how assets are loaded, shared, copied and released through the static Resources
 * interface. Each test writes small JSON or text resources with the fixture's TempResources, then
 * asks for them by the same path without its extension. SetUp registers the asset classes first,
 * because the "$type" in a resource names the class to create and the field names lead to its
 * members.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include "../../framework/core/TempResources.h"
#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/ResourcesRegistration.h"

namespace tw::testing {
namespace {

struct Tuning : DataAsset {
    int Speed = 1;
    std::vector<std::string> Names;
};
struct OtherTuning : DataAsset {};
struct Linked : DataAsset {
    Ref<Tuning> Target;
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterResourceTypes();
        Class<Tuning>("Test.Tuning")
            .Base<DataAsset>()
            .Field("Speed", &Tuning::Speed)
            .Field("Names", &Tuning::Names);
        Class<OtherTuning>("Test.OtherTuning").Base<DataAsset>();
        Class<Linked>("Test.Linked").Base<DataAsset>().Field("Target", &Linked::Target);
    }
    TempResources res;
};

TEST_F(ResourcesTest, DataAssetLoadedOnceByPathWithoutExtension) {
    res.Write("Sub/Tuning.json", R"({"$type":"Test.Tuning","Speed":4,"Names":["甲","乙"]})");
    Tuning* t = Resources::Load<Tuning>("Sub/Tuning");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(4, t->Speed);
    EXPECT_EQ("乙", t->Names[1]);
    EXPECT_EQ("Tuning", t->GetName());
    // A second load of the same path gives the same object, so a pointer comparison is enough to
    // show that nothing was read into a new asset.
    EXPECT_EQ(t, Resources::Load<Tuning>("Sub/Tuning"));
    // Another class asked for: nothing, and the loaded asset stays.
    EXPECT_EQ(nullptr, Resources::Load<OtherTuning>("Sub/Tuning"));
    EXPECT_EQ(nullptr, Resources::Load<Tuning>("Sub/Missing"));
}

TEST_F(ResourcesTest, AReferenceFieldIsReadByTheReaderOfItsKey) {
    // The reader is chosen by the member name inside the reference object and gets the text beside
    // it. For {"$tuning":"Tuning"} the lambda is called with "Tuning" and loads that asset in the
    // middle of loading Known.
    Resources::SetReferenceReader("$tuning", [](const std::string& rName) {
        return Ref<Object>(Resources::Load<Tuning>(rName));
    });
    res.Write("Tuning.json", R"({"$type":"Test.Tuning","Speed":3})");
    res.Write("Known.json", R"({"$type":"Test.Linked","Target":{"$tuning":"Tuning"}})");
    res.Write("Missing.json", R"({"$type":"Test.Linked","Target":{"$tuning":"Nobody"}})");
    res.Write("OtherKey.json", R"({"$type":"Test.Linked","Target":{"$nobody":"Tuning"}})");
    Linked* known = Resources::Load<Linked>("Known");
    ASSERT_NE(nullptr, known);
    EXPECT_EQ(Resources::Load<Tuning>("Tuning"), known->Target.Get());
    // Missing has a key with a reader but names an asset that doesn't exist, while OtherKey names
    // a real asset under a key without a reader. In both cases only the reference stays empty; the
    // asset that holds it still loads.
    for (const char* path : {"Missing", "OtherKey"}) {
        Linked* linked = Resources::Load<Linked>(path);
        ASSERT_NE(nullptr, linked) << path;
        EXPECT_EQ(nullptr, linked->Target.Get()) << path;
    }
}

TEST_F(ResourcesTest, UnreadableOrUnsafePathsGiveNothingWithAnError) {
    LogCapture log;
    // The three resources fail at different stages: a text where an integer belongs, JSON that
    // breaks off, and a class that was never registered.
    res.Write("Bad.json", R"({"$type":"Test.Tuning","Speed":"fast"})");
    res.Write("Broken.json", R"({"$type":)");
    res.Write("Stranger.json", R"({"$type":"Test.Nobody"})");
    EXPECT_EQ(nullptr, Resources::Load<Tuning>("Bad"));
    EXPECT_EQ(nullptr, Resources::Load<Tuning>("Broken"));
    EXPECT_EQ(nullptr, Resources::Load<Tuning>("Stranger"));
    EXPECT_EQ(nullptr, Resources::Load<Tuning>("../etc/passwd"));
    EXPECT_EQ(nullptr, Resources::LoadText("/etc/passwd"));
    // One error for each refused load: three unreadable resources, one path that climbs out with
    // "..", and one absolute path.
    EXPECT_EQ(5, log.Count(LogLevel::Error));
}

TEST_F(ResourcesTest, CopiesAreIndependentAndPinned) {
    res.Write("Tuning.json", R"({"$type":"Test.Tuning","Speed":2})");
    Tuning* asset = Resources::Load<Tuning>("Tuning");
    auto* copy = dynamic_cast<Tuning*>(Resources::Instantiate(*asset));
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(asset, copy);
    copy->Speed = 9;
    EXPECT_EQ(2, asset->Speed);
    // The test never calls Pin on the copy, so Instantiate must have pinned it.
    EXPECT_TRUE(copy->IsPinned());
}

TEST_F(ResourcesTest, UnusedAssetsAreReleasedUnlessPinnedOrHeld) {
    res.Write("A.json", R"({"$type":"Test.Tuning"})");
    res.Write("B.json", R"({"$type":"Test.Tuning"})");
    res.Write("C.json", R"({"$type":"Test.Tuning"})");
    // Only A is left without a holder: B is kept by the Ref and C by its pin, so the count of
    // released assets is 1.
    Resources::Load<Tuning>("A");
    Ref<Tuning> held(Resources::Load<Tuning>("B"));
    Resources::Load<Tuning>("C")->Pin();
    EXPECT_EQ(1, Resources::UnloadUnusedAssets());
    EXPECT_TRUE(held);
    // Destroy overrides the hold. The Ref isn't reset here, yet it tests as empty once its object
    // is destroyed, and a later load of B succeeds again.
    Resources::Destroy(held.Get());
    EXPECT_FALSE(held);
    EXPECT_NE(nullptr, Resources::Load<Tuning>("B"));
}

TEST_F(ResourcesTest, TextAndAsynchronousLoads) {
    res.Write("TextContent/Notice.txt", "公告");
    ASSERT_NE(nullptr, Resources::LoadText("TextContent/Notice"));
    EXPECT_EQ("公告", Resources::LoadText("TextContent/Notice")->Text());
    res.Write("Tuning.json", R"({"$type":"Test.Tuning","Speed":3})");
    auto request = Resources::LoadAsync("Tuning", TypeOf<Tuning>());
    // The request stays open until ProcessPending runs, so a caller can't read the asset straight
    // after LoadAsync.
    EXPECT_FALSE(request->IsDone());
    Resources::ProcessPending();
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(nullptr, request->Asset());
    EXPECT_EQ(3, static_cast<Tuning*>(request->Asset())->Speed);
}

}  // namespace
}  // namespace tw::testing
