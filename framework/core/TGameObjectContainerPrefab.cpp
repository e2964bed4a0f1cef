#include "framework/core/TGameObjectContainerPrefab.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Transform.h"

namespace Skerrow {

void TGameObjectContainerPrefab::Add(IGenerateObject* rObject) {
    if (rObject == nullptr)
        return;
    if (auto* component = dynamic_cast<tw::Component*>(rObject)) {
        tw::Transform* child = component->GetTransform();
        if (child != nullptr) {
            child->SetParent(GetTransform(), true);
            child->SetLocalScale(tw::Vector3::One());
        }
    }
    mObjectList.emplace_back(rObject);
}

void TGameObjectContainerPrefab::Remove(IGenerateObject* rObject) {
    tw::Ref<IGenerateObject> key(rObject);
    auto it = std::find(mObjectList.begin(), mObjectList.end(), key);
    if (it != mObjectList.end())
        mObjectList.erase(it);
}

bool TGameObjectContainerPrefab::IsListed(const tw::Ref<IGenerateObject>& rObject) const {
    return std::find(mObjectList.begin(), mObjectList.end(), rObject) != mObjectList.end();
}

void TGameObjectContainerPrefab::ClearAndFree() {
    std::unordered_set<const void*> handled;
    // Children that a child's OnDied adds are handled in a further pass.
    while (true) {
        std::vector<tw::Ref<IGenerateObject>> snapshot;
        for (const auto& entry : mObjectList)
            if (handled.count(entry.LifeBlockRaw().get()) == 0)
                snapshot.push_back(entry);
        if (snapshot.empty())
            break;
        for (const auto& entry : snapshot) {
            const void* key = entry.LifeBlockRaw().get();
            if (handled.count(key) != 0 || !IsListed(entry))
                continue;
            handled.insert(key);
            IGenerateObject* child = entry.Get();
            if (child == nullptr)
                continue;  // destroyed from outside: nothing to tell or free
            child->OnDied();
            OnFree(child);
        }
    }
    mObjectList.clear();
}

}  // namespace Skerrow
