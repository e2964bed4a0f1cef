/*
 * Runs 50 seeded sequences of random work on the object tree and checks after the frames they step
 * that active state, hooks and the list of updated behaviours still agree. The test loop and the
 * hooks of Meddler draw from one shared generator and one shared pool of handles, so a hook can
 * change or destroy the very object that is being worked on. Each seed starts with a reseeded
 * generator and an empty pool, and ends with a reset that must leave nothing running.
 */
#include "tests/engine/core/EngineFixture.h"

#include <random>

#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tw::testing {
namespace {

// Destroyed objects keep their entry, whose handle then reads as null.
std::vector<Ref<GameObject>>& Pool() {
    static std::vector<Ref<GameObject>> objects;
    return objects;
}
std::mt19937& Rng() {
    static std::mt19937 rng;
    return rng;
}
GameObject* Pick() {
    auto& p = Pool();
    if (p.empty())
        return nullptr;
    // Can be null even with a filled pool, when the chosen object is gone; callers check the
    // result or pass it to calls that must accept null.
    return p[Rng()() % p.size()].Get();
}

Routine Wander(Ref<GameObject> self) {
    for (int i = 0; i < 4; ++i) {
        co_await WaitForNextFrame{};
        // The object may have been destroyed during the wait, so the handle is read again after
        // each one.
        if (!self)
            co_return;
        if (GameObject* other = Pick(); other && Rng()() % 8 == 0)
            other->SetActive(!other->ActiveSelf());
    }
}

// Does something unexpected to the tree from inside its hooks.
class Meddler : public Behaviour, public Copyable {
  public:
    // Supplies the fresh component for a copy, needed because the test instantiates a template
    // that carries Meddlers.
    std::unique_ptr<Component> NewEmpty() const override { return std::make_unique<Meddler>(); }

  protected:
    void Awake() override { Meddle(); }
    void OnEnable() override {
        Meddle();
        if (Rng()() % 3 == 0)
            StartCoroutine(Wander(GetGameObject()));
    }
    void Update() override { Meddle(); }
    void OnDisable() override { Meddle(); }
    void OnDestroy() override {
        if (Rng()() % 4 == 0)
            Object::Destroy(Pick());
    }

  private:
    void Meddle() {
        // A change made here can run further hooks, which meddle in turn. Nested calls at depth 1
        // to 3 may act and the fourth does nothing, which bounds the recursion.
        if (++sDepth < 4) {
            GameObject* other = Pick();
            // Six of the sixteen draws act; the other ten leave the tree alone.
            switch (Rng()() % 16) {
                case 0:
                    if (other)
                        other->SetActive(!other->ActiveSelf());
                    break;
                case 1:
                    Object::Destroy(other);
                    break;
                case 2:
                    // May destroy the object whose hook is running, or one of its parents.
                    Object::DestroyImmediate(other);
                    break;
                case 3:
                    if (other)
                        other->GetTransform()->SetParent(GetTransform(), Rng()() % 2);
                    break;
                case 4:
                    Pool().emplace_back(GameObject::Create("m", GetTransform()));
                    break;
                case 5:
                    SetEnabled(false);
                    break;
                default:
                    break;
            }
        }
        // Runs on every path, also when the limit was reached, so the depth returns to 0. The
        // counter is static, so this touches no member of an object that may just have been
        // destroyed.
        --sDepth;
    }
    static inline int sDepth = 0;
};

// Counts the active and enabled behaviours by walking all objects, and compares the sum with the
// count that Lifecycle keeps. A behaviour missing from the update list, or left in it after being
// disabled, makes the two differ.
void CheckInvariants() {
    size_t expectedUpdated = 0;
    SceneManager::ForEachObject(
        [&](GameObject& go) {
            EXPECT_TRUE(go.IsAlive());
            EXPECT_EQ(go.IsLive(), go.ActiveInHierarchy()) << go.GetName();
            for (size_t i = 0; i < go.ComponentCount(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(go.GetComponentAt(i));
                if (b && b->IsActiveAndEnabled())
                    ++expectedUpdated;
            }
            // Returning true lets the walk go on to the next object.
            return true;
        },
        true);
    EXPECT_EQ(expectedUpdated, Lifecycle::UpdatedCount());
}

class StressTest : public EngineTest {};

TEST_F(StressTest, RandomTreeWorkKeepsHooksAndUpdatesInStep) {
    SceneManager::RegisterScene("Stress", [](Scene& scene) {
        GameObject* root = scene.CreateGameObject("s");
        root->AddComponent<Meddler>();
        // Objects built by a load join the pool too, so later random work reaches them.
        Pool().emplace_back(root);
        Pool().emplace_back(GameObject::Create("sc", root->GetTransform()));
        Pool().back()->AddComponent<Meddler>();
    });
    for (unsigned seed = 1; seed <= 50; ++seed) {
        // Pick() takes its draw modulo the pool size, so both the seed and an empty pool are
        // needed to repeat a sequence.
        Rng().seed(seed);
        Pool().clear();
        // The template is not put in the pool, so Pick() cannot return it and it stays usable for
        // the whole run.
        GameObject* tmpl = GameObject::CreateTemplate("T");
        tmpl->AddComponent<Meddler>();
        GameObject::Create("TC", tmpl->GetTransform())->AddComponent<Meddler>();
        for (int op = 0; op < 400; ++op) {
            GameObject* target = Pick();
            // The draws 7 and 11 have no case and fall to the default, so about one operation in
            // six steps a frame and checks it.
            switch (Rng()() % 12) {
                case 0:
                    Pool().emplace_back(
                        GameObject::Create("n", target ? target->GetTransform() : nullptr));
                    break;
                case 1:
                    if (target)
                        target->AddComponent<Meddler>();
                    break;
                case 2:
                    if (target)
                        target->SetActive(!target->ActiveSelf());
                    break;
                case 3:
                    Object::DestroyImmediate(target);
                    break;
                case 4:
                    // The hooks of a new copy may destroy it again, so the result is tested before
                    // it joins the pool.
                    if (GameObject* copy =
                            Instantiate(tmpl, target ? target->GetTransform() : nullptr)) {
                        Pool().emplace_back(copy);
                    }
                    break;
                case 5:
                    if (target) {
                        GameObject* other = Pick();
                        // The second pick can be the target itself or one of its descendants, so
                        // impossible parents are asked for as well.
                        target->GetTransform()->SetParent(other ? other->GetTransform() : nullptr);
                    }
                    break;
                case 6:
                    Object::Destroy(target);
                    break;
                case 8:
                    Object::DontDestroyOnLoad(target);
                    break;
                case 9:
                    SceneManager::LoadScene(
                        "Stress", Rng()() % 2 ? LoadSceneMode::Single : LoadSceneMode::Additive);
                    break;
                case 10:
                    // The target may carry no Meddler, in which case null is passed on.
                    if (target)
                        Object::DestroyImmediate(target->GetComponent<Meddler>());
                    break;
                default:
                    Step(0.02);
                    CheckInvariants();
                    break;
            }
            // Stops at the first failure, as later checks would mostly report its consequences.
            if (HasFailure())
                return;
        }
        SceneManager::Reset();
        // Every scene is gone by now, so a routine or an updated behaviour that is left has
        // outlived its object and would disturb the next seed.
        EXPECT_EQ(0u, RoutineScheduler::RunningCount());
        EXPECT_EQ(0u, Lifecycle::UpdatedCount());
        Time::Reset(clock);
    }
    SceneManager::UnregisterScene("Stress");
}

}  // namespace
}  // namespace tw::testing
