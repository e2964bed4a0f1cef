/*
 * Creates, finds, changes and destroys scene objects. An object in the tree is owned by one list,
 * either its parent's children or its scene's roots. Create and SetActive first bring the object's
 * own state up to date and then call Lifecycle::Refresh. DestroyNow tells Lifecycle while the tree
 * is still linked, then detaches the object, marks its tree destroyed and hands the memory to
 * DestroyQueue.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/DestroyQueue.h"
#include "engine/core/Format.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace tw {

// Puts the transform straight into mComponents, since AddComponent refuses transforms. It takes
// index 0, and the other methods use mTransform without a null test.
GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    std::unique_ptr<Transform> t(new Transform());
    t->mGameObject = this;
    mTransform = t.get();
    mComponents.push_back(std::move(t));
}

// Popping from the back destroys in reverse order of adding; letting the vector destroy itself
// would not promise that order.
GameObject::~GameObject() {
    // The game's components go first; the transform (and with it the children) last.
    while (!mComponents.empty())
        mComponents.pop_back();
}

std::unique_ptr<GameObject> GameObject::Make(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::CreateResident(std::string name) {
    GameObject* go = Create(std::move(name));
    go->SetHideFlags(go->GetHideFlags() | HideFlags::DontSave | HideFlags::DontUnloadUnusedAsset);
    DontDestroyOnLoad(go);
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go = Make(std::move(name));
    GameObject* raw = go.get();
    // IsAlive is tested first, so mGameObject is read only from a live transform.
    if (parent && (!parent->IsAlive() || parent->mGameObject->mDestroying)) {
        Log::Error(Format("The parent of the new object '{0}' is destroyed; it becomes a root",
                          raw->GetName()));
        parent = nullptr;
    }
    if (parent) {
        // The scene comes from the parent, so a child made under a template belongs to the
        // template scene too. The parent link and the entry in its children must agree, because
        // they are how the object is later found and detached.
        raw->mScene = parent->mGameObject->mScene;
        raw->mTransform->mParent = parent;
        parent->mChildren.push_back(std::move(go));
    } else {
        Scene* scene = SceneManager::CreationScene();
        raw->mScene = scene;
        scene->mRoots.push_back(std::move(go));
    }
    // Runs last because whether the object is live depends on its scene and its parents, which are
    // set above.
    Lifecycle::Refresh(*raw);
    return raw;
}

// Unlike Create, this makes no Lifecycle::Refresh call, so building a template does not start it.
GameObject* GameObject::CreateTemplate(std::string name) {
    std::unique_ptr<GameObject> go = Make(std::move(name));
    GameObject* raw = go.get();
    Scene* scene = SceneManager::TemplateScene();
    raw->mScene = scene;
    scene->mRoots.push_back(std::move(go));
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty())
        return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        GameObject* found = nullptr;
        SceneManager::ForEachObject([&](GameObject& go) {
            if (go.GetName() == nameOrPath)
                found = &go;
            return found == nullptr;
        });
        return found;
    }
    // "/A/B/C" is rooted and splits into first "A" and rest "B/C"; "A/B" has no leading slash, so
    // its "A" may sit at any depth. With a single name, as in "/A", rest is empty and the object
    // itself is the match.
    bool rooted = slash == 0;
    std::string_view path = rooted ? nameOrPath.substr(1) : nameOrPath;
    slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject& go) {
        if (rooted && go.ParentObject())
            return true;
        if (go.GetName() != first)
            return true;
        if (rest.empty()) {
            found = &go;
        } else if (Transform* t = go.mTransform->Find(rest)) {
            // The path may lead to an inactive descendant. It is passed over and the search goes
            // on with the next object that matches the first name.
            if (t->mGameObject->ActiveInHierarchy())
                found = t->mGameObject;
        }
        return found == nullptr;
    });
    return found;
}

bool GameObject::IsTemplate() const {
    return mScene && mScene->GetKind() == Scene::Kind::Templates;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Error(Format("Layer {0} of '{1}' is outside 0..31; unchanged", layer, GetName()),
                   this);
        return;
    }
    mLayer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!go->mActiveSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active)
        return;
    mActiveSelf = active;
    // The flag is already changed, so the refresh sees the new value. An object being destroyed
    // only records the flag and runs no hooks.
    if (!mDestroying)
        Lifecycle::Refresh(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Attaching comes before the hooks, so they find the component already on its object. A
    // refused component comes back null and gets none.
    Component* raw = AddComponentWithoutHooks(std::move(component));
    if (raw)
        Lifecycle::ComponentAdded(*raw);
    return raw;
}

Component* GameObject::AddComponentWithoutHooks(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    // The component is taken by value, so each refusal below also frees it.
    if (!IsAlive() || mDestroying) {
        Log::Error(Format("Cannot add a component to '{0}': it is destroyed", GetName()), this);
        return nullptr;
    }
    if (component->mGameObject) {
        Log::Error(
            Format("Cannot add a component to '{0}': it belongs to another object", GetName()),
            this);
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error(Format("'{0}' already has its transform", GetName()), this);
        return nullptr;
    }
    component->mGameObject = this;
    Component* raw = component.get();
    mComponents.push_back(std::move(component));
    ++mComponentsVersion;
    return raw;
}

bool GameObject::SendMessage(std::string_view name, SendMessageOptions options) {
    return SendMessage(name, std::string(), options);
}

bool GameObject::SendMessage(std::string_view name, const std::string& text,
                             SendMessageOptions options) {
    if (!ActiveInHierarchy())
        return false;
    bool answered = false;
    // Handlers may add or destroy components, which would upset a loop over mComponents. The loop
    // below therefore walks a list of references and skips those that have become null.
    std::vector<Ref<Component>> components;
    for (const auto& c : mComponents)
        components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c)
            continue;
        // Copied for the same reason: a handler may change mMessages while it runs. Several
        // handlers under one name are all called, in the order they are stored.
        std::vector<std::function<void(const std::string&)>> handlers;
        for (const auto& [n, fn] : c->mMessages) {
            if (n == name)
                handlers.push_back(fn);
        }
        for (const auto& fn : handlers) {
            // Set before the call, so a handler counts as an answer whatever happens inside it.
            answered = true;
            Lifecycle::Guarded(name, c, [&fn, &text] { fn(text); });
        }
    }
    if (!answered && options == SendMessageOptions::RequireReceiver) {
        Log::Error(Format("SendMessage {0} has no receiver!", name), this);
    }
    return answered;
}

size_t GameObject::ChildCount() const {
    return mTransform->mChildren.size();
}

GameObject* GameObject::ChildAt(size_t index) const {
    const auto& children = mTransform->mChildren;
    return index < children.size() ? children[index].get() : nullptr;
}

GameObject* GameObject::ParentObject() const {
    return mTransform->mParent ? mTransform->mParent->mGameObject : nullptr;
}

// The walk up the parents comes last, after the cheaper tests have had their chance to settle the
// answer. An object without a scene is not live.
bool GameObject::ComputeLive() const {
    return !mDestroying && mScene && mScene->IsLive() && ActiveInHierarchy();
}

// Every object keeps its own scene pointer, so a move has to update the whole subtree.
void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& child : mTransform->mChildren)
        child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
    auto& list = mTransform->OwnerList();
    // Recently added objects sit at the end.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise delete the object. The caller now
            // owns it, and dropping the result destroys it.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::DestroyNow() {
    if (mDestroying)
        return;
    // Comes first, while parent, children and components are still linked and alive.
    Lifecycle::SubtreeDestroying(*this);
    // OwnerList depends on the object's place in the tree, so this precedes the clearing of
    // mParent. Holding the pointer also keeps this object in memory for the lines below.
    std::unique_ptr<GameObject> owned = TakeFromOwner();
    MarkTreeDestroyed();
    mTransform->mParent = nullptr;
    mTransform->WorldChanged();
    // Ownership leaves here, so no member may be used after this call.
    DestroyQueue::Bury(std::move(owned));
}

// Memory goes with the buried root.
void GameObject::MarkTreeDestroyed() {
    // Only marks and frees nothing: components first, then the children's trees, and the object
    // itself last.
    for (auto& c : mComponents)
        c->MarkDestroyed();
    for (auto& child : mTransform->mChildren)
        child->MarkTreeDestroyed();
    MarkDestroyed();
}

}  // namespace tw
