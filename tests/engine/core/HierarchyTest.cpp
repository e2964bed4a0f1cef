/*
 * Exercises the scene tree through its public calls: layer names and masks, active flags, poses,
 * child order, path lookup, component searches and messages by name. The fixture tests build small
 * trees with GameObject::Create, change them through GameObject or Transform, then read the result
 * back by another call. Several calls that the engine refuses are checked by what they return or
 * leave in place and also by the error in the fixture's `log`. Steps within a test build on each
 * other, so moving one changes the numbers expected further down.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"

namespace tw::testing {
namespace {

class HierarchyTest : public EngineTest {};

// Compares axis by axis with an absolute tolerance, because rotating by sines and cosines leaves
// tiny remainders where an exact comparison would fail. A failure is reported at a line in this
// helper, not at the call.
void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

TEST(LayerMaskTest, NamesAndNumbers) {
    const std::pair<const char*, int> table[] = {
        {"Default", 0},         {"ShipBuilding", 8},     {"IslandCollider", 9},
        {"Island", 10},         {"Monster", 11},         {"MonsterShark", 12},
        {"Floating", 13},       {"FloatingCollect", 14}, {"BuildingTrack", 15},
        {"BuildingEditor", 16}, {"Player", 17},
    };
    for (const auto& [name, layer] : table) {
        EXPECT_EQ(layer, LayerMask::NameToLayer(name)) << name;
        EXPECT_EQ(name, LayerMask::LayerToName(layer));
    }
    // A name without a layer gives -1, and a number without a name gives an empty string, even
    // when it is beyond the 32 layers, like 40.
    EXPECT_EQ(-1, LayerMask::NameToLayer("Water"));
    EXPECT_EQ(-1, LayerMask::NameToLayer(""));
    EXPECT_EQ("", LayerMask::LayerToName(5));
    EXPECT_EQ("", LayerMask::LayerToName(40));
    // Unknown names add no bit: the mask is 1024 + 512 = 1536. Using a -1 from a failed lookup as
    // a shift count would be undefined.
    EXPECT_EQ((1 << 10) | (1 << 9), LayerMask::GetMask({"Island", "IslandCollider", "Nope"}));
    EXPECT_EQ(1 << 17, LayerMask::GetMask(std::vector<std::string>{"Player", "Ghost"}));
    EXPECT_TRUE(LayerMask{1 << 17}.Contains(17));
    // A mask of 32 bits ends at layer 31. Shifting a 32-bit int by 32 is undefined, so the range
    // matters before any bit is tested.
    EXPECT_FALSE(LayerMask{1 << 17}.Contains(32));
}

TEST_F(HierarchyTest, NameTagLayerAndActiveFlags) {
    GameObject* go = GameObject::Create("Ship");
    EXPECT_EQ("Ship", go->GetName());
    EXPECT_EQ("Ship", go->GetTransform()->GetName());
    EXPECT_EQ("Untagged", go->GetTag());
    go->SetTag("Monster");
    EXPECT_TRUE(go->GetTransform()->CompareTag("Monster"));
    go->SetLayer(LayerMask::NameToLayer("ShipBuilding"));
    EXPECT_EQ(8, go->GetLayer());
    // One value past each end of 0..31. Both must leave layer 8 in place rather than clamp or
    // wrap.
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(8, go->GetLayer());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer 32 of 'Ship' is outside 0..31; unchanged"));

    GameObject* child = GameObject::Create("Deck", go->GetTransform());
    // ActiveSelf is the object's own flag, while ActiveInHierarchy also depends on its parents.
    // The child's flag stays on throughout, which is why switching the parent back on is enough to
    // bring the child back.
    go->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    go->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(HierarchyTest, WorldPoseFollowsTheParents) {
    GameObject* parent = GameObject::Create("Parent");
    Transform* p = parent->GetTransform();
    p->SetLocalPosition({1, 2, 3});
    p->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    p->SetLocalScale({2, 2, 2});
    Transform* c = GameObject::Create("Child", p)->GetTransform();
    c->SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then position: (1,0,0) doubles to (2,0,0), the turn of 90
    // degrees about up makes it (0,0,-2), and adding (1,2,3) gives (1,2,1).
    ExpectNear({1, 2, 1}, c->GetPosition());
    ExpectNear({2, 2, 2}, c->GetLossyScale());
    ExpectNear({0, 0, -1}, c->Right());
    ExpectNear({1, 0, 0}, p->InverseTransformPoint(c->GetPosition()));

    // Setting a world position runs the same steps backwards: (5,2,3) less the parent's (1,2,3) is
    // (4,0,0), turned back it is (0,0,4), and halved it is (0,0,2).
    c->SetPosition({5, 2, 3});
    ExpectNear({5, 2, 3}, c->GetPosition());
    ExpectNear({0, 0, 2}, c->GetLocalPosition());

    Quaternion world = Quaternion::AngleAxis(30, Vector3::Right());
    // The parent's quarter turn has to be taken out of the stored local rotation for the world
    // rotation to come back. The check uses the angle between the two, since a quaternion and its
    // negative describe the same rotation.
    c->SetRotation(world);
    EXPECT_NEAR(0.0f, Quaternion::Angle(world, c->GetRotation()), 0.01f);

    // The matrix and TransformPoint are two routes to the same point and must agree, here with a
    // rotated and scaled parent above.
    Vector3 m = c->LocalToWorldMatrix().MultiplyPoint({0, 0, 1});
    ExpectNear(c->TransformPoint({0, 0, 1}), m);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Transform* a = GameObject::Create("A")->GetTransform();
    a->SetPosition({10, 0, 0});
    a->SetLocalScale({2, 1, 1});
    Transform* b = GameObject::Create("B")->GetTransform();
    b->SetPosition({12, 1, 0});

    // With true the world pose stays and the local one is recomputed: x is (12 - 10) / 2 = 1 and
    // the x scale is 1 / 2 = 0.5. B also stops being a root, so only A is counted.
    b->SetParent(a, true);
    ExpectNear({12, 1, 0}, b->GetPosition());
    ExpectNear({1, 1, 0}, b->GetLocalPosition());
    ExpectNear({0.5f, 1, 1}, b->GetLocalScale());
    EXPECT_EQ(1, SceneManager::GetActiveScene()->RootCount());

    // With false the local numbers stay, so the local (1,1,0) from the step above becomes the
    // world position once there is no parent.
    b->SetParent(nullptr, false);
    ExpectNear({1, 1, 0}, b->GetPosition());
    EXPECT_EQ(nullptr, b->GetParent());
    EXPECT_EQ(2, SceneManager::GetActiveScene()->RootCount());

    // A parent under its own child is refused.
    b->SetParent(a, false);
    // B is under A here, so this move would close a loop, and a walk up the parents would never
    // end.
    a->SetParent(b);
    EXPECT_EQ(nullptr, a->GetParent());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "'A' cannot move under itself or one of its children"));
}

TEST_F(HierarchyTest, ChildrenAreOrderedAndFoundByNameOrPath) {
    Transform* root = GameObject::Create("Root")->GetTransform();
    Transform* a = GameObject::Create("A", root)->GetTransform();
    Transform* b = GameObject::Create("B", root)->GetTransform();
    Transform* c = GameObject::Create("C", root)->GetTransform();
    Transform* deep = GameObject::Create("Deep", b)->GetTransform();
    deep->GetGameObject()->SetActive(false);

    EXPECT_EQ(3, root->ChildCount());
    EXPECT_EQ(b, root->GetChild(1));
    // Each part of a path names a direct child of the one before. "Deep" alone fails because it is
    // a grandchild of Root.
    EXPECT_EQ(b, root->Find("B"));
    EXPECT_EQ(deep, root->Find("B/Deep"));  // inactive ones too
    EXPECT_EQ(nullptr, root->Find("Deep"));
    EXPECT_EQ(nullptr, root->Find("B/Nope"));
    EXPECT_EQ(nullptr, root->GetChild(3));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Child 3 of 'Root' does not exist (3 children)"));

    EXPECT_EQ(2, c->GetSiblingIndex());
    // Moving a sibling shifts the others: A, B, C becomes C, A, B, and sending A to the end then
    // gives C, B, A.
    c->SetAsFirstSibling();
    EXPECT_EQ(c, root->GetChild(0));
    EXPECT_EQ(1, a->GetSiblingIndex());
    a->SetAsLastSibling();
    EXPECT_EQ(a, root->GetChild(2));
    EXPECT_TRUE(deep->IsChildOf(root));
    // A transform counts as a child of itself, so callers that need a strict descendant must rule
    // out equality.
    EXPECT_TRUE(deep->IsChildOf(deep));
    EXPECT_FALSE(root->IsChildOf(deep));
    EXPECT_EQ(root, deep->GetRoot());

    b->SetLocalPosition({0, 3, 0});
    deep->SetLocalPosition({1, 0, 0});
    // Detaching keeps the world pose: local (1,0,0) under B at (0,3,0) ends up at (1,3,0).
    b->DetachChildren();
    EXPECT_EQ(nullptr, deep->GetParent());
    ExpectNear({1, 3, 0}, deep->GetPosition());
}

// Has no tie to the component classes, so a search for it has to go by the run-time type of each
// component.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Target : public Behaviour, public IDamageable {
  public:
    int health = 0;
    int Health() const override { return health; }
};

// Neither a Target nor an IDamageable, so searches for those must pass over it.
class Other : public Behaviour {};

TEST_F(HierarchyTest, ComponentsAreFoundByClassOrInterfaceInOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* a1 = GameObject::Create("A1", a->GetTransform());
    GameObject* b = GameObject::Create("B", root->GetTransform());
    auto* other = root->AddComponent<Other>();
    auto* tA1 = a1->AddComponent<Target>();
    tA1->health = 1;
    auto* tB = b->AddComponent<Target>();
    tB->health = 2;
    // A second component of the same class on one object is allowed, and GetComponents lists the
    // two in the order they were added.
    auto* tB2 = b->AddComponent<Target>();

    EXPECT_EQ(other, root->GetComponent<Other>());
    EXPECT_EQ(root->GetTransform(), root->GetComponent<Transform>());
    EXPECT_EQ(nullptr, root->GetComponent<IDamageable>());
    EXPECT_EQ(tB, b->GetComponent<IDamageable>());
    EXPECT_EQ((std::vector<Target*>{tB, tB2}), b->GetComponents<Target>());
    Target* found = nullptr;
    EXPECT_TRUE(b->TryGetComponent(found));

    // Depth first, in order, the object itself first.
    EXPECT_EQ(tA1, root->GetComponentInChildren<IDamageable>());
    EXPECT_EQ((std::vector<IDamageable*>{tA1, tB, tB2}),
              root->GetComponentsInChildren<IDamageable>());
    // A1 keeps its own flag but becomes inactive through A, so the default search skips it and
    // goes on to B. Passing true brings it back, hence 2 Targets against 3.
    a->SetActive(false);
    EXPECT_EQ(tB, root->GetComponentInChildren<IDamageable>());
    EXPECT_EQ(tA1, root->GetComponentInChildren<IDamageable>(true));
    EXPECT_EQ(2u, root->GetComponentsInChildren<Target>().size());
    EXPECT_EQ(3u, root->GetComponentsInChildren<Target>(true).size());
    EXPECT_EQ(nullptr, a->GetComponentInChildren<Target>());

    // Itself first, then the parents; inactive ones only on request.
    EXPECT_EQ(tB, b->GetComponentInParent<Target>());
    EXPECT_EQ(other, tB->GetComponentInParent<Other>());
    // Only the object that holds the component has to be active: A1 and A are not, yet the climb
    // goes on to Root.
    EXPECT_EQ(other, a1->GetComponentInParent<Other>());
    EXPECT_EQ(nullptr, a1->GetComponentInParent<Target>());  // a1 itself is inactive
    EXPECT_EQ(tA1, a1->GetComponentInParent<Target>(true));
    EXPECT_EQ(1u, b->GetComponentsInParent<Other>().size());
}

class Refresher : public Behaviour {
  public:
    int refreshed = 0;
    // Registering in the constructor means the answer exists before any hook has run. The handler
    // captures `this`, so it is valid only as long as the component.
    Refresher() {
        AnswerMessage("Refresh", [this] { ++refreshed; });
    }
};

TEST_F(HierarchyTest, ByNameMessagesReachEveryComponentThatAnswers) {
    GameObject* panel = GameObject::Create("TaskPlane");
    auto* r1 = panel->AddComponent<Refresher>();
    auto* r2 = panel->AddComponent<Refresher>();
    panel->AddComponent<Other>();
    r2->SetEnabled(false);

    EXPECT_TRUE(panel->SendMessage("Refresh"));
    EXPECT_EQ(1, r1->refreshed);
    EXPECT_EQ(1, r2->refreshed);  // disabled components still answer
    EXPECT_TRUE(r1->AnswersMessage("Refresh"));

    // With no receiver the call returns false and logs an error. DontRequireReceiver drops just
    // the error, and the log is cleared in between so that the count covers the second call alone.
    EXPECT_FALSE(panel->SendMessage("Close"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Close has no receiver!"));
    log.Clear();
    EXPECT_FALSE(panel->SendMessage("Close", SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(0, log.Count(LogLevel::Error));

    // An inactive object gets no message at all, and this is not treated as a missing receiver:
    // the result is false but nothing is logged.
    panel->SetActive(false);
    EXPECT_FALSE(panel->SendMessage("Refresh"));
    EXPECT_EQ(1, r1->refreshed);
    EXPECT_EQ(0, log.Count(LogLevel::Error));
}

TEST_F(HierarchyTest, FindLooksAtActiveObjectsByNameOrPath) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* hud = GameObject::Create("HUD", ui->GetTransform());
    GameObject* label = GameObject::Create("Label", hud->GetTransform());
    EXPECT_EQ(label, GameObject::Find("Label"));
    // A path may start at any depth, so "HUD/Label" matches below UI. A leading slash ties the
    // first name to a root, which is why "/HUD/Label" finds nothing.
    EXPECT_EQ(label, GameObject::Find("HUD/Label"));
    EXPECT_EQ(label, GameObject::Find("/UI/HUD/Label"));
    EXPECT_EQ(nullptr, GameObject::Find("/HUD/Label"));
    // Label's own flag is still on; its inactive parent is enough to hide it.
    hud->SetActive(false);
    EXPECT_EQ(nullptr, GameObject::Find("Label"));
    EXPECT_EQ(nullptr, GameObject::Find(""));
}

}  // namespace
}  // namespace tw::testing
