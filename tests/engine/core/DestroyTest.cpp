/*
 * Pins down when objects die and in which order their hooks run. Destroy marks an object and
 * completes at the end of the frame, which Step runs, while DestroyImmediate finishes inside the
 * call. Recorder components write each hook to a shared journal, and Ref handles show the moment
 * an object is gone. Tests clear the journal after building their objects, so that it holds just
 * the hooks under test.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/SceneManager.h"

namespace tw::testing {
namespace {

using Strings = std::vector<std::string>;

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DeferredDestroyCompletesAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Box", parent->GetTransform());
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> handle(go);
    Ref<Recorder> component(rec);
    Journal().clear();

    Object::Destroy(go);
    // Until the frame ends the object is whole: handles hold, the parent still counts it and no
    // hook has run.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(component);
    EXPECT_EQ(1, parent->GetTransform()->ChildCount());
    EXPECT_TRUE(Journal().empty());

    // The doomed object still gets its full first frame, Start included, before its disable and
    // destroy hooks.
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(0, parent->GetTransform()->ChildCount());
    EXPECT_EQ(
        (Strings{"Box.Start", "Box.Update", "Box.LateUpdate", "Box.OnDisable", "Box.OnDestroy"}),
        Journal());
}

TEST_F(DestroyTest, ImmediateDestroyRunsHooksLeavesTheParentAndClearsHandlesInTheCall) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Box", parent->GetTransform());
    Ref<Recorder> component(go->AddComponent<Recorder>());
    Ref<GameObject> handle(go);
    Ref<Transform> transform(go->GetTransform());
    Journal().clear();

    Object::DestroyImmediate(go);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(0, parent->GetTransform()->ChildCount());
    EXPECT_EQ((Strings{"Box.OnDisable", "Box.OnDestroy"}), Journal());

    // A second request for a destroyed object does nothing.
    Object::DestroyImmediate(go);
    Object::Destroy(go);
    Step();
    // Still the two lines from the first call: neither repeated request ran a hook again.
    EXPECT_EQ(2u, Journal().size());
}

TEST_F(DestroyTest, DestroyingAnObjectDestroysItsChildrenDisableHooksFirst) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Recorder>();
    GameObject* a = GameObject::Create("A", root->GetTransform());
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B", a->GetTransform());
    Ref<Recorder> deep(b->AddComponent<Recorder>());
    Journal().clear();

    Object::DestroyImmediate(root);
    EXPECT_FALSE(deep);
    // The whole tree is disabled from the top down before the first OnDestroy, so a destroy hook
    // finds every object in it already disabled.
    EXPECT_EQ((Strings{"Root.OnDisable", "A.OnDisable", "B.OnDisable", "Root.OnDestroy",
                       "A.OnDestroy", "B.OnDestroy"}),
              Journal());
    EXPECT_EQ(0, SceneManager::GetActiveScene()->RootCount());
}

TEST_F(DestroyTest, ChildrenCanBeDestroyedAtOnceInALoop) {
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 5; ++i)
        GameObject::Create("C", root->GetTransform());
    Transform* t = root->GetTransform();
    int rounds = 0;
    // This ends only because each child leaves its parent inside the call, which brings the next
    // one to index 0. The cap on rounds turns a child that stays into a failed check instead of an
    // endless loop.
    while (t->ChildCount() > 0 && rounds < 100) {
        Object::DestroyImmediate(t->GetChild(0)->GetGameObject());
        ++rounds;
    }
    EXPECT_EQ(5, rounds);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("Box");
    Ref<Recorder> rec(go->AddComponent<Recorder>());
    Object::Destroy(rec.Get());
    // The component can still be found on its object until the frame ends.
    EXPECT_EQ(rec.Get(), go->GetComponent<Recorder>());
    Step();
    EXPECT_FALSE(rec);
    EXPECT_EQ(nullptr, go->GetComponent<Recorder>());
    EXPECT_TRUE(IsAlive(go));
    // What remains is the transform, which counts as a component.
    EXPECT_EQ(1u, go->ComponentCount());
}

TEST_F(DestroyTest, TheTransformGoesOnlyWithItsObject) {
    GameObject* go = GameObject::Create("Box");
    // Asking for the transform alone is refused with an error and changes nothing.
    Object::DestroyImmediate(go->GetTransform());
    EXPECT_TRUE(IsAlive(go->GetTransform()));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The transform of 'Box' goes only with its game object"));
    // Null is accepted by both calls and ignored.
    Object::Destroy(nullptr);
    Object::DestroyImmediate(nullptr);
}

// Destroys its own object in its update; the next component's update still runs.
class SelfDestroyer : public Behaviour {
  protected:
    void Update() override {
        Object::DestroyImmediate(GetGameObject());
        // Runs after the object is destroyed, so it writes fixed text and reads nothing from the
        // component or its object.
        Note("destroyed itself");
    }
};

TEST_F(DestroyTest, AnObjectCanDestroyItselfInsideItsOwnUpdate) {
    GameObject::Create("Doomed")->AddComponent<SelfDestroyer>();
    GameObject::Create("Other")->AddComponent<Recorder>();
    Journal().clear();
    Step();
    // Other's Start comes after the first object's update, so it runs just before Other's own
    // Update and not in an earlier pass over all objects.
    EXPECT_EQ((Strings{"destroyed itself", "Other.Start", "Other.Update", "Other.LateUpdate"}),
              Journal());
    EXPECT_EQ(1, SceneManager::GetActiveScene()->RootCount());
}

TEST_F(DestroyTest, TemplatesAndPlainObjectsAreDestroyedWithoutHooks) {
    GameObject* tmpl = GameObject::CreateTemplate("Crate");
    Ref<Recorder> rec(tmpl->AddComponent<Recorder>());
    Object::DestroyImmediate(tmpl);
    EXPECT_FALSE(rec);
    // The journal was not cleared after the template was built, so this also shows that adding a
    // component to a template runs no Awake or OnEnable.
    EXPECT_TRUE(Journal().empty());

    struct Mesh : Object {};
    // The mesh lives on the test's stack, so destroying it ends its handles and leaves its memory
    // alone.
    Mesh mesh;
    Ref<Mesh> handle(&mesh);
    Object::Destroy(&mesh);
    EXPECT_TRUE(handle);
    Step();
    EXPECT_FALSE(handle);
}

// A destroy hook that asks for more destruction is served in the same frame.
class ChainDestroyer : public Behaviour {
  public:
    Ref<GameObject> next;

  protected:
    void OnDestroy() override { Object::Destroy(next.Get()); }
};

TEST_F(DestroyTest, DestroyRequestsMadeByDestroyHooksCompleteInTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A's destroy hook asks for B while the frame's requests are being completed. The single Step
    // below must therefore also serve requests added during that work.
    a->AddComponent<ChainDestroyer>()->next = b;
    Ref<GameObject> hb(b);
    Object::Destroy(a);
    Step();
    EXPECT_FALSE(hb);
}

}  // namespace
}  // namespace tw::testing
