/*
 * Checks what Instantiate copies, where the copy is placed and when its hooks run. Most tests
 * start from the tree built by MakeTemplate, whose Linked component refers both to parts of that
 * tree and to things outside it, so a copy shows which references were remapped. Hook calls are
 * read from Journal(), which has to be cleared first wherever earlier steps have already written
 * to it. The remaining tests cover absent originals, components that cannot be copied and
 * originals that are live.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"

namespace tw::testing {
namespace {

using Strings = std::vector<std::string>;

class InstantiateTest : public EngineTest {};

// Plays the asset: an Object that belongs to no tree, so no copy of it is ever made and references
// to it must stay as they are.
struct Sprite : Object {};

// Holds references into its own tree and out of it.
class Linked : public Behaviour, public Copyable {
  public:
    Ref<Recorder> part;  // a component in the same template
    Ref<GameObject> partObject;
    Ref<Sprite> sprite;       // an asset
    Ref<GameObject> outside;  // an object elsewhere
    int value = 0;
    // Set in Awake by searching the children, so it is true only if the Recorder on the child
    // already existed when the hook ran.
    bool partFoundAtAwake = false;

    // Creating an empty component and filling it are separate steps. `part` points at a component
    // further down the tree, so its copy must exist before CopyFrom can map the reference.
    std::unique_ptr<Component> NewEmpty() const override { return std::make_unique<Linked>(); }
    void CopyFrom(const Component& src, const ObjectRemap& remap) override {
        // The cast is unchecked: the caller must pass a source of exactly this kind, as it does
        // when the target came from the source's own NewEmpty.
        const auto& s = static_cast<const Linked&>(src);
        value = s.value;
        part = MapOrKeep(s.part, remap);
        partObject = MapOrKeep(s.partObject, remap);
        sprite = MapOrKeep(s.sprite, remap);
        outside = MapOrKeep(s.outside, remap);
    }

  protected:
    void Awake() override {
        Note(GetName() + ".Linked.Awake");
        partFoundAtAwake = GetComponentInChildren<Recorder>(true) != nullptr;
    }

  private:
    template <class T>
    static Ref<T> MapOrKeep(const Ref<T>& r, const ObjectRemap& remap) {
        // A hit means the target was copied along with the tree, so the reference moves to the new
        // one. Without this the copy would go on pointing into the template.
        if (T* copy = remap.FindAs(r.Get()))
            return Ref<T>(copy);
        // No entry in the map: the target lies outside the copied tree, and the copy shares it
        // with the original.
        return r;
    }
};

// Raw pointers into the original tree, kept so that tests can change it before copying and compare
// against it afterwards.
struct Template {
    GameObject* root;
    GameObject* child;
    Linked* linked;
    Recorder* part;
};

// Builds Crate with the children Lid and Hidden. Either argument may be null for tests that don't
// look at those references. No hooks run here, because the root is a template and the children are
// created under it.
Template MakeTemplate(Sprite* sprite, GameObject* outside) {
    Template t;
    t.root = GameObject::CreateTemplate("Crate");
    t.root->SetTag("Tree");
    t.root->SetLayer(LayerMask::NameToLayer("Floating"));
    t.root->GetTransform()->SetLocalPosition({1, 2, 3});
    t.root->GetTransform()->SetLocalScale({2, 2, 2});
    t.linked = t.root->AddComponent<Linked>();
    t.child = GameObject::Create("Lid", t.root->GetTransform());
    t.child->GetTransform()->SetLocalPosition({0, 1, 0});
    t.part = t.child->AddComponent<Recorder>();
    t.linked->part = t.part;
    t.linked->partObject = t.child;
    t.linked->sprite = sprite;
    t.linked->outside = outside;
    t.linked->value = 7;
    // An inactive child, for checking that the flag is copied and its hooks are held back. It is
    // not in Template, so tests look it up by name.
    GameObject* hidden = GameObject::Create("Hidden", t.root->GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    return t;
}

TEST_F(InstantiateTest, TemplatesLiveOutsideTheScenesAndAreNeverUpdated) {
    Sprite sprite;
    Template t = MakeTemplate(&sprite, nullptr);
    EXPECT_TRUE(t.root->IsTemplate());
    // The child came from plain GameObject::Create; it is a template because its parent is one.
    EXPECT_TRUE(t.child->IsTemplate());
    EXPECT_FALSE(t.root->IsLive());
    Step();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(0, SceneManager::GetActiveScene()->RootCount());
}

TEST_F(InstantiateTest, ACopyRemapsInternalReferencesAndKeepsExternalOnes) {
    Sprite sprite;
    GameObject* outside = GameObject::Create("Ship");
    Template t = MakeTemplate(&sprite, outside);

    GameObject* copy = Instantiate(t.root);
    ASSERT_NE(nullptr, copy);
    auto* linked = copy->GetComponent<Linked>();
    GameObject* lid = copy->GetTransform()->Find("Lid")->GetGameObject();
    ASSERT_NE(nullptr, linked);
    EXPECT_NE(t.linked, linked);
    // Comparing with the component found on the copied Lid proves more than a changed pointer
    // would: the reference leads into this very copy.
    EXPECT_EQ(lid->GetComponent<Recorder>(), linked->part.Get());
    EXPECT_EQ(lid, linked->partObject.Get());
    EXPECT_EQ(&sprite, linked->sprite.Get());
    EXPECT_EQ(outside, linked->outside.Get());
    EXPECT_EQ(7, linked->value);
    // The template itself is untouched.
    EXPECT_EQ(t.part, t.linked->part.Get());
}

TEST_F(InstantiateTest, HooksRunInTreeOrderOnlyAfterTheWholeCopyExists) {
    Template t = MakeTemplate(nullptr, nullptr);
    t.part->suffix = "#";
    GameObject* copy = Instantiate(t.root);
    // The suffix set on the template shows up in the very first line Lid writes, so fields are
    // filled before hooks run. Only the root's name gains "(Clone)". Linked notes nothing but
    // Awake, and Hidden is silent.
    EXPECT_EQ((Strings{"Crate(Clone).Linked.Awake", "Lid#.Awake", "Lid#.OnEnable"}), Journal());
    EXPECT_TRUE(copy->GetComponent<Linked>()->partFoundAtAwake);
    // The inactive child is copied inactive and runs nothing until it is activated.
    GameObject* hidden = copy->GetTransform()->Find("Hidden")->GetGameObject();
    EXPECT_FALSE(hidden->ActiveSelf());
    Journal().clear();
    hidden->SetActive(true);
    EXPECT_EQ((Strings{"Hidden.Awake", "Hidden.OnEnable"}), Journal());
}

TEST_F(InstantiateTest, ACopyCarriesNamesTagsLayersFlagsAndPoses) {
    Template t = MakeTemplate(nullptr, nullptr);
    t.part->SetEnabled(false);
    t.part->suffix = "!";
    GameObject* copy = Instantiate(t.root);
    EXPECT_EQ("Crate(Clone)", copy->GetName());
    EXPECT_EQ("Tree", copy->GetTag());
    EXPECT_EQ(13, copy->GetLayer());
    EXPECT_FALSE(copy->IsTemplate());
    // Lid and Hidden: inactive children are copied as well.
    EXPECT_EQ(2, copy->GetTransform()->ChildCount());
    EXPECT_EQ((Vector3{1, 2, 3}), copy->GetTransform()->GetPosition());
    EXPECT_EQ((Vector3{2, 2, 2}), copy->GetTransform()->GetLocalScale());
    auto* part = copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Recorder>();
    EXPECT_FALSE(part->IsEnabled());
    EXPECT_EQ("!", part->suffix);
    // Lid's local (0,1,0) is doubled by the root's scale and added to (1,2,3), giving (1,4,3).
    EXPECT_EQ((Vector3{1, 4, 3}), copy->GetTransform()->GetChild(0)->GetPosition());
}

TEST_F(InstantiateTest, ParentAndPoseDecideWhereTheCopyGoes) {
    Template t = MakeTemplate(nullptr, nullptr);
    Transform* parent = GameObject::Create("Island")->GetTransform();
    parent->SetPosition({10, 0, 0});

    // By default the template's pose is taken as local to the parent, so x is 10 + 1 = 11. Passing
    // true, as below, keeps it as a world pose and the parent's offset has no effect.
    GameObject* local = Instantiate(t.root, parent);
    EXPECT_EQ(parent, local->GetTransform()->GetParent());
    EXPECT_EQ((Vector3{11, 2, 3}), local->GetTransform()->GetPosition());

    GameObject* world = Instantiate(t.root, parent, true);
    EXPECT_EQ((Vector3{1, 2, 3}), world->GetTransform()->GetPosition());

    Quaternion turn = Quaternion::AngleAxis(90, Vector3::Up());
    // The given pose replaces the template's own (1,2,3) instead of being added to it.
    GameObject* posed = Instantiate(t.root, Vector3{5, 0, 5}, turn);
    EXPECT_EQ(nullptr, posed->GetTransform()->GetParent());
    EXPECT_EQ((Vector3{5, 0, 5}), posed->GetTransform()->GetPosition());
    EXPECT_NEAR(0.0f, Quaternion::Angle(turn, posed->GetTransform()->GetRotation()), 0.01f);

    // A component's copy is the matching component of the new tree.
    Recorder* part = Instantiate(t.part);
    ASSERT_NE(nullptr, part);
    EXPECT_NE(t.part, part);
    // Lid was a child in the template, but copying starts at the component's own object. Lid
    // therefore becomes the root of the new tree, and Crate is not copied.
    EXPECT_EQ("Lid(Clone)", part->GetName());
    EXPECT_EQ(nullptr, part->GetTransform()->GetParent());
}

// Derives from Behaviour without Copyable, so it offers neither NewEmpty nor CopyFrom.
class Plain : public Behaviour {};  // nothing the test hooks can copy

TEST_F(InstantiateTest, BadOriginalsAndUncopyableComponentsAreReported) {
    // The cast picks the kind of original, since a bare nullptr has no type to choose by.
    EXPECT_EQ(nullptr, Instantiate(static_cast<GameObject*>(nullptr)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate: the original is absent"));
    EXPECT_EQ(nullptr, Instantiate(static_cast<Recorder*>(nullptr)));

    GameObject* tmpl = GameObject::CreateTemplate("Odd");
    tmpl->AddComponent<Plain>();
    tmpl->AddComponent<Recorder>();
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(nullptr, copy);
    // One component that cannot be copied does not stop the rest: it is left out and logged, and
    // the Recorder added after it still arrives.
    EXPECT_EQ(nullptr, copy->GetComponent<Plain>());
    EXPECT_NE(nullptr, copy->GetComponent<Recorder>());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Instantiate: component 1 of 'Odd' cannot be copied"));
}

TEST_F(InstantiateTest, ALiveObjectCanBeCopiedToo) {
    GameObject* live = GameObject::Create("Buoy");
    live->AddComponent<Recorder>();
    // Adding the Recorder to a live object has already run its hooks, so those lines must go
    // before the copy's own can be compared.
    Journal().clear();
    GameObject* copy = Instantiate(live);
    EXPECT_EQ((Strings{"Buoy(Clone).Awake", "Buoy(Clone).OnEnable"}), Journal());
    EXPECT_TRUE(copy->IsLive());
}

}  // namespace
}  // namespace tw::testing
