/*
 * Checks object pooling at three levels: a GOPool that copies one template, a pool map that finds
 * pools by template name, and a container that lists its children and kills them together. Test
 * components write their hooks to a shared Journal, so the tests can compare the exact order of
 * calls, while the captured log shows which misuse is reported and which is ignored quietly. Types
 * are registered before the scene is set up. Many tests clear the journal or the log after their
 * preparation, so that only the step under test is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TempResources.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/GOPool.h"
#include "framework/core/GameObjectPrefab.h"
#include "framework/core/TGameObjectContainerPrefab.h"
#include "framework/core/TGameObjectPool.h"

namespace Skerrow {
namespace {

using testing::Journal;
using testing::Note;
using tw::GameObject;
using tw::LogLevel;
using tw::Vector3;

// Notes its hooks as "<object name>.<hook>".
class PooledThing : public GameObjectPrefab {
  public:
    int Weight = 0;  // saved, so copies carry it
    std::function<void()> WhenDied;

    // The prefab name is part of the note, which proves that the pool sets it before it calls this
    // hook.
    void OnAlloc() override { Note(GetName() + ".OnAlloc " + PrefabName()); }
    // The active state is read at the moment of the call, so the note shows whether the pool frees
    // before or after it deactivates the object.
    void OnFree() override {
        Note(GetName() + ".OnFree active=" + tw::ToText(GetGameObject()->ActiveInHierarchy()));
    }
    void OnSpawn() override { Note(GetName() + ".OnSpawn"); }
    void OnDied() override {
        Note(GetName() + ".OnDied");
        // The callback runs before the base hook, which is what takes the object out of its
        // container. A test can therefore change the container's list in the middle of a death.
        if (WhenDied)
            WhenDied();
        GameObjectPrefab::OnDied();
    }

  protected:
    void Awake() override { Note(GetName() + ".Awake"); }
    void OnEnable() override { Note(GetName() + ".OnEnable"); }
    void OnDisable() override { Note(GetName() + ".OnDisable"); }
};

// A pooled object that does not derive from the pooled base.
class OtherPooled : public tw::Behaviour, public virtual IGameObjectPrefabInstance {
  public:
    const std::string& PrefabName() const override { return mName; }
    void SetPrefabName(std::string rName) override { mName = std::move(rName); }
    GameObject* GO() const override { return GetGameObject(); }
    void OnAlloc() override {}
    void OnFree() override {}

  private:
    std::string mName;
};

// A child that never leaves its container on its own.
class Sticky : public tw::Behaviour, public virtual IGenerateObject {
  public:
    void OnSpawn() override {}
    void OnDied() override { Note(GetName() + ".OnDied"); }
};

// Notes each child handed to it for freeing. Overriding the one-argument OnFree would hide the
// other inherited OnFree overloads by C++ name lookup, so the using declaration brings them back.
class Box : public TGameObjectContainerPrefab {
  public:
    using TGameObjectContainerPrefab::OnFree;
    void OnFree(IGenerateObject* rChild) override {
        // The child arrives as an interface that has no object name, so a cross-cast to the
        // component side is needed. It gives null for a child that is not a component, and the
        // note then says "?".
        auto* component = dynamic_cast<tw::Component*>(rChild);
        Note("Box.OnFree " + (component ? component->GetName() : std::string("?")));
    }
};

class TestPoolMap : public TGameObjectPool<TestPoolMap> {};

// Gives its pooled child back to the pool when it is destroyed, as a screen gives back the
// control it holds.
class Holder : public tw::Behaviour {
  public:
    GOPool* Pool = nullptr;
    PooledThing* Held = nullptr;

  protected:
    // By the time this runs the held child is going down with its parent, so the pool receives an
    // object it can no longer park.
    void OnDestroy() override { Pool->TFree(Held); }
};

// Frees a pooled copy when it goes itself, as a screen frees the widgets it took.
class FreesOnDestroy : public tw::Behaviour {
  public:
    GOPool* Pool = nullptr;
    GameObject* Copy = nullptr;

  protected:
    // Uses the untyped Free, where Holder uses TFree, so both ways into the pool are tried during
    // a destruction.
    void OnDestroy() override { Pool->Free(Copy); }
};

// Runs again for every test, since the fixture calls it from SetUp. The framework types come first
// because the test types name them as bases.
void RegisterTestTypes() {
    RegisterFrameworkCoreTypes();
    RegisterFrameworkSceneTypes();
    tw::Class<PooledThing>("Test.PooledThing")
        .Base<GameObjectPrefab>()
        .Field("Weight", &PooledThing::Weight);
    tw::Class<OtherPooled>("Test.OtherPooled")
        .Base<tw::Behaviour>()
        .Implements<IGameObjectPrefabInstance>();
    tw::Class<Sticky>("Test.Sticky").Base<tw::Behaviour>().Implements<IGenerateObject>();
    tw::Class<Box>("Test.Box").Base<TGameObjectContainerPrefab>();
    tw::Class<Holder>("Test.Holder").Base<tw::Behaviour>();
    tw::Class<FreesOnDestroy>("Test.FreesOnDestroy").Base<tw::Behaviour>();
    // The pool base is registered under the name of the concrete map, just before the map names
    // that base in its own registration.
    RegisterGameObjectPoolBase<TestPoolMap>("Test.TestPoolMap");
    tw::Class<TestPoolMap>("Test.TestPoolMap")
        .Base<TGameObjectPool<TestPoolMap>>()
        .Attr<SingletonSettingAttribute>(SingletonSettingType::Runtime,
                                         "Assets/Test/Resources/TestPoolMap.asset");
}

class GOPoolTest : public testing::SceneTest {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        SceneTest::SetUp();
    }

    // A template named `name` carrying a PooledThing.
    static GameObject* Template(const std::string& name, int weight = 0) {
        // The weight marks which template a copy came from: a test gives two templates the same
        // name but different weights and reads the weight back from the copy.
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<PooledThing>()->Weight = weight;
        return t;
    }
};

TEST_F(GOPoolTest, ReusesTheOldestParkedInstanceFirst) {
    GOPool pool(Template("Crate"), nullptr);
    GameObject* a = pool.Alloc();
    GameObject* b = pool.Alloc();
    ASSERT_NE(a, b);
    // The order of these two calls decides the order of the next allocations: a was parked first,
    // so it is handed out first. A last-in, first-out pool would return b.
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

// Partly drained and refilled again and again, so the waiting list is compacted under it.
TEST_F(GOPoolTest, StaysOldestFirstThroughManyPartRoundTrips) {
    GOPool pool(Template("Crate"), nullptr);
    std::vector<GameObject*> queue;  // what the pool should hand out next, oldest first
    for (int i = 0; i < 5; ++i)
        queue.push_back(pool.Alloc());
    for (GameObject* go : queue)
        pool.Free(go);
    // With copies 0 to 4 waiting, round one takes 0, 1, 2 and gives them back, leaving 3, 4, 0, 1,
    // 2; round two then takes 3, 4, 0. The list never empties between rounds, so entries already
    // handed out have to be dropped while others still wait.
    for (int round = 0; round < 40; ++round) {
        // Take the three oldest and give them back: they wait behind the rest.
        std::vector<GameObject*> taken;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = pool.Alloc();
            // ASSERT stops the test here, because after one wrong object the model queue and the
            // pool would disagree in every later round.
            ASSERT_EQ(go, queue.front()) << "round " << round;
            queue.erase(queue.begin());
            EXPECT_FALSE(pool.IsParked(go));
            taken.push_back(go);
        }
        for (GameObject* go : taken) {
            pool.Free(go);
            queue.push_back(go);
            EXPECT_TRUE(pool.IsParked(go));
        }
        EXPECT_EQ(pool.FreeCount(), queue.size());
    }
}

TEST_F(GOPoolTest, CopiesAreNamedLikeTheirTemplateAndCarryItsFields) {
    GOPool pool(Template("Crate", 7), nullptr);
    PooledThing* thing = pool.TAlloc<PooledThing>();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->GetName(), "Crate");
    EXPECT_EQ(thing->PrefabName(), "Crate");
    EXPECT_EQ(thing->Weight, 7);
    // The copy must be a live object even though its source is a template, which is why both flags
    // are checked.
    EXPECT_FALSE(thing->GetGameObject()->IsTemplate());
    EXPECT_TRUE(thing->GetGameObject()->ActiveInHierarchy());
}

TEST_F(GOPoolTest, EnableHooksRunBeforeOnAllocAndOnFreeWhileStillActive) {
    GOPool pool(Template("Crate"), nullptr);
    PooledThing* thing = pool.TAlloc<PooledThing>();
    // The new copy runs its hooks before it is renamed, so they see the copy's name.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Crate(Clone).Awake", "Crate(Clone).OnEnable",
                                                   "Crate.OnAlloc Crate"}));
    Journal().clear();
    pool.TFree(thing);
    // OnFree is called before the deactivation, so a component can still clean up while its object
    // is active; OnDisable follows.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Crate.OnFree active=True", "Crate.OnDisable"}));
    Journal().clear();
    EXPECT_EQ(pool.TAlloc<PooledThing>(), thing);
    // A reused copy gets no second Awake. State that must be fresh for each use therefore belongs
    // in OnEnable or OnAlloc.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Crate.OnEnable", "Crate.OnAlloc Crate"}));
}

TEST_F(GOPoolTest, FreeParksUnderTheParkingObjectAndAllocDetachesKeepingThePose) {
    GameObject* parking = GameObject::Create("Parking");
    // The parking object is moved off the origin so that world and local positions differ; at the
    // origin the pose checks below could not tell them apart.
    parking->GetTransform()->SetPosition(Vector3(10, 0, 0));
    GOPool pool(Template("Crate"), parking);
    EXPECT_EQ(pool.FreeParent.Get(), parking);

    GameObject* go = pool.Alloc();
    go->GetTransform()->SetPosition(Vector3(1, 2, 3));
    pool.Free(go);
    EXPECT_EQ(go->GetTransform()->GetParent(), parking->GetTransform());
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    // The world position is kept, so the local one is relative to the parking object: 1 - 10 = -9
    // on the x axis.
    EXPECT_EQ(go->GetTransform()->GetLocalPosition(), Vector3(-9, 2, 3));
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(pool.IsParked(go));

    EXPECT_EQ(pool.Alloc(), go);
    // Allocation gives a root object. A caller that wants it under a parent must attach it after
    // each Alloc.
    EXPECT_EQ(go->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(go->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(pool.IsParked(go));
}

TEST_F(GOPoolTest, ItsOwnParkingObjectIsHiddenNamedLikeTheTemplateAndSurvivesLoads) {
    // The next scene is registered with an empty builder, so whatever is alive after the load has
    // survived it.
    tw::SceneManager::RegisterScene("NextLevel", [](tw::Scene&) {});
    GOPool pool(Template("Crate"), nullptr);
    GameObject* parking = pool.FreeParent.Get();
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->GetName(), "Crate");
    EXPECT_TRUE(parking->IsHidden());
    EXPECT_EQ(parking->GetScene(), tw::SceneManager::KeptThroughLoadsScene());

    GameObject* go = pool.Alloc();
    pool.Free(go);
    // The weak reference tells whether the parked copy outlived the load before the raw pointer is
    // compared again.
    tw::Ref<GameObject> parked(go);
    tw::SceneManager::LoadScene("NextLevel");
    Step();
    EXPECT_TRUE(parked);
    EXPECT_TRUE(pool.FreeParent);
    EXPECT_EQ(pool.Alloc(), go);
    // Scene registration is static and would otherwise stay in place for later tests.
    tw::SceneManager::UnregisterScene("NextLevel");
}

TEST_F(GOPoolTest, APoolIsMadeForATemplateWithoutTheInterface) {
    GameObject* plain = GameObject::CreateTemplate("Plain");
    GOPool pool(plain, nullptr);
    // The missing interface is reported when the pool is built, not at allocation, and the pool
    // stays usable: Alloc still gives a renamed copy.
    EXPECT_EQ(Logged(LogLevel::Error),
              (std::vector<std::string>{"Plain 不包含IGameObjectPrefabInstance类型!"}));
    GameObject* go = pool.Alloc();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetName(), "Plain");
}

TEST_F(GOPoolTest, AllocationWithoutTheRequiredComponentParksTheCopyAndGivesNothing) {
    GameObject* t = GameObject::CreateTemplate("Barrel");
    t->AddComponent<OtherPooled>();
    GOPool pool(t, nullptr);
    // Drops anything logged while the pool was built, so the next check sees only the message from
    // TAlloc.
    log.Clear();
    // The copy has already been made when the component is found missing, so it has to go back to
    // the pool or it would be lost.
    EXPECT_EQ(pool.TAlloc<PooledThing>(), nullptr);
    EXPECT_EQ(Logged(LogLevel::Error), (std::vector<std::string>{"Barrel 不包含PooledThing类型!"}));
    // The copy is not left active in the world; the next allocation reuses it.
    EXPECT_EQ(pool.FreeCount(), 1u);
    OtherPooled* other = pool.TAlloc<OtherPooled>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->PrefabName(), "Barrel");
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(GOPoolTest, ASecondFreeOfAParkedObjectOnlyWarns) {
    GOPool pool(Template("Crate"), nullptr);
    PooledThing* thing = pool.TAlloc<PooledThing>();
    pool.TFree(thing);
    Journal().clear();
    // Both ways of freeing are tried on the parked object, and each gives one warning.
    pool.TFree(thing);
    pool.Free(thing->GetGameObject());
    EXPECT_TRUE(Journal().empty());  // no second OnFree
    EXPECT_EQ(Logged(LogLevel::Warning),
              (std::vector<std::string>{"Crate 已在对象池中, 重复回收已忽略!",
                                        "Crate 已在对象池中, 重复回收已忽略!"}));
    EXPECT_EQ(pool.FreeCount(), 1u);
    PooledThing* first = pool.TAlloc<PooledThing>();
    // If the repeated frees had listed the object twice, this second allocation would return the
    // same copy to two owners.
    PooledThing* second = pool.TAlloc<PooledThing>();
    EXPECT_EQ(first, thing);
    EXPECT_NE(second, thing);
}

TEST_F(GOPoolTest, DeadAndMissingInstancesAreIgnored) {
    GOPool pool(Template("Crate"), nullptr);
    pool.TFree<PooledThing>(nullptr);
    pool.Free(nullptr);
    PooledThing* thing = pool.TAlloc<PooledThing>();
    GameObject* go = thing->GetGameObject();
    // The copy dies while it is out of the pool. The later Free must recognise this, parking
    // nothing and logging nothing.
    tw::Object::DestroyImmediate(go);
    pool.Free(go);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GOPoolTest, ACopyFreedWhileItsParentIsDestroyedGoesWithItQuietly) {
    GOPool pool(Template("Crate"), nullptr);
    GameObject* screen = GameObject::Create("Screen");
    GameObject* copy = pool.Alloc();
    copy->GetTransform()->SetParent(screen->GetTransform(), false);
    auto* frees = screen->AddComponent<FreesOnDestroy>();
    frees->Pool = &pool;
    frees->Copy = copy;
    // Destroying the screen runs FreesOnDestroy, which frees the copy while the copy is itself
    // being destroyed as a child of the screen. Parking it then would leave a dead entry in the
    // pool.
    tw::Object::DestroyImmediate(screen);
    EXPECT_EQ(pool.FreeCount(), 0u) << "a copy on its way out is not parked";
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_NE(pool.Alloc(), nullptr);
}

TEST_F(GOPoolTest, ParkedCopiesDestroyedFromOutsideAreReplaced) {
    GOPool pool(Template("Crate"), nullptr);
    GameObject* go = pool.Alloc();
    pool.Free(go);
    tw::Object::DestroyImmediate(pool.FreeParent.Get());  // takes its parked children along
    EXPECT_FALSE(pool.FreeParent);
    // The waiting entry now points to a dead object, so Alloc has to pass over it and make a new
    // copy. The count of 0 below shows that the dead entry is gone as well.
    GameObject* fresh = pool.Alloc();
    ASSERT_TRUE(tw::IsAlive(fresh));
    EXPECT_EQ(pool.FreeCount(), 0u);
    pool.Free(fresh);
    // The replacement is made no later than the next Free, so FreeParent can be empty in between
    // and must be checked before use.
    ASSERT_TRUE(pool.FreeParent);  // a new parking object
    EXPECT_EQ(fresh->GetTransform()->GetParent(), pool.FreeParent->GetTransform());
}

// A copy destroyed along with the object it hangs under cannot be parked any more.
TEST_F(GOPoolTest, AFreeFromTheDestructionOfItsParentIsIgnoredQuietly) {
    GOPool pool(Template("Crate"), nullptr);
    GameObject* screen = GameObject::Create("Screen");
    auto* holder = screen->AddComponent<Holder>();
    holder->Pool = &pool;
    holder->Held = pool.TAlloc<PooledThing>();
    holder->Held->GetTransform()->SetParent(screen->GetTransform(), false);
    Journal().clear();
    log.Clear();
    tw::Object::DestroyImmediate(screen);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    // Other hooks, such as OnDisable, may be noted during the destruction; only OnFree would mean
    // that the pool accepted the object.
    for (const std::string& note : Journal())
        EXPECT_EQ(note.find("OnFree"), std::string::npos) << note;
    EXPECT_EQ(pool.FreeCount(), 0u);
    GameObject* next = pool.Alloc();
    ASSERT_TRUE(tw::IsAlive(next));
    // Two copies were made: the one lost with the screen and the one just allocated. MadeCount
    // does not go down when a copy dies.
    EXPECT_EQ(pool.MadeCount(), 2u);
}

// A pool that kept making copies while its parked ones waited would grow without bound.
TEST_F(GOPoolTest, CountsOnlyTheCopiesItMakesNotTheOnesItHandsOutAgain) {
    GOPool pool(Template("Crate"), nullptr);
    for (int round = 0; round < 50; ++round) {
        GameObject* a = pool.Alloc();
        GameObject* b = pool.Alloc();
        // Freeing b before a swaps the order in which the next round gets them. Over 50 rounds
        // that is 100 allocations served by 2 copies.
        pool.Free(b);
        pool.Free(a);
    }
    EXPECT_EQ(pool.MadeCount(), 2u);
    EXPECT_EQ(pool.FreeCount(), 2u);
    // A parked copy destroyed from outside is made anew, and counted.
    tw::Object::DestroyImmediate(pool.FreeParent.Get());
    ASSERT_TRUE(tw::IsAlive(pool.Alloc()));
    // Both parked copies died with the parking object, but only one allocation followed, so the
    // count goes from 2 to 3 and not to 4.
    EXPECT_EQ(pool.MadeCount(), 3u);
}

class PoolMapTest : public GOPoolTest {
  protected:
    tw::testing::TempResources resources;
};

TEST_F(PoolMapTest, IsASettingsAssetWhosePoolsAreFoundByTemplateName) {
    // The file has the same base name as the asset path given in the type's singleton setting, and
    // its $type is the registered class name. Both must stay in step with RegisterTestTypes.
    resources.Write("TestPoolMap.json", R"({"$type":"Test.TestPoolMap"})");
    TestPoolMap* map = TestPoolMap::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->NameToPrefabs.empty());
    map->AddPrefab(Template("Crate"));
    PooledThing* thing = map->TAlloc<PooledThing>("Crate");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->PrefabName(), "Crate");
    map->TFree(thing);
    EXPECT_FALSE(thing->GetGameObject()->ActiveSelf());
    EXPECT_EQ(map->FindPool("Crate")->FreeCount(), 1u);
    // The instance is shared static state, so it is dropped before the temporary resources behind
    // it go away.
    TestPoolMap::DestroyInstance();
}

TEST_F(PoolMapTest, AddPrefabKeepsTheFirstTemplateOfANameAndIgnoresDeadOnes) {
    // A local map is enough here: registering and looking up prefabs does not go through the
    // singleton instance.
    TestPoolMap map;
    map.AddPrefab(nullptr);
    GameObject* dead = Template("Gone");
    tw::Object::DestroyImmediate(dead);
    map.AddPrefab(dead);
    EXPECT_TRUE(map.NameToPrefabs.empty());

    map.AddPrefab(Template("Crate", 1));
    map.AddPrefab(Template("Crate", 2));
    ASSERT_EQ(map.NameToPrefabs.size(), 1u);
    // Weight 1 shows that the second template of the same name was ignored and did not replace the
    // first.
    EXPECT_EQ(map.TAlloc<PooledThing>("Crate")->Weight, 1);
}

TEST_F(PoolMapTest, UnregisteredNamesGiveNothingAndLeaveObjectsWhereTheyAre) {
    TestPoolMap map;
    map.AddPrefab(Template("Crate"));
    log.Clear();
    EXPECT_EQ(map.TAlloc<PooledThing>("Nope"), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    PooledThing* thing = map.TAlloc<PooledThing>("Crate");
    // TFree picks the pool by the prefab name stored on the object. Renaming it makes the lookup
    // fail, so the object keeps its active state and its place, and no hook runs.
    thing->SetPrefabName("Nope");
    Journal().clear();
    map.TFree(thing);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(thing->GetGameObject()->ActiveSelf());
    EXPECT_EQ(thing->GetTransform()->GetParent(), nullptr);
    map.TFree<PooledThing>(nullptr);
}

// The box is scaled by 2 and the children by 3, so a scale that is reset on joining can be told
// from one that is merely kept.
class ContainerTest : public GOPoolTest {
  protected:
    Box* MakeBox() {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        return go->AddComponent<Box>();
    }
    PooledThing* Child(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
        return go->AddComponent<PooledThing>();
    }
    static std::vector<std::string> Listed(const Box& box) {
        std::vector<std::string> out;
        // Every listed entry must be a living component here, because the cast result is used
        // without a check.
        for (const auto& entry : box.ObjectList())
            out.push_back(dynamic_cast<tw::Component*>(entry.Get())->GetName());
        return out;
    }
};

TEST_F(ContainerTest, SettingTheContainerMovesTheObjectBetweenContainers) {
    Box* first = MakeBox();
    Box* second = MakeBox();
    PooledThing* child = Child("c1");
    child->GetTransform()->SetPosition(Vector3(4, 0, 0));

    child->SetContainer(first);
    EXPECT_EQ(child->Container(), first);
    EXPECT_EQ(child->GetTransform()->GetParent(), first->GetTransform());
    EXPECT_EQ(child->GetTransform()->GetPosition(), Vector3(4, 0, 0));
    // Joining resets the local scale to 1. Keeping the world scale would have given 3 / 2 = 1.5.
    // The world position, in contrast, is kept.
    EXPECT_EQ(child->GetTransform()->GetLocalScale(), Vector3::One());
    EXPECT_EQ(Listed(*first), (std::vector<std::string>{"c1"}));

    child->SetContainer(second);
    EXPECT_TRUE(Listed(*first).empty());
    EXPECT_EQ(Listed(*second), (std::vector<std::string>{"c1"}));

    // None: out of the old container, still attached under it.
    child->SetContainer(nullptr);
    EXPECT_TRUE(Listed(*second).empty());
    EXPECT_EQ(child->Container(), nullptr);
    EXPECT_EQ(child->GetTransform()->GetParent(), second->GetTransform());
}

TEST_F(ContainerTest, OnDiedLeavesTheContainerButKeepsItStored) {
    Box* box = MakeBox();
    PooledThing* child = Child("c1");
    child->SetContainer(box);
    child->OnDied();
    EXPECT_TRUE(Listed(*box).empty());
    // Death removes the child from the list only; its own link to the container stays until
    // SetContainer changes it. Container() therefore does not prove that the child is still
    // listed.
    EXPECT_EQ(child->Container(), box);
    child->SetContainer(nullptr);  // a second removal is harmless
    EXPECT_TRUE(Listed(*box).empty());
}

TEST_F(ContainerTest, ClearAndFreeKillsThenFreesEachChildInListOrder) {
    Box* box = MakeBox();
    for (const char* name : {"c1", "c2", "c3"})
        Child(name)->SetContainer(box);
    Journal().clear();
    box->OnDied();  // the container's death is ClearAndFree
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c1.OnDied", "Box.OnFree c1", "c2.OnDied",
                                                   "Box.OnFree c2", "c3.OnDied", "Box.OnFree c3"}));
    EXPECT_TRUE(box->ObjectList().empty());
}

TEST_F(ContainerTest, ClearAndFreeSurvivesChildrenThatChangeTheList) {
    Box* box = MakeBox();
    PooledThing* c1 = Child("c1");
    PooledThing* c2 = Child("c2");
    PooledThing* c3 = Child("c3");
    c1->SetContainer(box);
    c2->SetContainer(box);
    box->Add(c1);  // listed twice
    c3->SetContainer(box);
    GameObject* stickyObject = GameObject::Create("sticky");
    box->Add(stickyObject->AddComponent<Sticky>());
    // c1's death takes its sibling c2 along; a late child joins from c3's death.
    c1->WhenDied = [&] { box->Remove(c2); };
    PooledThing* late = Child("late");
    c3->WhenDied = [&] { late->SetContainer(box); };
    Journal().clear();

    // The list starts as c1, c2, c1, c3, sticky. The death of c1 removes c2, which is then neither
    // killed nor freed, and the second c1 entry is not handled again. Sticky does not remove
    // itself, so the container has to drop it. The late child joins during the death of c3, behind
    // sticky, and is still processed in the same call.
    box->ClearAndFree();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"c1.OnDied", "Box.OnFree c1", "c3.OnDied", "Box.OnFree c3",
                                        "sticky.OnDied", "Box.OnFree sticky", "late.OnDied",
                                        "Box.OnFree late"}));
    EXPECT_TRUE(box->ObjectList().empty());
}

TEST_F(ContainerTest, RemoveTakesTheFirstEntryOnly) {
    Box* box = MakeBox();
    PooledThing* c1 = Child("c1");
    PooledThing* c2 = Child("c2");
    box->Add(c1);
    box->Add(c2);
    box->Add(c1);
    // From c1, c2, c1 this leaves c2, c1. A child added twice needs two removals.
    box->Remove(c1);
    EXPECT_EQ(Listed(*box), (std::vector<std::string>{"c2", "c1"}));
    // Null is ignored in both directions, so the list holds no empty entries.
    box->Remove(nullptr);
    box->Add(nullptr);
    EXPECT_EQ(Listed(*box), (std::vector<std::string>{"c2", "c1"}));
}

}  // namespace
}  // namespace Skerrow
