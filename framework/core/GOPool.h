#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/core/IGameObjectPrefabInstance.h"

namespace Skerrow {

// A pool of copies of one template object. Freed copies wait, inactive, under a parking
// object that survives scene loads, and are handed out again oldest first.
//
// One use of a pooled object: TAlloc (the pool calls OnAlloc), the caller places it,
// OnSpawn, it lives in the world, OnDied, TFree (the pool calls OnFree).
class GOPool {
  public:
    // Without a parking object the pool makes one, named like the template.
    GOPool(tw::GameObject* rPrefab, tw::GameObject* rFreeParent);
    GOPool(const GOPool&) = delete;
    GOPool& operator=(const GOPool&) = delete;

    // Where free instances wait.
    tw::Ref<tw::GameObject> FreeParent;
    tw::Ref<tw::GameObject> Prefab;

    // An active object named exactly like the template: the oldest parked one, else a
    // new copy at the template's pose. Its enable hooks have run when this returns.
    tw::GameObject* Alloc();
    // Parks an active object: under FreeParent with its world pose kept, then inactive.
    // A dead object, or one being destroyed, is ignored; an object already parked only warns.
    void Free(tw::GameObject* rInstance);

    // Alloc, then the copy's component T gets its PrefabName and OnAlloc. A template
    // without a T gives nothing, with an error, and its copy goes back to the pool.
    template <class T>
    T* TAlloc();
    // OnFree while the object is still active, then Free. An object already parked only
    // warns: its hooks do not run twice and it is never handed out twice.
    template <class T>
    void TFree(T* rInstance);

    const std::string& PrefabName() const { return mPrefabName; }
    size_t FreeCount() const { return FreeInstance.size() - mFreeHead; }
    // Copies this pool has made of its template, parked or handed out, in all.
    size_t MadeCount() const { return mMadeCount; }
    bool IsParked(const tw::GameObject* rInstance) const;

  protected:
    // The oldest first, from mFreeHead on. A list with a moving head rather than a queue:
    // a warm pool hands out and takes back without allocating.
    std::vector<tw::Ref<tw::GameObject>> FreeInstance;
    size_t mFreeHead = 0;

  private:
    // Makes a parking object when there is none (or it was destroyed).
    tw::GameObject* EnsureFreeParent();
    void WarnParkedTwice(const tw::GameObject& rInstance) const;
    void ErrorMissingComponent(const tw::TypeInfo* rType, const char* rCppName) const;

    std::string mPrefabName;
    size_t mMadeCount = 0;
    // Life blocks of the parked instances, sorted, for the parked test.
    std::vector<const void*> mParked;
};

template <class T>
T* GOPool::TAlloc() {
    static_assert(std::is_base_of_v<IGameObjectPrefabInstance, T>,
                  "pools hand out IGameObjectPrefabInstance components");
    tw::GameObject* go = Alloc();
    if (!tw::IsAlive(go))
        return nullptr;
    T* instance = go->GetComponent<T>();
    if (instance == nullptr) {
        ErrorMissingComponent(tw::TypeOf<T>(), typeid(T).name());
        Free(go);
        return nullptr;
    }
    instance->SetPrefabName(mPrefabName);
    instance->OnAlloc();
    return instance;
}

template <class T>
void GOPool::TFree(T* rInstance) {
    static_assert(std::is_base_of_v<IGameObjectPrefabInstance, T>,
                  "pools take back IGameObjectPrefabInstance components");
    if (rInstance == nullptr)
        return;
    // No hook runs on a destroyed component.
    if constexpr (std::is_polymorphic_v<T>) {
        const auto* object = dynamic_cast<const tw::Object*>(rInstance);
        if (object != nullptr && !object->IsAlive())
            return;
    }
    tw::GameObject* go = rInstance->GO();
    if (!tw::IsAlive(go) || go->IsBeingDestroyed())
        return;
    if (IsParked(go)) {
        WarnParkedTwice(*go);
        return;
    }
    rInstance->OnFree();
    Free(go);
}

}  // namespace Skerrow
