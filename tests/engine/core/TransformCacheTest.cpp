// The world values a transform keeps must equal, bit for bit, the ones derived afresh from
// the local poses after any edit of the hierarchy. Every case reads every kept value first,
// so a write that fails to mark what depends on it leaves a stale value to be caught.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace tw::testing {
namespace {

// The derivations without keeping anything, from the local poses only.
Matrix4x4 FreshMatrix(const Transform& t) {
    // The parent's matrix stands on the left, so a point meets the local pose first. Float
    // products are not associative, so another grouping could differ in the last bits and fail the
    // bitwise comparison.
    Matrix4x4 local = Matrix4x4::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    return t.GetParent() ? FreshMatrix(*t.GetParent()) * local : local;
}

// Scales, rotates and shifts the point at one level, then hands the result to the parent as a
// point in its space. Going through the matrix instead would round differently.
Vector3 FreshPoint(const Transform& t, Vector3 local) {
    Vector3 p =
        t.GetLocalPosition() + t.GetLocalRotation() * Vector3::Scale(t.GetLocalScale(), local);
    return t.GetParent() ? FreshPoint(*t.GetParent(), p) : p;
}

// A transform's own rotation and scale do not move its origin, so the walk starts at the parent
// with the local position.
Vector3 FreshPosition(const Transform& t) {
    return t.GetParent() ? FreshPoint(*t.GetParent(), t.GetLocalPosition()) : t.GetLocalPosition();
}

Quaternion FreshRotation(const Transform& t) {
    return t.GetParent() ? FreshRotation(*t.GetParent()) * t.GetLocalRotation()
                         : t.GetLocalRotation();
}

// Multiplies the scales component by component and leaves rotation out. Under a rotated parent
// with uneven scale this differs from the scale within the matrix, so the two are checked
// separately.
Vector3 FreshLossyScale(const Transform& t) {
    return t.GetParent() ? Vector3::Scale(FreshLossyScale(*t.GetParent()), t.GetLocalScale())
                         : t.GetLocalScale();
}

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN matches a NaN of the same bits. T must
// have no padding bytes, since memcmp would compare those too.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Puts a parent before its children, so the first mismatch reported in a stale branch is the one
// nearest the root.
void Collect(Transform* t, std::vector<Transform*>& out) {
    out.push_back(t);
    for (int i = 0; i < t->ChildCount(); ++i)
        Collect(t->GetChild(i), out);
}

// Every transform of the active scene and the template scene.
std::vector<Transform*> Everything(const std::vector<GameObject*>& extraRoots) {
    std::vector<Transform*> out;
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        Collect(root->GetTransform(), out);
    for (GameObject* root : extraRoots)
        Collect(root->GetTransform(), out);
    return out;
}

// The results are thrown away; the reads are there to have every world value derived and kept
// before an edit, since a value not yet derived could not go stale.
void ReadAll(const std::vector<Transform*>& all) {
    for (Transform* t : all) {
        (void)t->LocalToWorldMatrix();
        (void)t->WorldToLocalMatrix();
        (void)t->GetPosition();
        (void)t->GetRotation();
        (void)t->GetLossyScale();
    }
}

// Empty when every kept value matches a fresh derivation, else the first mismatch.
std::string FirstMismatch(const std::vector<Transform*>& all) {
    for (Transform* t : all) {
        // The inverse is checked against the inverse of this fresh matrix, so a kept inverse that
        // missed an edit shows even when the forward matrix is right.
        Matrix4x4 m = FreshMatrix(*t);
        const char* what = nullptr;
        if (!SameBits(t->LocalToWorldMatrix(), m))
            what = "local-to-world matrix";
        else if (!SameBits(t->WorldToLocalMatrix(), m.Inverse()))
            what = "world-to-local matrix";
        else if (!SameBits(t->GetPosition(), FreshPosition(*t)))
            what = "position";
        else if (!SameBits(t->GetRotation(), FreshRotation(*t)))
            what = "rotation";
        else if (!SameBits(t->GetLossyScale(), FreshLossyScale(*t)))
            what = "lossy scale";
        if (what)
            return t->GetName() + ": " + what;
    }
    return {};
}

// Two trees: A/B/C/D/E/F/G (a deep chain) and R/S/U, plus a template T/T1/T2.
struct World {
    std::vector<Transform*> chain;
    Transform* r = nullptr;
    Transform* s = nullptr;
    Transform* u = nullptr;
    GameObject* templ = nullptr;
    // Roots outside the scenes' lists that are checked too (a destroyed object until the
    // frame ends).
    std::vector<GameObject*> extra;
};

// Gives each i its own pose, none of them the identity, so a skipped ancestor changes the result.
// For i = 1 the position is (0.8, -0.3, 1.3), the Euler angles (11, 30, -5) and the scale (1.1,
// 0.9, 1.05).
void Pose(Transform* t, int i) {
    auto f = static_cast<float>(i);
    t->SetLocalPosition({0.7f + 0.1f * f, -0.3f * f, 1.3f});
    t->SetLocalRotation(Quaternion::Euler(11.0f * f, 23.0f + 7.0f * f, -5.0f * f));
    t->SetLocalScale({1.0f + 0.1f * f, 0.9f, 1.0f + 0.05f * f});
}

// Leaves extra empty; a test must add templ to it itself, or the template's transforms go
// unchecked.
World Build() {
    World w;
    Transform* parent = nullptr;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int i = 0; i < 7; ++i) {
        // Each new object becomes the parent of the next, so chain[0] is the root A and chain[6]
        // the leaf G. The first pass has a null parent, which makes A a root.
        parent = GameObject::Create(names[i], parent)->GetTransform();
        Pose(parent, i + 1);
        w.chain.push_back(parent);
    }
    w.r = GameObject::Create("R")->GetTransform();
    Pose(w.r, 9);
    w.s = GameObject::Create("S", w.r)->GetTransform();
    Pose(w.s, 10);
    w.u = GameObject::Create("U", w.s)->GetTransform();
    Pose(w.u, 11);
    w.templ = GameObject::CreateTemplate("T");
    Pose(w.templ->GetTransform(), 12);
    Transform* t1 = GameObject::Create("T1", w.templ->GetTransform())->GetTransform();
    Pose(t1, 13);
    Pose(GameObject::Create("T2", t1)->GetTransform(), 14);
    return w;
}

struct Edit {
    const char* name;
    std::function<void(World&)> apply;
};
// googletest finds this overload by argument-dependent lookup and prints the edit's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Edit& edit, std::ostream* os) {
    *os << edit.name;
}

const Edit kEdits[] = {
    {"RootLocalPosition",
     [](World& w) {
         // A write at the root has to reach all six transforms below it.
         w.chain[0]->SetLocalPosition({5, 6, 7});
     }},
    {"RootLocalRotation",
     [](World& w) { w.chain[0]->SetLocalRotation(Quaternion::Euler(30, 40, 50)); }},
    {"RootLocalScale",
     [](World& w) {
         w.chain[0]->SetLocalScale({2, 0.5f, 3});
     }},
    {"MiddleLocalEulerAngles",
     [](World& w) {
         // Starts at D, so D to G must change while A to C keep their values.
         w.chain[3]->SetLocalEulerAngles({1, 2, 3});
     }},
    {"MiddleLocalPositionAndRotation",
     [](World& w) {
         w.chain[2]->SetLocalPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0));
     }},
    {"MiddleWorldPosition",
     [](World& w) {
         // A world setter has to work out a local position through the parent, so it relies on the
         // ancestors' values as well as marking its own subtree.
         w.chain[2]->SetPosition({-4, 2, 8});
     }},
    {"MiddleWorldRotation",
     [](World& w) { w.chain[2]->SetRotation(Quaternion::Euler(10, -20, 30)); }},
    {"MiddleTranslateSelf",
     [](World& w) {
         w.chain[1]->Translate({0, 0, 2});
     }},
    {"MiddleRotateSelf",
     [](World& w) {
         w.chain[1]->Rotate({0, 15, 0});
     }},
    {"MiddleRotateAxisWorld",
     [](World& w) { w.chain[1]->Rotate(Vector3::Up(), 25, Space::World); }},
    {"MiddleRotateAround",
     [](World& w) {
         w.chain[4]->RotateAround({1, 2, 3}, Vector3::Right(), 40);
     }},
    {"MiddleLookAt",
     [](World& w) {
         w.chain[3]->LookAt({10, 0, 10});
     }},
    {"MiddleForward",
     [](World& w) {
         w.chain[3]->SetForward({1, 1, 0});
     }},
    {"EveryLinkOfTheDeepChain",
     [](World& w) {
         for (size_t i = 0; i < w.chain.size(); ++i) {
             // The read of G after each write has the chain derived again, so the next write, one
             // link further down, must mark an already refreshed G once more.
             w.chain[i]->SetLocalPosition({0, static_cast<float>(i), 0});
             (void)w.chain.back()->LocalToWorldMatrix();
         }
     }},
    {"ReparentKeepingPose", [](World& w) { w.chain[3]->SetParent(w.s, true); }},
    {"ReparentNotKeepingPose", [](World& w) { w.chain[3]->SetParent(w.s, false); }},
    {"ReparentToRootKeepingPose", [](World& w) { w.chain[2]->SetParent(nullptr, true); }},
    {"ReparentToRootNotKeepingPose", [](World& w) { w.s->SetParent(nullptr, false); }},
    {"ReparentThenMoveTheNewParent",
     [](World& w) {
         w.chain[5]->SetParent(w.u, false);
         // F and G now hang below R through S and U, so this write must reach them by the new
         // path.
         w.r->SetLocalPosition({-9, 9, -9});
     }},
    {"ReparentThenMoveTheOldParent",
     [](World& w) {
         w.chain[5]->SetParent(w.u, true);
         // F has left A's tree with its world pose kept, so this scale must reach B to E and leave
         // F and G as they are.
         w.chain[0]->SetLocalScale({3, 3, 3});
     }},
    {"SiblingReorder",
     [](World& w) {
         GameObject::Create("Sibling", w.r);
         w.s->SetAsLastSibling();
         // The reordering changes only the order of R's children; the rotation must still find
         // both of them.
         w.r->SetLocalRotation(Quaternion::Euler(5, 5, 5));
     }},
    {"DetachChildren", [](World& w) { w.chain[3]->DetachChildren(); }},
    {"DetachChildrenThenMoveTheOldParent",
     [](World& w) {
         w.chain[3]->DetachChildren();
         // E is a root by now, so the move reaches down to D and stops there.
         w.chain[0]->SetLocalPosition({1, 2, 3});
     }},
    {"DestroyMiddleNow",
     [](World& w) {
         // Noted before the call because the destroyed object is no longer found from the scene's
         // roots. Its subtree stays readable, as no frame ends within the test.
         w.extra.push_back(w.chain[3]->GetGameObject());
         Object::DestroyImmediate(w.chain[3]->GetGameObject());
         w.chain[0]->SetLocalPosition({3, 2, 1});
     }},
    {"InstantiateUnderParentKeepingPose",
     [](World& w) {
         GameObject* copy = Instantiate(w.templ, w.chain[2], true);
         (void)copy->GetTransform()->GetChild(0)->LocalToWorldMatrix();
         // The read above has the copy's child derived, so moving B must also mark transforms that
         // joined the tree after Build.
         w.chain[1]->SetLocalPosition({0, 4, 0});
     }},
    {"InstantiateUnderParentNotKeepingPose",
     [](World& w) {
         // The template's world values were read earlier; a copy that took them over along with
         // the local pose would be wrong below C.
         Instantiate(w.templ, w.chain[2], false);
         w.chain[0]->SetLocalRotation(Quaternion::Euler(0, 0, 70));
     }},
    {"InstantiateAtAPose",
     [](World& w) {
         GameObject* copy = Instantiate(w.templ, {1, 2, 3}, Quaternion::Euler(0, 45, 0), w.s);
         (void)copy->GetTransform()->GetChild(0)->GetChild(0)->GetPosition();
         // Must reach the copy below S, whose deepest transform has just been read.
         w.r->SetLocalScale({0.5f, 2, 1});
     }},
    {"InstantiateAsRoot", [](World& w) { Instantiate(w.templ); }},
    {"EditTheTemplateAfterACopy",
     [](World& w) {
         Instantiate(w.templ, w.u, true);
         w.templ->GetTransform()->SetLocalPosition({7, 7, 7});
     }},
};

class TransformCacheTest : public EngineTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(TransformCacheTest, KeptWorldValuesEqualFreshOnesAfterTheEdit) {
    World w = Build();
    w.extra.push_back(w.templ);
    ReadAll(Everything(w.extra));
    // Stops here if the values are wrong before the edit, since a later mismatch would then say
    // nothing about it.
    ASSERT_EQ("", FirstMismatch(Everything(w.extra)));
    GetParam().apply(w);
    // The list is gathered anew because an edit may have added copies, moved branches or put a
    // destroyed root in extra.
    EXPECT_EQ("", FirstMismatch(Everything(w.extra)));
    // And once more, on what the first check left kept.
    w.chain[0]->SetLocalPosition({-1, -2, -3});
    // A and R remain roots in every edit, so these two writes reach whatever each tree holds by
    // now.
    w.r->SetLocalRotation(Quaternion::Euler(-8, 0, 8));
    EXPECT_EQ("", FirstMismatch(Everything(w.extra)));
}

// Works one way only: a transform whose world matrix changed must show another version, but one
// that stayed put may show a new version too. Copies made by the edit are not compared, since the
// list is taken before it.
TEST_P(TransformCacheTest, AnyTransformTheEditMovedShowsANewPoseVersion) {
    World w = Build();
    w.extra.push_back(w.templ);
    std::vector<Transform*> before = Everything(w.extra);
    ReadAll(before);
    std::vector<uint32_t> versions;
    std::vector<Matrix4x4> poses;
    for (Transform* t : before) {
        versions.push_back(t->GetPoseVersion());
        // Stored as a fresh derivation, so a stale kept matrix cannot hide that a transform moved.
        poses.push_back(FreshMatrix(*t));
    }
    const uint64_t writes = Transform::PoseWriteCount();
    GetParam().apply(w);
    bool anyMoved = false;
    for (size_t i = 0; i < before.size(); ++i) {
        // Covers descendants too: they count as moved when an ancestor's edit changed their world
        // matrix, although their local pose is the same.
        if (SameBits(FreshMatrix(*before[i]), poses[i]))
            continue;
        anyMoved = true;
        EXPECT_NE(before[i]->GetPoseVersion(), versions[i]) << before[i]->GetName();
    }
    // Edits that keep every world pose, such as a reparent without rounding differences, leave the
    // write count unchecked.
    if (anyMoved) {
        EXPECT_NE(Transform::PoseWriteCount(), writes);
    }
}

TEST_F(EngineTest, ReadingATransformLeavesItsPoseVersion) {
    Transform* t = GameObject::Create("A")->GetTransform();
    t->SetPosition({1, 2, 3});
    (void)t->GetPosition();
    // Taken after the write and one read. The matrix and the rotation are first asked for below,
    // so deriving them on demand must not count as a write either.
    const uint32_t version = t->GetPoseVersion();
    const uint64_t writes = Transform::PoseWriteCount();
    (void)t->LocalToWorldMatrix();
    (void)t->TransformPoint({1, 0, 0});
    (void)t->GetRotation();
    EXPECT_EQ(t->GetPoseVersion(), version);
    EXPECT_EQ(Transform::PoseWriteCount(), writes);
}

INSTANTIATE_TEST_SUITE_P(Edits, TransformCacheTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) {
                             // googletest wants unique names of letters, digits and underscores
                             // here, so a new entry in kEdits needs such a name.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tw::testing
