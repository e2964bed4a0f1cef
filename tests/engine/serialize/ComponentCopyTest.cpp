/*
 * Checks that instantiating a template copies registered component fields and redirects references
 * that point inside the copied tree. Holder has references to objects inside and outside the tree,
 * and the test compares each with its counterpart after the copy. The copy hooks are global state,
 * so the fixture saves them, installs the field-copying ones and restores the old set afterwards.
 */
#include "engine/serialize/ComponentCopy.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace tw::testing {
namespace {

struct Picture : Object {};

struct Holder : Behaviour {
    int Value = 0;
    Ref<GameObject> Child;
    Ref<Holder> Sibling;
    Ref<Picture> Asset;
    Ref<GameObject> Outside;
    // Stays at -1 until Awake runs, then becomes 1 if Child is this object's own child and 0 if
    // not. It isn't registered, so a copy starts from -1 as well.
    int AwakeSawChildCopy = -1;
    void Awake() override {
        // Creation hooks run after the whole copy exists, with references mapped.
        AwakeSawChildCopy = Child && Child->GetTransform()->GetParent() == GetTransform() ? 1 : 0;
    }
};

class ComponentCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterSceneTypes();
        Class<Picture>("Test.Picture").Base<Object>();
        Class<Holder>("Test.Holder")
            .Base<Behaviour>()
            .Field("Value", &Holder::Value)
            .Field("Child", &Holder::Child)
            .Field("Sibling", &Holder::Sibling)
            .Field("Asset", &Holder::Asset)
            .Field("Outside", &Holder::Outside);
        previous = InstalledComponentCopyHooks();
        InstallFieldCopyHooks();
    }
    void TearDown() override { InstallComponentCopyHooks(previous); }
    ComponentCopyHooks previous;
};

TEST_F(ComponentCopyTest, InstantiateMapsReferencesInsideTheTreeAndKeepsOthers) {
    Picture picture;
    GameObject* outside = GameObject::Create("Outside");
    // Child and Sibling will point into this tree and must be remapped; Asset and Outside point
    // elsewhere and must keep their targets.
    GameObject* tmpl = GameObject::CreateTemplate("Crate");
    GameObject* child = GameObject::Create("Lid", tmpl->GetTransform());
    auto* holder = tmpl->AddComponent<Holder>();
    auto* childHolder = child->AddComponent<Holder>();
    holder->Value = 7;
    holder->Child = child;
    holder->Sibling = childHolder;
    holder->Asset = &picture;
    holder->Outside = outside;

    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(nullptr, copy);
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(nullptr, h);
    EXPECT_NE(holder, h);
    EXPECT_EQ(7, h->Value);
    ASSERT_TRUE(h->Child);
    EXPECT_NE(child, h->Child.Get());
    EXPECT_EQ(copy->GetTransform(), h->Child->GetTransform()->GetParent());
    // Compared with the component on the copied child, so both references are shown to lead to the
    // same new object.
    EXPECT_EQ(h->Child->GetComponent<Holder>(), h->Sibling.Get());
    EXPECT_EQ(&picture, h->Asset.Get());
    EXPECT_EQ(outside, h->Outside.Get());
    EXPECT_EQ(1, h->AwakeSawChildCopy);
    // The template itself is untouched and never woken.
    EXPECT_EQ(child, holder->Child.Get());
    EXPECT_EQ(-1, holder->AwakeSawChildCopy);
    // All objects are destroyed by hand before picture, which lives on the stack, goes out of
    // scope.
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(tmpl);
    Object::DestroyImmediate(outside);
}

}  // namespace
}  // namespace tw::testing
