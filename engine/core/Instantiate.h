#pragma once

#include <cstddef>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Component;
class Transform;

// Maps each object of a copied tree (game objects, transforms, components) to its copy.
// A reference to anything outside the tree (an asset, an object elsewhere) has no entry
// and stays as it is.
class ObjectRemap {
  public:
    void Add(const Object* original, Object* copy) { mMap[original] = copy; }
    // The copy of `original`, or null when it is outside the copied tree.
    Object* Find(const Object* original) const {
        auto it = mMap.find(original);
        return it == mMap.end() ? nullptr : it->second;
    }
    template <class T>
    T* FindAs(const T* original) const {
        return dynamic_cast<T*>(Find(original));
    }
    size_t Size() const { return mMap.size(); }

  private:
    std::unordered_map<const Object*, Object*> mMap;
};

// Installed by the reflection layer at start-up.
// Clone: makes an empty component of the same class on `dst`, attached without hooks
// (GameObject::AddComponentWithoutHooks); null when the class cannot be made.
using ComponentCloneFn = Component* (*)(const Component& src, GameObject& dst);
// Copy: copies the fields of `src` into `dst`, mapping references through `remap`.
using ComponentCopyFn = void (*)(const Component& src, Component& dst, const ObjectRemap& remap);

struct ComponentCopyHooks {
    ComponentCloneFn clone = nullptr;
    ComponentCopyFn copy = nullptr;
};
// Returns the hooks that were installed before.
ComponentCopyHooks InstallComponentCopyHooks(ComponentCopyHooks hooks);
ComponentCopyHooks InstalledComponentCopyHooks();

// Copies a scene-object tree (a template or a live object): names, tags, layers,
// active flags, hide flags, local poses, children, components and their fields. The
// copy's root is named like the original followed by "(Clone)". First the whole tree and
// all components are made, then every component's fields are copied with the full remap,
// then the hooks run in tree order (when the copy is live).
//
// Without a parent the copy is a root of the scene being loaded or the active scene,
// at the original's world pose. With a parent it keeps the original's local pose, or
// with worldPositionStays its world pose. With a position and rotation it gets that
// world pose. An absent original gives null and an error.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
struct InstantiateArgs {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;

    InstantiateArgs() = default;
    InstantiateArgs(Transform* p, bool stays) : parent(p), worldPositionStays(stays) {}
    InstantiateArgs(Transform* p, Vector3 pos, Quaternion rot)
        : parent(p), hasPose(true), position(pos), rotation(rot) {}
};
// The copy (null when it failed or its hooks destroyed it); fills `remap` when given.
GameObject* InstantiateTree(const GameObject* original, const InstantiateArgs& args,
                            ObjectRemap* remap);
Component* CopyOf(const Component* original, const InstantiateArgs& args);
}  // namespace detail

// Copies the component's object; returns the copy of that component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original) {
    return dynamic_cast<T*>(detail::CopyOf(original, detail::InstantiateArgs()));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent,
                                                        bool worldPositionStays = false) {
    return dynamic_cast<T*>(
        detail::CopyOf(original, detail::InstantiateArgs(parent, worldPositionStays)));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position,
                                                        Quaternion rotation,
                                                        Transform* parent = nullptr) {
    return dynamic_cast<T*>(
        detail::CopyOf(original, detail::InstantiateArgs(parent, position, rotation)));
}

}  // namespace tw
