/*
 * Owns the scenes and applies load and unload requests in batches. Requests are checked and
 * queued; ProcessPendingLoads later carries them out in order through Load and Unload, then
 * completes their operations. Load lists the new scene, retires the old ones, runs the builder,
 * and only then marks the scene loaded, refreshes its roots and calls the callbacks. Scenes that
 * leave have their roots destroyed and are passed to DestroyQueue instead of being freed on the
 * spot. While a load is under way, the building pointer steers new objects into the new scene.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
// A load uses name and mode, an unload uses target. The operation is null for a plain LoadScene,
// which therefore can't be held back by itself.
struct PendingOp {
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    Ref<Scene> target;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> loaded;  // named scenes, in load order
    std::unique_ptr<Scene> kept;
    std::unique_ptr<Scene> templates;
    // Not owning: outside Reset it points into the loaded list, so whoever removes a scene from
    // that list must move it on first.
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<PendingOp> pending;
    // Ordered by token, so callbacks run in the order they were added.
    std::map<int, SceneManager::LoadedCallback> callbacks;
    int nextToken = 1;
};

SceneState& S() {
    static SceneState* state = new SceneState();
    return *state;
}
}  // namespace

// Scene's constructor and state are private to the manager; these helpers are its own.
class SceneFactory {
  public:
    // With loaded false the scene stays in the Loading state, which keeps IsLive false until Load
    // has run the builder.
    static std::unique_ptr<Scene> Make(std::string name, Scene::Kind kind, bool loaded) {
        std::unique_ptr<Scene> s(new Scene(std::move(name), kind));
        if (loaded)
            s->mState = Scene::State::Loaded;
        return s;
    }
    static void MarkUnloaded(Scene& scene) {
        scene.mState = Scene::State::Unloaded;
        scene.MarkDestroyed();
    }
    // Destroys the scene's objects with their hooks; the memory goes at the frame's end.
    static void Retire(std::unique_ptr<Scene> scene) {
        if (!scene)
            return;
        // Done before the scene is marked unloaded, so the destroy hooks still find it live,
        // provided it was.
        scene->DestroyRoots();
        SceneFactory::MarkUnloaded(*scene);
        DestroyQueue::Bury(std::move(scene));
    }
};

namespace {

// Visits a parent before its children. The shared go_on flag unwinds the whole recursion once
// visit returns false. An inactive object hides its entire subtree, even children that are active
// themselves.
void VisitTree(GameObject& go, const std::function<bool(GameObject&)>& visit, bool includeInactive,
               bool& go_on) {
    if (!go_on)
        return;
    if (!includeInactive && !go.ActiveSelf())
        return;
    if (!visit(go)) {
        go_on = false;
        return;
    }
    // The child count is read again on each turn, as visit may change the children.
    for (size_t i = 0; i < go.ChildCount() && go_on; ++i) {
        VisitTree(*go.ChildAt(i), visit, includeInactive, go_on);
    }
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    S().builders[std::move(name)] = std::move(builder);
}

void SceneManager::UnregisterScene(std::string_view name) {
    auto& b = S().builders;
    auto it = b.find(name);
    if (it != b.end())
        b.erase(it);
}

bool SceneManager::IsSceneRegistered(std::string_view name) {
    return S().builders.find(name) != S().builders.end();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error(Format("Scene \"{0}\" is not registered and cannot be loaded", name));
        return;
    }
    // Nothing is loaded here; the caller's scene stays intact until ProcessPendingLoads runs.
    S().pending.push_back({false, std::string(name), mode, {}, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error(Format("Scene \"{0}\" is not registered and cannot be loaded", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({false, std::string(name), mode, {}, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    SceneState& s = S();
    bool listed = false;
    for (const auto& l : s.loaded)
        listed = listed || l.get() == scene;
    // The pointer is compared with the list before it is dereferenced, so null is refused here. So
    // are the kept and template scenes, which are not in the list.
    if (!listed || !scene->IsLoaded()) {
        Log::Error("Only a loaded scene can be unloaded");
        return nullptr;
    }
    if (s.loaded.size() == 1) {
        Log::Error(Format("Scene \"{0}\" is the last loaded scene and stays", scene->GetName()));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    s.pending.push_back({true, {}, LoadSceneMode::Additive, Ref<Scene>(scene), op});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    SceneState& s = S();
    // The list can be empty before the first load or after Reset. The scene made here counts as
    // loaded at once, without a builder or callbacks.
    if (!s.active) {
        if (s.loaded.empty()) {
            s.loaded.push_back(SceneFactory::Make("Untitled", Scene::Kind::Named, true));
        }
        s.active = s.loaded.front().get();
    }
    return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    SceneState& s = S();
    for (const auto& l : s.loaded) {
        // A scene whose builder is still running is listed but not yet loaded, so it is refused.
        if (l.get() == scene && scene->IsLoaded()) {
            s.active = scene;
            return true;
        }
    }
    Log::Error("Only a loaded scene can be the active scene");
    return false;
}

// Additive loads can list one name several times; the earliest loaded is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& l : S().loaded) {
        if (l->GetName() == name)
            return l.get();
    }
    return nullptr;
}

int SceneManager::SceneCount() {
    // Called for its side effect: it creates the first scene if there is none, so the count is at
    // least 1.
    GetActiveScene();
    return static_cast<int>(S().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    GetActiveScene();
    const auto& l = S().loaded;
    if (index < 0 || index >= static_cast<int>(l.size()))
        return nullptr;
    return l[static_cast<size_t>(index)].get();
}

Scene* SceneManager::KeptThroughLoadsScene() {
    SceneState& s = S();
    // Kept outside the loaded list, which is why a single load, the scene count and the name
    // lookup pass it by.
    if (!s.kept)
        s.kept = SceneFactory::Make("DontDestroyOnLoad", Scene::Kind::KeptThroughLoads, true);
    return s.kept.get();
}

Scene* SceneManager::TemplateScene() {
    SceneState& s = S();
    if (!s.templates)
        s.templates = SceneFactory::Make("Templates", Scene::Kind::Templates, true);
    return s.templates.get();
}

int SceneManager::AddSceneLoadedCallback(LoadedCallback callback) {
    SceneState& s = S();
    // Tokens go up from 1 and are not handed out again after a removal, so a stale token doesn't
    // remove a newer callback.
    int token = s.nextToken++;
    s.callbacks.emplace(token, std::move(callback));
    return token;
}

void SceneManager::RemoveSceneLoadedCallback(int token) {
    S().callbacks.erase(token);
}

void SceneManager::ForEachObject(const std::function<bool(GameObject&)>& visit,
                                 bool includeInactive) {
    SceneState& s = S();
    // Scene pointers and root lists are copied before visiting, so a visit that creates a scene or
    // a root doesn't disturb the loops; what it adds at those levels is not visited. Templates are
    // left out.
    std::vector<Scene*> scenes;
    for (const auto& l : s.loaded) {
        if (l->IsLoaded())
            scenes.push_back(l.get());
    }
    if (s.kept)
        scenes.push_back(s.kept.get());
    bool go_on = true;
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            VisitTree(*root, visit, includeInactive, go_on);
            if (!go_on)
                return;
        }
    }
}

Scene* SceneManager::CreationScene() {
    SceneState& s = S();
    return s.building ? s.building : GetActiveScene();
}

void SceneManager::KeepThroughLoads(Object* obj) {
    if (!IsAlive(obj))
        return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj))
            go = c->GetGameObject();
    }
    if (!go)
        return;  // other objects are not unloaded with scenes anyway
    if (go->IsTemplate()) {
        Log::Error(Format("Template '{0}' is not in a scene and cannot be kept through loads",
                          go->GetName()),
                   go);
        return;
    }
    // Only roots are owned by a scene, so the whole tree above the object moves with it.
    if (go->ParentObject()) {
        GameObject* root = go->GetTransform()->GetRoot()->GetGameObject();
        Log::Warning(Format("'{0}' is not a root; its root '{1}' is kept through loads",
                            go->GetName(), root->GetName()),
                     go);
        go = root;
    }
    Scene* kept = KeptThroughLoadsScene();
    // An object already kept would be moved to the back of its own list for nothing, and one being
    // destroyed must not change owner midway.
    if (go->GetScene() == kept || go->IsBeingDestroyed())
        return;
    // Ownership moves first, then the scene pointer of the entire tree; Refresh comes last, when
    // both agree.
    std::unique_ptr<GameObject> owned = go->TakeFromOwner();
    kept->mRoots.push_back(std::move(owned));
    go->SetSceneRecursive(kept);
    Lifecycle::Refresh(*go);
}

void SceneManager::ProcessPendingLoads() {
    SceneState& s = S();
    std::vector<PendingOp> pending;
    // The batch is taken out first, so requests made by hooks, builders or callbacks during it
    // wait for the next call.
    pending.swap(s.pending);
    size_t i = 0;
    for (; i < pending.size(); ++i) {
        PendingOp& p = pending[i];
        // A load held back holds back everything after it.
        if (p.op && !p.op->AllowSceneActivation()) {
            // The operation reports 0.9 while its scene waits for permission. It stays queued and
            // is tested again on the next call.
            p.op->SetProgress(0.9f);
            break;
        }
        if (p.unload) {
            Unload(p.target.Get());
        } else {
            Load(p.name, p.mode);
        }
        if (p.op)
            p.op->Complete();
    }
    if (i < pending.size()) {
        // Unfinished requests go ahead of newer ones. With A, B, C queued, B held back and D
        // requested while A loads, the queue becomes B, C, D.
        std::vector<PendingOp> rest(std::make_move_iterator(pending.begin() + static_cast<long>(i)),
                                    std::make_move_iterator(pending.end()));
        for (auto& p : s.pending)
            rest.push_back(std::move(p));
        s.pending.swap(rest);
    }
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode) {
    SceneState& s = S();
    auto it = s.builders.find(name);
    // Checked again, since the name may have been unregistered after the request was queued.
    if (it == s.builders.end()) {
        Log::Error(Format("Scene \"{0}\" is not registered and cannot be loaded", name));
        return;
    }
    // A copy, so a builder that replaces or unregisters its own name doesn't destroy the function
    // being run.
    Builder builder = it->second;
    std::unique_ptr<Scene> owned = SceneFactory::Make(name, Scene::Kind::Named, false);
    Scene* scene = owned.get();
    Scene* outer = s.building;
    // Objects made by the hooks of the old scene's objects already belong to the new one.
    s.building = scene;
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(s.loaded);
        // The new scene is listed and active before the old ones are retired, so hooks of the old
        // objects that ask for the active scene get this one.
        s.loaded.push_back(std::move(owned));
        s.active = scene;
        for (auto& o : old)
            SceneFactory::Retire(std::move(o));
    } else {
        s.loaded.push_back(std::move(owned));
    }
    // A throwing builder is logged and the load goes on with whatever was built so far.
    try {
        builder(*scene);
    } catch (...) {
        Lifecycle::LogCurrentException("the builder", scene);
    }
    s.building = outer;
    // Set after the builder, so objects don't come to life in a half-built scene; the Refresh
    // calls below pick them up once everything exists.
    scene->mState = Scene::State::Loaded;
    // An additive load leaves the active scene alone unless there is none, as when it is the very
    // first load.
    if (mode == LoadSceneMode::Single || !s.active)
        s.active = scene;
    // Handles instead of pointers, because refreshing one root may destroy another before its
    // turn.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* r : scene->GetRootGameObjects())
        roots.emplace_back(r);
    for (const Ref<GameObject>& r : roots) {
        if (r)
            Lifecycle::Refresh(*r);
    }
    // A copy, so callbacks may add or remove callbacks. One removed by an earlier callback still
    // runs this time, and one added waits for the next load.
    auto callbacks = s.callbacks;
    for (auto& entry : callbacks) {
        auto& cb = entry.second;
        Lifecycle::Guarded("a scene-loaded callback", scene, [&] { cb(*scene, mode); });
    }
}

void SceneManager::Unload(Scene* scene) {
    SceneState& s = S();
    // Tested again at this point: with two scenes and an unload queued for each, the first goes
    // and the second stays as the last one. A target that has left the list since the request is
    // ignored too.
    if (!scene || s.loaded.size() <= 1)
        return;
    for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
        if (it->get() != scene)
            continue;
        // Taken out of the list, and the active scene moved on, before the hooks run, so they see
        // the remaining scenes. The size test above guarantees a front element.
        std::unique_ptr<Scene> owned = std::move(*it);
        s.loaded.erase(it);
        if (s.active == scene)
            s.active = s.loaded.front().get();
        SceneFactory::Retire(std::move(owned));
        return;
    }
}

void SceneManager::Reset() {
    SceneState& s = S();
    // Queued requests are dropped. Callbacks and the token counter are left as they are.
    s.pending.clear();
    s.building = nullptr;
    // Live objects first, with their hooks; objects their hooks make go with the scene.
    std::vector<std::unique_ptr<Scene>> loaded;
    loaded.swap(s.loaded);
    for (auto& l : loaded) {
        // Each scene is active while its roots go, so objects its hooks create land in it and are
        // swept by the same loop instead of opening a new scene.
        s.active = l.get();
        l->DestroyRoots();
    }
    s.active = nullptr;
    if (s.kept)
        s.kept->DestroyRoots();
    if (s.templates)
        s.templates->DestroyRoots();
    // Ends the routines still waiting after the objects are gone. Releasing their locals may run
    // code that creates objects, which the next sweep collects.
    RoutineScheduler::Reset();
    for (auto& l : loaded) {
        SceneFactory::MarkUnloaded(*l);
        DestroyQueue::Bury(std::move(l));
    }
    for (auto& l : s.loaded) {  // made by destroy hooks after the first sweep
        l->DestroyRoots();
        SceneFactory::MarkUnloaded(*l);
        DestroyQueue::Bury(std::move(l));
    }
    s.loaded.clear();
    s.active = nullptr;
    if (s.kept) {
        SceneFactory::MarkUnloaded(*s.kept);
        DestroyQueue::Bury(std::move(s.kept));
    }
    if (s.templates) {
        SceneFactory::MarkUnloaded(*s.templates);
        DestroyQueue::Bury(std::move(s.templates));
    }
    // Last but one, so that everything buried above is in the queue when it is cleared.
    DestroyQueue::Clear();
    Lifecycle::Reset();
}

}  // namespace tw
