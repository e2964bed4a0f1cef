/*
 * Builds trees of game objects from JSON and checks what survives the way from data to template to
 * live copy. The fixture registers the classes, installs the field copy hooks and writes a Crate
 * prefab; tests then load a template, instantiate it and inspect the Latch components in the
 * result. Latch records when it wakes and what it can see at that moment, which shows whether
 * references were in place first. Installed hooks and loaded templates outlive a single test, so
 * TearDown clears the templates and puts the earlier hooks back.
 */
#include "engine/resources/SceneData.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../framework/core/TempResources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"

namespace tw::testing {
namespace {

struct Look : DataAsset {
    int Shade = 0;
};

// An asset that is made by code, not read from a file.
struct Mark : Object {};

// Carries one field for each kind of reference under test: an object in the tree, a component in
// the tree, an asset read from a file and an asset handed out by a provider. Awakes and SawPartner
// aren't registered as fields, so they hold only what Awake itself recorded on that instance.
struct Latch : Behaviour {
    Ref<Mark> Badge;
    int Strength = 0;
    Ref<GameObject> Lid;
    Ref<Latch> Partner;
    Ref<Look> Style;
    int Awakes = 0;
    bool SawPartner = false;
    void Awake() override {
        ++Awakes;
        // Partner is sampled during Awake, since looking at it afterwards couldn't tell whether it
        // was set before or after waking.
        SawPartner = static_cast<bool>(Partner);
    }
};

class SceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterResourceTypes();
        Class<Look>("Test.Look").Base<DataAsset>().Field("Shade", &Look::Shade);
        Class<Latch>("Test.Latch")
            .Base<Behaviour>()
            .Field("Strength", &Latch::Strength)
            .Field("Lid", &Latch::Lid)
            .Field("Partner", &Latch::Partner)
            .Field("Style", &Latch::Style)
            .Field("Badge", &Latch::Badge);
        Class<Mark>("Test.Mark").Base<Object>();
        // The installed hooks must be read before they are replaced, or TearDown would have
        // nothing to restore.
        previous = InstalledComponentCopyHooks();
        InstallFieldCopyHooks();
        res.Write("Looks/Red.json", R"({"$type":"Test.Look","Shade":3})");
        // The root's Latch points to the child Lid twice, once as an object and once as its Latch
        // component, and Lid's Latch points back to the root's. The loop can only be resolved when
        // both components exist. Test.Missing is never registered, so it exercises the path for
        // unknown classes.
        res.Write("Prefabs/Crate.json", R"({
            "name": "Crate", "layer": 6, "tag": "Mine", "position": {"x": 1, "y": 2, "z": 3},
            "components": [{"$type": "Test.Latch", "Strength": 5, "Lid": {"$ref": "Lid"},
                            "Partner": {"$ref": "Lid", "component": "Test.Latch"},
                            "Style": {"$asset": "Looks/Red"}},
                           {"$type": "Test.Missing"}],
            "children": [{"name": "Lid", "components": [{"$type": "Test.Latch",
                          "Partner": {"$ref": "", "component": "Test.Latch"}}]}]})");
    }
    void TearDown() override {
        SceneData::Clear();
        InstallComponentCopyHooks(previous);
    }
    TempResources res;
    ComponentCopyHooks previous;
};

TEST_F(SceneDataTest, TemplateFromDataIsCopiedWithItsInnerReferences) {
    LogCapture log;
    GameObject* tmpl = SceneData::LoadTemplate("Prefabs/Crate");
    ASSERT_NE(nullptr, tmpl);
    EXPECT_TRUE(tmpl->IsTemplate());
    // Loading the same path again returns the same template instead of building a second tree.
    EXPECT_EQ(tmpl, SceneData::LoadTemplate("Prefabs/Crate"));
    // An unknown component class is logged with the path of the prefab, but the rest of the
    // template is still built.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown class \"Test.Missing\" (Prefabs/Crate)"));
    auto* latch = tmpl->GetComponent<Latch>();
    ASSERT_NE(nullptr, latch);
    // Components of a template are not woken; only those of the copy below are.
    EXPECT_EQ(0, latch->Awakes);
    EXPECT_EQ(6, tmpl->GetLayer());
    EXPECT_EQ("Mine", tmpl->GetTag());

    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(nullptr, copy);
    auto* c = copy->GetComponent<Latch>();
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(5, c->Strength);
    EXPECT_EQ(1, c->Awakes);
    EXPECT_TRUE(c->SawPartner);
    ASSERT_TRUE(c->Lid);
    // The copy's Lid must hang under the copy itself. A reference left pointing into the template
    // would have the template's transform as parent.
    EXPECT_EQ(copy->GetTransform(), c->Lid->GetTransform()->GetParent());
    EXPECT_EQ(c->Lid->GetComponent<Latch>(), c->Partner.Get());
    // Following Partner twice goes from root to lid and back, so both directions of the loop were
    // mapped to the copy.
    EXPECT_EQ(c, c->Partner->Partner.Get());
    ASSERT_TRUE(c->Style);
    EXPECT_EQ(3, c->Style->Shade);
    // Assets lie outside the tree, so template and copy share the same Look.
    EXPECT_EQ(latch->Style.Get(), c->Style.Get());
    EXPECT_EQ((Vector3{1, 2, 3}), copy->GetTransform()->GetLocalPosition());
    Object::DestroyImmediate(copy);
}

TEST_F(SceneDataTest, LiveTreeWakesOnceWhenWhole) {
    JsonValue tree;
    ASSERT_TRUE(JsonValue::Parse(R"({"name":"Live","components":[{"$type":"Test.Latch",
        "Partner":{"$ref":"","component":"Test.Latch"}}]})",
                                 tree, nullptr));
    GameObject* live = SceneData::Build(tree, nullptr, false, "test");
    ASSERT_NE(nullptr, live);
    auto* l = live->GetComponent<Latch>();
    // The tree is built live, without a template or Instantiate, and Partner refers to a component
    // of this same tree. One wake with SawPartner set means waking waited until the references
    // were resolved.
    EXPECT_EQ(1, l->Awakes);
    EXPECT_TRUE(l->SawPartner);
    EXPECT_TRUE(live->ActiveInHierarchy());
    Object::DestroyImmediate(live);
}

TEST_F(SceneDataTest, MissingOrBrokenTemplateGivesNothing) {
    LogCapture log;
    res.Write("Prefabs/Broken.json", "{\"name\":");
    EXPECT_EQ(nullptr, SceneData::LoadTemplate("Prefabs/Nope"));
    EXPECT_EQ(nullptr, SceneData::LoadTemplate("Prefabs/Broken"));
    // One error for the path that doesn't exist and one for the text that breaks off.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
}

TEST_F(SceneDataTest, InactiveChildrenStayInactiveAndAssetsMayNameTheirClass) {
    LogCapture log;
    auto blue = std::make_unique<Mark>();
    // The provider answers for the class Mark and keeps a raw pointer, while the test owns the
    // object. It is therefore removed at the end, before blue goes out of scope.
    Resources::SetProvider(TypeOf<Mark>(), [mark = blue.get()](std::string_view path) -> Object* {
        return path == "Marks/Blue" ? mark : nullptr;
    });
    // The "type" beside "$asset" names the class to ask for. Shown names a registered class and
    // reaches the provider; Hidden names an unknown one, so its Badge stays empty and an error is
    // logged.
    res.Write("Prefabs/Panel.json", R"({"name": "Panel", "children": [
        {"name": "Shown", "components": [{"$type": "Test.Latch",
            "Badge": {"$asset": "Marks/Blue", "type": "Test.Mark"}}]},
        {"name": "Hidden", "active": false, "components": [{"$type": "Test.Latch",
            "Badge": {"$asset": "Marks/Blue", "type": "Test.Nope"}}]}]})");
    GameObject* tmpl = SceneData::LoadTemplate("Prefabs/Panel");
    ASSERT_NE(nullptr, tmpl);
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(nullptr, copy);
    Transform* shown = copy->GetTransform()->Find("Shown");
    Transform* hidden = copy->GetTransform()->Find("Hidden");
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
    // Instantiating wakes only what is active, and Hidden keeps the inactive state given in the
    // data.
    EXPECT_EQ(0, hidden->GetGameObject()->GetComponent<Latch>()->Awakes) << "never woken";
    EXPECT_EQ(blue.get(), shown->GetGameObject()->GetComponent<Latch>()->Badge.Get());
    EXPECT_FALSE(hidden->GetGameObject()->GetComponent<Latch>()->Badge);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "An asset reference names an unknown class \"Test.Nope\""));
    Object::DestroyImmediate(copy);
    Resources::SetProvider(TypeOf<Mark>(), nullptr);
}

}  // namespace
}  // namespace tw::testing
