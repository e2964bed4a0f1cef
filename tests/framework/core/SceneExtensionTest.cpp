/*
 * Checks the helpers that walk and change a tree of scene objects, the components that relay
 * physics notifications and draw gizmos, and the attributes that describe fields to an inspector.
 * The scene tests share a fixture with a small named tree, so a path, a component search or a
 * layer change can be compared with known objects. Expected failures are checked through the
 * captured log, by level and full text. The attribute test needs no scene and registers the types
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/DropdownAttribute.h"
#include "framework/core/FilePathAttribute.h"
#include "framework/core/FolderAttribute.h"
#include "framework/core/GameObjectExtension.h"
#include "framework/core/GizmosComponent.h"
#include "framework/core/InspectorExtensionAttribute.h"
#include "framework/core/MinMaxAttribute.h"
#include "framework/core/SerializeReferenceUIRestrictionIncludeTypes.h"
#include "framework/core/TransformExtension.h"
#include "framework/core/Trigger3D.h"

namespace Skerrow {
namespace {

using tw::GameObject;
using tw::LogLevel;
using tw::Transform;

// Has no behaviour. The parent search looks for its type alone.
class Marker : public tw::Behaviour {};

// Supplies distinct sizes through the interface, so the gizmos test can tell where a value came
// from.
class Sizer : public tw::Behaviour, public IGizmosValue {
  public:
    float GetFValue() const override { return 4.0f; }
    tw::Vector3 GetVecValue() const override { return tw::Vector3(1, 2, 3); }
};

class SceneExtensionTest : public testing::SceneTest {
  protected:
    void SetUp() override {
        // The base fixture has to be set up before any object is created.
        SceneTest::SetUp();
        // Ship / Deck / Mast / Flag, and Ship / Hold
        ship = GameObject::Create("Ship");
        deck = GameObject::Create("Deck", ship->GetTransform());
        mast = GameObject::Create("Mast", deck->GetTransform());
        flag = GameObject::Create("Flag", mast->GetTransform());
        hold = GameObject::Create("Hold", ship->GetTransform());
    }
    // Plain pointers into the scene. The fixture never deletes them.
    GameObject* ship = nullptr;
    GameObject* deck = nullptr;
    GameObject* mast = nullptr;
    GameObject* flag = nullptr;
    GameObject* hold = nullptr;
};

TEST_F(SceneExtensionTest, GetPathJoinsWithDotsBelowTheEndParent) {
    const Transform* f = flag->GetTransform();
    EXPECT_EQ(TransformExtension::GetPath(f), "Ship.Deck.Mast.Flag");
    // The walk climbs from the object and stops at the end parent, which is left out of the path.
    // Starting at the end parent itself therefore gives an empty path.
    EXPECT_EQ(TransformExtension::GetPath(f, ship->GetTransform()), "Deck.Mast.Flag");
    EXPECT_EQ(TransformExtension::GetPath(f, mast->GetTransform()), "Flag");
    EXPECT_EQ(TransformExtension::GetPath(f, f), "");
    // Hold is no ancestor of Flag, so the walk never meets it and runs up to the root.
    EXPECT_EQ(TransformExtension::GetPath(f, hold->GetTransform()), "Ship.Deck.Mast.Flag");
    EXPECT_EQ(TransformExtension::GetPath(nullptr), "");
}

TEST_F(SceneExtensionTest, FindChildFromPathSplitsAtSlashes) {
    const Transform* root = ship->GetTransform();
    struct Case {
        const char* path;
        const GameObject* expected;
    };
    // Each segment must name a direct child of the one before, so "Mast" is not found from Ship. A
    // dot is no separator here, which means a path from GetPath cannot be passed in unchanged. An
    // empty segment matches nothing.
    const Case cases[] = {
        {"Deck/Mast/Flag", flag}, {"Deck", deck},         {"Hold", hold}, {"Mast", nullptr},
        {"Deck/Flag", nullptr},   {"Deck.Mast", nullptr}, {"", nullptr},  {"Deck//Mast", nullptr},
    };
    for (const Case& c : cases) {
        Transform* found = TransformExtension::FindChildFromPath(root, c.path);
        EXPECT_EQ(found ? found->GetGameObject() : nullptr, c.expected) << c.path;
    }
    EXPECT_EQ(TransformExtension::FindChildFromPath(nullptr, "Deck"), nullptr);

    std::vector<std::string> segments = {"Ship", "Deck", "Mast"};
    // The index says which segment the search starts from: from 1 it looks for Deck and then Mast
    // below Ship.
    EXPECT_EQ(TransformExtension::FindChildFromPath(root, segments, 1), mast->GetTransform());
    // From 0 it looks for a child named "Ship" below Ship itself and finds none.
    EXPECT_EQ(TransformExtension::FindChildFromPath(root, segments, 0), nullptr);
    // An index equal to the size leaves nothing to look for, so the start object comes back,
    // unlike the empty string above, which gives null.
    EXPECT_EQ(TransformExtension::FindChildFromPath(root, segments, 3), root);
    EXPECT_EQ(TransformExtension::FindChildFromPath(root, segments, -1), nullptr);
    EXPECT_EQ(Logged(LogLevel::Error),
              (std::vector<std::string>{"FindChildFromPath: segment index -1 is negative"}));
}

TEST_F(SceneExtensionTest, GetParentComponentWalksUpFromTheObjectItself) {
    Marker* onShip = ship->AddComponent<Marker>();
    Marker* onMast = mast->AddComponent<Marker>();
    // Flag has no Marker, so the nearest one above wins, although Ship carries one too.
    EXPECT_EQ(TransformExtension::GetParentComponent<Marker>(flag->GetTransform()), onMast);
    EXPECT_EQ(GameObjectExtension::GetParentComponent<Marker>(mast), onMast);
    EXPECT_EQ(GameObjectExtension::GetParentComponent<Marker>(deck), onShip);
    EXPECT_EQ(GameObjectExtension::GetParentComponent<Sizer>(flag), nullptr);
    EXPECT_EQ(GameObjectExtension::GetParentComponent<Marker>(nullptr), nullptr);
    mast->SetActive(false);  // inactive objects count too
    EXPECT_EQ(GameObjectExtension::GetParentComponent<Marker>(flag), onMast);
}

TEST_F(SceneExtensionTest, SetLayerCoversTheWholeTree) {
    GameObjectExtension::SetLayer(deck, 13);
    for (GameObject* go : {deck, mast, flag})
        EXPECT_EQ(go->GetLayer(), 13) << go->GetName();
    // Neither the parent nor the sibling branch may change, so both keep the default layer.
    EXPECT_EQ(ship->GetLayer(), 0);
    EXPECT_EQ(hold->GetLayer(), 0);

    GameObjectExtension::SetLayerFromName(ship, "Floating");
    for (GameObject* go : {ship, deck, mast, flag, hold})
        EXPECT_EQ(go->GetLayer(), tw::LayerMask::NameToLayer("Floating")) << go->GetName();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneExtensionTest, BadLayersChangeNothing) {
    // A layer other than the default 0 makes "unchanged" visible in the checks below.
    GameObjectExtension::SetLayer(deck, 9);
    GameObjectExtension::SetLayerFromName(deck, "NoSuchLayer");
    // The first value past the valid range 0..31.
    GameObjectExtension::SetLayer(deck, 32);
    // Null objects are ignored silently: the expected log lists below contain just the two
    // messages about Deck.
    GameObjectExtension::SetLayer(nullptr, 1);
    GameObjectExtension::SetLayerFromName(nullptr, "Floating");
    for (GameObject* go : {deck, mast, flag})
        EXPECT_EQ(go->GetLayer(), 9) << go->GetName();
    // An unknown name is a warning, while a number out of range is an error.
    EXPECT_EQ(Logged(LogLevel::Warning),
              (std::vector<std::string>{
                  "SetLayerFromName: unknown layer \"NoSuchLayer\"; 'Deck' is unchanged"}));
    EXPECT_EQ(
        Logged(LogLevel::Error),
        (std::vector<std::string>{"SetLayer: layer 32 is outside 0..31; 'Deck' is unchanged"}));
}

TEST_F(SceneExtensionTest, Trigger3DRelaysEachNotificationToItsEvent) {
    auto* relay = ship->AddComponent<Trigger3D>();
    std::vector<std::string> seen;
    // The relay never looks inside what it passes on.
    const auto* collision = reinterpret_cast<const tw::Collision*>(&seen);
    auto* collider = reinterpret_cast<tw::Collider*>(&seen);
    auto onCollision = [&](const char* what) {
        // The inner lambda copies the label and the pointer because it outlives the call that
        // makes it. The list is captured by reference and lives until the test ends.
        return [&seen, collision, what](const tw::Collision* c) {
            seen.push_back(std::string(what) + (c == collision ? " ok" : " wrong"));
        };
    };
    auto onTrigger = [&](const char* what) {
        return [&seen, collider, what](tw::Collider* c) {
            seen.push_back(std::string(what) + (c == collider ? " ok" : " wrong"));
        };
    };
    // Nobody listens yet: nothing happens.
    relay->OnCollisionEnter(collision);
    relay->OnTriggerStay(collider);
    EXPECT_TRUE(seen.empty());

    relay->EventCollisionEnter += Delegate<void(const tw::Collision*)>(onCollision("CE"));
    relay->EventCollisionExit += Delegate<void(const tw::Collision*)>(onCollision("CX"));
    relay->EventCollisionStay += Delegate<void(const tw::Collision*)>(onCollision("CS"));
    relay->EventTriggerEnter += Delegate<void(tw::Collider*)>(onTrigger("TE"));
    relay->EventTriggerExit += Delegate<void(tw::Collider*)>(onTrigger("TX"));
    relay->EventTriggerStay += Delegate<void(tw::Collider*)>(onTrigger("TS"));
    // Exit and Stay are raised in another order than they were subscribed, and each event has its
    // own label, so a notification wired to the wrong event would show up in the list.
    relay->OnCollisionEnter(collision);
    relay->OnCollisionStay(collision);
    relay->OnCollisionExit(collision);
    relay->OnTriggerEnter(collider);
    relay->OnTriggerStay(collider);
    relay->OnTriggerExit(collider);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"CE ok", "CS ok", "CX ok", "TE ok", "TS ok", "TX ok"}));
}

TEST_F(SceneExtensionTest, GizmosTakeTheirSizesFromAValueComponentAfterAnEdit) {
    auto* gizmos = ship->AddComponent<GizmosComponent>();
    gizmos->DrawGizmos = true;
    gizmos->DrawSelectGizmos = true;
    gizmos->OnValidate();
    // With no value component on the object the size stays at one in each direction.
    EXPECT_EQ(gizmos->Gizmos.SizeValue(), tw::Vector3::One());
    ship->AddComponent<Sizer>();
    // The sizes are taken over during validation, so a component added after the first call needs
    // this second one.
    gizmos->OnValidate();
    EXPECT_EQ(gizmos->Gizmos.SizeValue(), tw::Vector3(1, 2, 3));
    // The vector value feeds the size and the single float feeds the radius.
    EXPECT_EQ(gizmos->SelectGizmos.RediusValue(), 4.0f);
    // Nothing is compared after the two draw calls. They just have to run through with both gizmos
    // switched on.
    gizmos->OnDrawGizmos();
    gizmos->OnDrawGizmosSelected();
}

TEST(InspectorAttributesTest, CarryTheirValues) {
    // This test does not use the scene fixture, and the type lookups below need the registered
    // types.
    RegisterFrameworkSceneTypes();
    // A lone string names the member that provides the choices, so the list of fixed values stays
    // empty.
    DropdownAttribute byMember("Choices");
    EXPECT_EQ(byMember.MappingValueName, "Choices");
    EXPECT_TRUE(byMember.MappingValues.empty());

    // Arguments alternate between label and value, and the pairs keep their order.
    DropdownAttribute ints("One", 1, "Two", 2, "Three", 3);
    ASSERT_EQ(ints.MappingValues.size(), 3u);
    EXPECT_EQ(ints.MappingValues[1].first, "Two");
    EXPECT_EQ(ints.MappingValues[1].second.AsInt(), 2);
    DropdownAttribute texts("A", "alpha");
    EXPECT_EQ(texts.MappingValues[0].second.AsString(), "alpha");
    DropdownAttribute floats("Half", 0.5f, "Quarter", 0.25f);
    // 0.25 is exact in both float and double, so the widened value can be compared for equality.
    EXPECT_EQ(floats.MappingValues[1].second.AsDouble(), 0.25);
    const tw::TypeInfo* markerType = tw::TypeOf<GizmosComponent>();
    DropdownAttribute classes("Gizmos", markerType);
    EXPECT_EQ(classes.MappingValues[0].second.AsType(), markerType);
    // Five pairs are the most the constructor accepts. The last assertion below tries six.
    DropdownAttribute five("a", 1, "b", 2, "c", 3, "d", 4, "e", 5);
    EXPECT_EQ(five.MappingValues.size(), 5u);
    // Mixed kinds, bare labels and more than five pairs do not compile.
    static_assert(
        !std::is_constructible_v<DropdownAttribute, const char*, int, const char*, float>);
    static_assert(!std::is_constructible_v<DropdownAttribute, int, int>);
    static_assert(
        !std::is_constructible_v<DropdownAttribute, const char*, int, const char*, int, const char*,
                                 int, const char*, int, const char*, int, const char*, int>);

    MinMaxAttribute fromInts(1, 10, true);
    // Integer bounds are stored as floats, so both ways of writing the attribute give the same
    // kind of values.
    EXPECT_EQ(fromInts.MinValue, 1.0f);
    EXPECT_EQ(fromInts.MaxValue, 10.0f);
    EXPECT_TRUE(fromInts.IsSlider);
    MinMaxAttribute fromFloats(0.5f, 1.5f);
    EXPECT_EQ(fromFloats.MaxValue, 1.5f);
    EXPECT_FALSE(fromFloats.IsSlider);

    FolderAttribute folder(PathType::ResourcesPath, "Icons", false);
    EXPECT_EQ(folder.Type, PathType::ResourcesPath);
    EXPECT_EQ(folder.Key, "Icons");
    EXPECT_FALSE(folder.Editable);
    FilePathAttribute file(PathType::AssetPath, {"*.png", "*.jpg"});
    EXPECT_EQ(file.Filters, (std::vector<std::string>{"*.png", "*.jpg"}));
    // Editable is true unless the last argument says otherwise, as it did for the folder above.
    EXPECT_TRUE(file.Editable);
    SerializeReferenceUIRestrictionIncludeTypes include({markerType});
    EXPECT_EQ(include.Types, (std::vector<const tw::TypeInfo*>{markerType}));

    // Registered like every class that data can name.
    for (const char* name :
         {"Skerrow.InspectorExtensionAttribute", "Skerrow.DropdownAttribute",
          "Skerrow.EnumMaskAttribute", "Skerrow.FolderAttribute", "Skerrow.FilePathAttribute",
          "Skerrow.MinMaxAttribute", "Skerrow.ReadonlyAttribute",
          "Skerrow.ResizableTextAreaAttribute", "Skerrow.SerializeReferenceUI",
          "Skerrow.SerializeReferenceUIRestrictionIncludeTypes",
          "Skerrow.SerializeReferenceUIRestrictionExcludeTypes"}) {
        const tw::TypeInfo* type = tw::TypeRegistry::Get().FindByFullName(name);
        // Stops the test here, because the next line would dereference a null type.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->IsSubclassOf(tw::TypeOf<tw::Attribute>())) << name;
    }
}

}  // namespace
}  // namespace Skerrow
