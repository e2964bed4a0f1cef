#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {

class Scene;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// A scene object: name, tag, layer, active flag, a transform (always its first
// component) and an ordered list of components. Owned by its parent, or by its scene
// when it is a root. Templates are trees of the same kind that live outside every loaded
// scene: they run no hooks, get no updates, and are copied by Instantiate.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    // A new active object under `parent`, or a root of the scene being loaded (inside a
    // scene builder) or else of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new root that lives for the rest of the run: kept through scene loads, never
    // written with a scene and never released by the clean-up of unused assets.
    static GameObject* CreateResident(std::string name);
    // A new template root (see Instantiate); its children are made with Create.
    static GameObject* CreateTemplate(std::string name);
    // The first active object of the loaded scenes with this name, or at this path of
    // names separated by "/" (a leading "/" starts at a root).
    static GameObject* Find(std::string_view nameOrPath);

    Transform* GetTransform() const { return mTransform; }
    Scene* GetScene() const { return mScene; }
    bool IsTemplate() const;
    bool IsHidden() const { return HasFlag(GetHideFlags(), HideFlags::HideInHierarchy); }

    const std::string& GetTag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    // 0..31; see LayerMask for the names.
    int GetLayer() const { return mLayer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return mActiveSelf; }
    // Active itself and all its parents (for templates too).
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable (and first Awake) of the subtree inside the call.
    void SetActive(bool active);

    // Adds a component; on an active object in a loaded scene its Awake and OnEnable run
    // before this returns.
    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent() {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // For the copy and load layers: attaches without running any hook; the caller runs
    // them (instantiation and scene loads do, once the whole tree exists).
    Component* AddComponentWithoutHooks(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return mComponents.size(); }
    // Changes whenever a component is added or removed (for caches of lookups).
    uint32_t ComponentsVersion() const { return mComponentsVersion; }
    Component* GetComponentAt(size_t index) const {
        return index < mComponents.size() ? mComponents[index].get() : nullptr;
    }

    // Searches by class or interface. Components of inactive objects are found on the
    // object itself; searches in children and parents skip inactive objects unless
    // `includeInactive`. Children are searched depth first, in order, the object first.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The object itself first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Calls the handler that each component registered for `name` (disabled components
    // included). An inactive object receives nothing. Returns whether anyone answered;
    // with RequireReceiver, nobody answering is logged as an error.
    bool SendMessage(std::string_view name,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same with one text for the handlers that take it (the others ignore it).
    bool SendMessage(std::string_view name, const std::string& text,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The tree without the transform (templates below use these).
    size_t ChildCount() const;
    GameObject* ChildAt(size_t index) const;
    GameObject* ParentObject() const;

    // Active in hierarchy, in a loaded scene, and not being destroyed: hooks and
    // updates run for its components.
    bool IsLive() const { return mLive; }
    bool IsBeingDestroyed() const { return mDestroying; }

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Component;
    friend class InstantiateWork;

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> Make(std::string name);
    void DestroyNow() override;
    void MarkTreeDestroyed();
    // Should hooks run for this object now?
    bool ComputeLive() const;
    void SetSceneRecursive(Scene* scene);
    // Removes this object from its parent's children or its scene's roots.
    std::unique_ptr<GameObject> TakeFromOwner();

    template <class T>
    static T* FindInChildren(const GameObject& go, bool includeInactive, bool parentActive);
    template <class T>
    static void CollectInChildren(const GameObject& go, std::vector<T*>& out, bool includeInactive,
                                  bool parentActive);

    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
    Scene* mScene = nullptr;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mLive = false;
    bool mDestroying = false;
    uint32_t mComponentsVersion = 0;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents) {
        if (!c->IsAlive())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : mComponents) {
        if (!c->IsAlive())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
}

template <class T>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive, bool parentActive) {
    bool active = parentActive && go.mActiveSelf;
    if (!active && !includeInactive)
        return nullptr;
    if (T* t = go.GetComponent<T>())
        return t;
    for (size_t i = 0, n = go.ChildCount(); i < n; ++i) {
        if (T* t = FindInChildren<T>(*go.ChildAt(i), includeInactive, active))
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& go, std::vector<T*>& out, bool includeInactive,
                                   bool parentActive) {
    bool active = parentActive && go.mActiveSelf;
    if (!active && !includeInactive)
        return;
    go.GetComponents(out);
    for (size_t i = 0, n = go.ChildCount(); i < n; ++i) {
        CollectInChildren<T>(*go.ChildAt(i), out, includeInactive, active);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    const GameObject* parent = ParentObject();
    return FindInChildren<T>(*this, includeInactive, parent ? parent->ActiveInHierarchy() : true);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    const GameObject* parent = ParentObject();
    CollectInChildren<T>(*this, out, includeInactive, parent ? parent->ActiveInHierarchy() : true);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->ActiveInHierarchy())
            continue;
        if (T* t = go->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->ActiveInHierarchy())
            continue;
        go->GetComponents(out);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject ? mGameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return mGameObject ? mGameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace tw

#include "engine/core/Transform.h"
