/*
 * Checks the front door for loading, which asks the attached bundles when they know a path and
 * falls back to the resource folder otherwise, and the reference types that load through it. The
 * fixture puts the same path in both places with different text, so the text that comes back tells
 * which source answered. References are followed through path changes, failed loads, wrong classes
 * and their own destruction.
 */
#include "framework/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include "../core/TempResources.h"
#include "AssetsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "framework/assets/RGameObject.h"
#include "framework/assets/RMaterial.h"
#include "framework/assets/RTextAsset.h"

namespace Skerrow::testing {
namespace {

// The resource folder holds "Notes/Hello" (a text) and "Crate" (a template); the bundle
// "shelf" holds the load name "Notes/Hello" too, with other text.
class AssetLoaderTest : public AssetsTest {
  protected:
    // The base fixture has to be set up first; the files for the resource folder are added on top
    // of it.
    void SetUp() override {
        AssetsTest::SetUp();
        res.Write("Notes/Hello.txt", "from the folder");
        res.Write("Notes/Other.txt", "other text");
        res.Write("Crate.json", R"({"name":"Crate"})");
    }
    // Attaching is left to the tests, so they can load the same path before and after. It goes to
    // the shared Instance(), since AssetLoader is used through static calls that take no loader.
    void AttachShelf() {
        AssetBundleCatalogBuilder catalog;
        tw::AssetBundleBuilder shelf("shelf");
        shelf.Add("assets/hello.txt", Kind::Text, "from the bundle");
        catalog.Add("shelf", shelf, std::nullopt, {{"Notes/Hello", "assets/hello.txt"}});
        Write(catalog);
        AssetBundleLoader::Instance()->AttachAssetBundleInfoByFilePath(root);
    }
    tw::testing::TempResources res;
};

TEST_F(AssetLoaderTest, EachCallGoesToTheBundlesOnlyWhenTheyKnowThePath) {
    const tw::TypeInfo* text = tw::TypeOf<tw::TextAsset>();
    EXPECT_EQ("from the folder", TextOf(AssetLoader::LoadAsset("Notes/Hello", text)));
    AttachShelf();
    // The choice is made again on every call: the path that the folder answered a moment ago now
    // comes from the bundle.
    EXPECT_EQ("from the bundle", TextOf(AssetLoader::LoadAsset("Notes/Hello", text)));
    EXPECT_EQ("other text", TextOf(AssetLoader::LoadAsset("Notes/Other", text)));
    auto fromBundle = AssetLoader::LoadAssetAsync<tw::TextAsset>("Notes/Hello");
    auto fromFolder = AssetLoader::LoadAssetAsync("Notes/Other", text);
    auto missing = AssetLoader::LoadAssetAsync<tw::TextAsset>("Notes/Nothing");
    ASSERT_TRUE(StepUntil(
        [&] { return fromBundle->IsDone() && fromFolder->IsDone() && missing->IsDone(); }));
    EXPECT_EQ("from the bundle", TextOf(fromBundle->Asset()));
    EXPECT_EQ("other text", TextOf(fromFolder->Asset()));
    // The folder's answer is a one-element array, empty or not.
    ASSERT_TRUE(missing->Assets);
    EXPECT_EQ(1u, missing->Assets->size());
    EXPECT_EQ(nullptr, missing->Asset());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetLoaderTest, TemplatesAndScenesLoadFromTheFolderToo) {
    tw::Object* crate = AssetLoader::LoadAsset("Crate", tw::TypeOf<tw::GameObject>());
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ("Crate", crate->GetName());
    // The registration is static and would outlast this test, so it is removed again at the end.
    tw::SceneManager::RegisterScene("Yard", [](tw::Scene& s) { s.CreateGameObject("Gate"); });
    auto scene = AssetLoader::LoadSceneAsync("Yard", tw::LoadSceneMode::Single, true);
    EXPECT_FALSE(scene->IsAsset);
    ASSERT_TRUE(StepUntil([&] { return scene->IsDone(); }));
    EXPECT_EQ("Yard", tw::SceneManager::GetActiveScene()->GetName());
    ASSERT_TRUE(scene->Assets);
    // A finished scene leaves an empty array, whereas a missing asset from the folder leaves an
    // array with one null element.
    EXPECT_TRUE(scene->Assets->empty());
    tw::SceneManager::UnregisterScene("Yard");
}

// The remembered id changes only when a load succeeds, be it immediate or asynchronous. Hello sets
// it, the two failed loads of Gone leave it alone, and Other replaces it once its request is done.
TEST_F(AssetLoaderTest, AReferenceLoadsByPathAndRemembersWhatItLoaded) {
    RTextAsset note;
    note.AssetPath = "Notes/Hello";
    EXPECT_EQ("Engine.TextAsset, Tidewend", note.AssetTypeFullName);
    tw::TextAsset* loaded = note.Asset();
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(loaded->GetInstanceID(), note.GetLoadedAssetInstanceID());
    // A missing asset gives nothing and keeps the last id.
    note.AssetPath = "Notes/Gone";
    EXPECT_EQ(nullptr, note.Asset());
    EXPECT_EQ(loaded->GetInstanceID(), note.GetLoadedAssetInstanceID());
    auto request = note.LoadAsync();
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(nullptr, request->Asset());
    EXPECT_EQ(loaded->GetInstanceID(), note.GetLoadedAssetInstanceID());
    note.AssetPath = "Notes/Other";
    request = note.LoadAsync();
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    ASSERT_NE(nullptr, request->Asset());
    EXPECT_EQ(request->Asset()->GetInstanceID(), note.GetLoadedAssetInstanceID());
}

// The class name decides what is loaded, and the reference's own type is checked afterwards. The
// text is therefore found and its id remembered, but Asset() gives null because a text is not a
// material.
TEST_F(AssetLoaderTest, WhatWasLoadedCountsEvenWhenItIsNotOfTheReferencesClass) {
    RMaterial paint;
    paint.AssetPath = "Notes/Hello";
    paint.AssetTypeFullName = "Engine.TextAsset";
    EXPECT_EQ(nullptr, paint.Asset());
    // Loading the path again is expected to yield the same object, so its id can stand for what
    // the reference loaded.
    tw::Object* text = tw::Resources::Load("Notes/Hello", tw::TypeOf<tw::TextAsset>());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(text->GetInstanceID(), paint.GetLoadedAssetInstanceID());
}

TEST_F(AssetLoaderTest, AnUnknownClassNameIsResolvedAgainOnEveryUse) {
    RGameObject crate;
    crate.AssetPath = "Crate";
    crate.AssetTypeFullName = "Engine.Nobody, Tidewend";
    EXPECT_EQ(nullptr, crate.AssetType());
    EXPECT_EQ(nullptr, crate.Asset());
    // One error for each of the two uses above: a failed lookup is not remembered, which is why
    // correcting the name works afterwards.
    EXPECT_EQ(2u, Errors().size());
    EXPECT_EQ("AssetRef Crate: the class \"Engine.Nobody, Tidewend\" is not known", Errors()[0]);
    crate.AssetTypeFullName = "Engine.GameObject";
    EXPECT_EQ(tw::TypeOf<tw::GameObject>(), crate.AssetType());
    EXPECT_NE(nullptr, crate.Asset());
    // Once resolved the class is kept.
    crate.AssetTypeFullName = "Engine.Nobody";
    EXPECT_EQ(tw::TypeOf<tw::GameObject>(), crate.AssetType());
}

// The inner block destroys the reference before any frame has run, so completing the request must
// not depend on the reference still being there.
TEST_F(AssetLoaderTest, ARequestOutlivingItsReferenceCompletesQuietly) {
    std::shared_ptr<TAssetLoaderRequest<tw::TextAsset>> request;
    {
        RTextAsset note;
        note.AssetPath = "Notes/Hello";
        request = note.LoadAsync();
    }
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_NE(nullptr, request->Asset());
}

}  // namespace
}  // namespace Skerrow::testing
