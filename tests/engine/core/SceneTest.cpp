/*
 * Exercises loading and unloading of scenes that are registered by name with a builder function. A
 * load is only requested at first; the next Step() clears the old scenes if the load replaces
 * them, runs the builder and then the hooks of the new objects. The tests read the outcome from
 * searches by name, from the scene manager's counts and active scene, and from the journal that
 * the recorder components write. Objects marked to survive are moved to a scene of their own,
 * which a replacing load leaves alone.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tw::testing {
namespace {

using Strings = std::vector<std::string>;

// Finds its child's recorder at creation: the whole scene must exist by then.
class Looker : public Behaviour {
  public:
    bool sawChild = false;

  protected:
    void Awake() override {
        sawChild = GetComponentInChildren<Recorder>() != nullptr;
        Note(GetName() + ".Looker.Awake");
    }
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Launcher", [](Scene& scene) {
            GameObject* root = scene.CreateGameObject("Menu");
            // The component is added before its child exists, so it can find the child's recorder
            // only if Awake is held back until the builder has returned.
            root->AddComponent<Looker>();
            GameObject::Create("Button", root->GetTransform())->AddComponent<Recorder>();
        });
        SceneManager::RegisterScene(
            "Enter", [](Scene&) { GameObject::Create("World")->AddComponent<Recorder>(); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The names registered in SetUp are taken out again, so that they do not reach other
        // tests.
        SceneManager::UnregisterScene("Launcher");
        SceneManager::UnregisterScene("Enter");
    }
};

TEST_F(SceneTest, ALoadCompletesAtTheStartOfTheNextFrameWithHooksAfterTheBuild) {
    EXPECT_EQ("Untitled", SceneManager::GetActiveScene()->GetName());
    SceneManager::LoadScene("Launcher");
    // The request alone builds nothing; the old scene stays in place until the next frame starts.
    EXPECT_EQ(nullptr, GameObject::Find("Menu"));
    Step();
    Scene* launcher = SceneManager::GetActiveScene();
    EXPECT_EQ("Launcher", launcher->GetName());
    EXPECT_TRUE(launcher->IsLoaded());
    GameObject* menu = GameObject::Find("Menu");
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->GetComponent<Looker>()->sawChild);
    EXPECT_EQ((Strings{"Menu.Looker.Awake", "Button.Awake", "Button.OnEnable", "Button.Start",
                       "Button.Update", "Button.LateUpdate"}),
              Journal());
}

TEST_F(SceneTest, ASingleLoadReplacesTheScenesButKeepsObjectsMarkedToSurvive) {
    SceneManager::LoadScene("Launcher");
    Step();
    // Handles and not plain pointers, because the load destroys both objects and the checks
    // afterwards must be able to read them as absent.
    Ref<Scene> launcher(SceneManager::GetActiveScene());
    Ref<GameObject> menu(GameObject::Find("Menu"));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keptChild = GameObject::Create("KeptChild", keeper->GetTransform());
    keptChild->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper);
    // Marking the parent moves the whole tree, so the child has changed scene without being marked
    // itself.
    EXPECT_EQ(SceneManager::KeptThroughLoadsScene(), keptChild->GetScene());
    Journal().clear();

    SceneManager::LoadScene("Enter");
    Step();
    EXPECT_FALSE(launcher);
    EXPECT_FALSE(menu);
    EXPECT_EQ("Enter", SceneManager::GetActiveScene()->GetName());
    EXPECT_EQ(1, SceneManager::SceneCount());
    EXPECT_TRUE(IsAlive(keptChild));
    EXPECT_EQ(keptChild, GameObject::Find("Keeper/KeptChild"));
    // The old scene's objects go first, then the new scene's objects are created.
    ASSERT_GE(Journal().size(), 4u);
    // Only the first four lines are compared. The kept child adds none before them, as it is
    // neither disabled nor woken again by the load.
    EXPECT_EQ((Strings{"Button.OnDisable", "Button.OnDestroy", "World.Awake", "World.OnEnable"}),
              Strings(Journal().begin(), Journal().begin() + 4));
    // Exactly one update in the frame of the load: the kept object is neither skipped nor updated
    // twice.
    EXPECT_EQ(1u, Lines("KeptChild.Update").size());
}

TEST_F(SceneTest, AResidentObjectSurvivesLoadsAndIsMarkedNeverSavedNorReleased) {
    SceneManager::LoadScene("Launcher");
    Step();
    // No DontDestroyOnLoad follows here; CreateResident must itself put the object where loads do
    // not reach it.
    GameObject* resident = GameObject::CreateResident("Receiver");
    resident->AddComponent<Recorder>();
    EXPECT_TRUE(HasFlag(resident->GetHideFlags(), HideFlags::DontSave));
    EXPECT_TRUE(HasFlag(resident->GetHideFlags(), HideFlags::DontUnloadUnusedAsset));
    // Found by name like any other object, so messages reach it.
    EXPECT_FALSE(resident->IsHidden());

    // Each load replaces the scene of the one before, so survival is tested repeatedly and not
    // just once.
    for (const char* scene : {"Enter", "Launcher", "Enter"}) {
        SceneManager::LoadScene(scene);
        Step();
        EXPECT_TRUE(IsAlive(resident)) << scene;
        EXPECT_EQ(resident, GameObject::Find("Receiver")) << scene;
    }
    EXPECT_EQ(SceneManager::KeptThroughLoadsScene(), resident->GetScene());
}

TEST_F(SceneTest, AnAdditiveLoadKeepsTheLoadedScenes) {
    SceneManager::LoadScene("Launcher");
    Step();
    SceneManager::LoadScene("Enter", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(2, SceneManager::SceneCount());
    // An additive load leaves the active scene as it was; it changes only through SetActiveScene
    // below.
    EXPECT_EQ("Launcher", SceneManager::GetActiveScene()->GetName());
    EXPECT_NE(nullptr, GameObject::Find("Menu"));
    EXPECT_NE(nullptr, GameObject::Find("World"));
    Scene* enter = SceneManager::GetSceneByName("Enter");
    ASSERT_NE(nullptr, enter);
    EXPECT_EQ(1, enter->RootCount());  // the builder's objects went to the scene being built
    EXPECT_TRUE(SceneManager::SetActiveScene(enter));
    // An object created without a parent goes to the active scene, which is now "Enter".
    GameObject* made = GameObject::Create("Made");
    EXPECT_EQ(enter, made->GetScene());

    auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Launcher"));
    ASSERT_NE(nullptr, op);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(1, SceneManager::SceneCount());
    // "Enter" is now the only scene left, so the unload is refused: the caller gets null instead
    // of an operation, and an error is logged.
    EXPECT_EQ(nullptr, SceneManager::UnloadSceneAsync(enter));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Scene \"Enter\" is the last loaded scene and stays"));
}

Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, int* resumedFrame) {
    co_await op;
    *resumedFrame = Time::FrameCount();
}

TEST_F(SceneTest, AnAsynchronousLoadCanBeAwaitedAndHeldBack) {
    // The host has to outlive the load it waits for; if it went with the old scene, its routine
    // would end and the frame number would stay 0.
    Object::DontDestroyOnLoad(GameObject::Create("Host"));
    auto* host = GameObject::Find("Host")->AddComponent<Behaviour>();
    auto op = SceneManager::LoadSceneAsync("Enter");
    ASSERT_NE(nullptr, op);
    op->SetAllowSceneActivation(false);
    int resumed = 0;
    host->StartCoroutine(AwaitLoad(op, &resumed));
    Step();
    Step();
    EXPECT_FALSE(op->IsDone());
    // A load that is held back stops at 0.9 and does not finish, however complete the rest is; two
    // frames have passed here.
    EXPECT_FLOAT_EQ(0.9f, op->Progress());
    EXPECT_EQ(nullptr, GameObject::Find("World"));

    op->SetAllowSceneActivation(true);
    Step();  // frame 3: loaded at its start; the routine sees it done in its step
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(nullptr, GameObject::Find("World"));
    EXPECT_EQ(3, resumed);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(nullptr, SceneManager::LoadSceneAsync("Nowhere"));
    // One error for each refused call, the plain load and the asynchronous one.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Scene \"Nowhere\" is not registered and cannot be loaded"));
    // Refused requests leave nothing queued, so the step keeps the original scene.
    Step();
    EXPECT_EQ("Untitled", SceneManager::GetActiveScene()->GetName());
}

TEST_F(SceneTest, HiddenObjectsAndSearchesOverTheLoadedScenes) {
    GameObject* host = GameObject::Create("CoroutineObject");
    host->SetHideFlags(HideFlags::HideAndDontSave);
    Object::DontDestroyOnLoad(host);
    EXPECT_TRUE(host->IsHidden());
    EXPECT_TRUE(HasFlag(host->GetHideFlags(), HideFlags::DontSave));
    EXPECT_TRUE(HasFlag(host->GetHideFlags(), HideFlags::DontUnloadUnusedAsset));
    // Asking for None gives false even on None itself, since there is no bit to find.
    EXPECT_FALSE(HasFlag(HideFlags::None, HideFlags::None));

    auto* a = GameObject::Create("A")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* b = off->AddComponent<Recorder>();
    host->AddComponent<Recorder>();
    EXPECT_EQ(a, SceneManager::FindObjectOfType<Recorder>());
    // The recorders on "A" and on the hidden host; hiding does not keep an object out of the
    // search, but being inactive does.
    EXPECT_EQ(2u, SceneManager::FindObjectsOfType<Recorder>().size());
    auto all = SceneManager::FindObjectsOfType<Recorder>(true);
    EXPECT_EQ(3u, all.size());
    // The host was created first, yet it does not come ahead of these two, because it has been
    // moved to the kept scene.
    EXPECT_EQ(b, all[1]);
}

TEST_F(SceneTest, KeepingAChildKeepsItsRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    // Only whole trees can be kept: marking the child moves its root too, with a warning that
    // names both.
    Object::DontDestroyOnLoad(child->GetTransform());
    EXPECT_EQ(SceneManager::KeptThroughLoadsScene(), root->GetScene());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "'Child' is not a root; its root 'Root' is kept through loads"));
    // A template is in no scene, so there is nothing to move and the call is refused with an
    // error.
    Object::DontDestroyOnLoad(GameObject::CreateTemplate("T"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Template 'T' is not in a scene and cannot be kept through loads"));
}

}  // namespace
}  // namespace tw::testing
