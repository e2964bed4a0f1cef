/*
 * Reuses copies of one template, oldest first. Free parks an inactive copy under a holder object
 * and appends it to FreeInstance; Alloc takes entries from mFreeHead onwards and makes a new copy
 * only when no usable one is left. mParked holds a sorted key for each parked copy, so a repeated
 * return is found by binary search. Both lists must change together.
 */
#include "framework/core/GOPool.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Skerrow {

namespace {
// The life block outlasts its object, so a parked entry can still be found after the object is
// destroyed.
const void* LifeKey(const tw::Object& rObject) {
    return rObject.LifeBlock().get();
}

void InsertSorted(std::vector<const void*>& rKeys, const void* rKey) {
    rKeys.insert(std::lower_bound(rKeys.begin(), rKeys.end(), rKey), rKey);
}

void EraseSorted(std::vector<const void*>& rKeys, const void* rKey) {
    auto it = std::lower_bound(rKeys.begin(), rKeys.end(), rKey);
    if (it != rKeys.end() && *it == rKey)
        rKeys.erase(it);
}

std::string CppName(const char* rMangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(rMangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(rMangled);
}
}  // namespace

// A missing template ends construction before the name and holder are set. A template without the
// interface is only logged.
GOPool::GOPool(tw::GameObject* rPrefab, tw::GameObject* rFreeParent)
    : FreeParent(rFreeParent), Prefab(rPrefab) {
    if (!tw::IsAlive(rPrefab)) {
        tw::Log::Error("GOPool: the template is missing; the pool can make no copies");
        return;
    }
    mPrefabName = rPrefab->GetName();
    if (!FreeParent)
        EnsureFreeParent();
    if (rPrefab->GetComponent<IGameObjectPrefabInstance>() == nullptr)
        tw::Log::Error(mPrefabName + " 不包含IGameObjectPrefabInstance类型!");
}

// Also replaces a holder that has been destroyed since the last call.
tw::GameObject* GOPool::EnsureFreeParent() {
    if (tw::GameObject* parent = FreeParent.Get())
        return parent;
    tw::GameObject* parent = tw::GameObject::Create(mPrefabName);
    parent->SetHideFlags(parent->GetHideFlags() | tw::HideFlags::HideInHierarchy);
    tw::Object::DontDestroyOnLoad(parent);
    FreeParent = parent;
    return parent;
}

bool GOPool::IsParked(const tw::GameObject* rInstance) const {
    return rInstance != nullptr &&
           std::binary_search(mParked.begin(), mParked.end(), LifeKey(*rInstance));
}

// With A, B and C parked, taking A empties slot 0 and moves mFreeHead to 1 without shifting the
// others; taking C resets both. Returns null when no copy can be made.
tw::GameObject* GOPool::Alloc() {
    tw::GameObject* go = nullptr;
    // Parked copies destroyed from outside (a reset of the engine) are dropped.
    while (go == nullptr && mFreeHead < FreeInstance.size()) {
        tw::Ref<tw::GameObject> oldest = std::move(FreeInstance[mFreeHead]);
        FreeInstance[mFreeHead++] = nullptr;
        if (mFreeHead == FreeInstance.size()) {
            FreeInstance.clear();
            mFreeHead = 0;
        }
        EraseSorted(mParked, oldest.LifeBlockRaw().get());
        go = oldest.Get();
        // A copy queued for destruction still reads as present, so it is skipped explicitly.
        if (go != nullptr && go->IsDestroyQueued())
            go = nullptr;
    }
    if (go == nullptr) {
        go = tw::Instantiate(Prefab.Get());
        if (!tw::IsAlive(go))
            return nullptr;
        ++mMadeCount;
    }
    go->GetTransform()->SetParent(nullptr, true);
    go->SetActive(true);
    go->SetName(mPrefabName);
    return go;
}

void GOPool::Free(tw::GameObject* rInstance) {
    // A copy going out with its parent's subtree cannot move out of it.
    if (!tw::IsAlive(rInstance) || rInstance->IsDestroyQueued() || rInstance->IsBeingDestroyed())
        return;
    if (IsParked(rInstance)) {
        WarnParkedTwice(*rInstance);
        return;
    }
    tw::GameObject* parent = EnsureFreeParent();
    rInstance->GetTransform()->SetParent(parent->GetTransform(), true);
    rInstance->SetActive(false);
    // The handed-out front is dropped before the list would have to grow.
    if (mFreeHead > 0 && FreeInstance.size() == FreeInstance.capacity()) {
        // With 8 entries, capacity 8 and mFreeHead 3, five entries move to the front and the new
        // one fits without reallocation.
        FreeInstance.erase(FreeInstance.begin(),
                           FreeInstance.begin() + static_cast<std::ptrdiff_t>(mFreeHead));
        mFreeHead = 0;
    }
    FreeInstance.emplace_back(rInstance);
    InsertSorted(mParked, LifeKey(*rInstance));
}

void GOPool::WarnParkedTwice(const tw::GameObject& rInstance) const {
    tw::Log::Warning(tw::Format("{0} 已在对象池中, 重复回收已忽略!", rInstance.GetName()));
}

// Prefers the registered type name and falls back to the demangled C++ name when rType is null.
void GOPool::ErrorMissingComponent(const tw::TypeInfo* rType, const char* rCppName) const {
    std::string typeName = rType ? rType->Name() : CppName(rCppName);
    tw::Log::Error(tw::Format("{0} 不包含{1}类型!", mPrefabName, typeName));
}

}  // namespace Skerrow
