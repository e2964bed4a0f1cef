#include "engine/core/Scene.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
// Destroy hooks that keep making new roots must not hold the unload forever.
constexpr int kMaxDestroyedRoots = 1'000'000;
}  // namespace

Scene::Scene(std::string name, Kind kind) : mKind(kind) {
    SetName(std::move(name));
}

Scene::~Scene() = default;

GameObject* Scene::GetRootAt(int index) const {
    if (index < 0 || index >= RootCount())
        return nullptr;
    return mRoots[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (const auto& r : mRoots)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> go = GameObject::Make(std::move(name));
    GameObject* raw = go.get();
    raw->mScene = this;
    mRoots.push_back(std::move(go));
    Lifecycle::Refresh(*raw);
    return raw;
}

void Scene::DestroyNow() {
    Log::Error("A scene is unloaded through the scene manager", this);
}

void Scene::DestroyRoots() {
    for (int n = 0; !mRoots.empty(); ++n) {
        GameObject* root = mRoots.front().get();
        if (n < kMaxDestroyedRoots)
            Object::DestroyImmediate(root);
        // A root that is already on its way out (or past the limit) leaves without hooks.
        if (!mRoots.empty() && mRoots.front().get() == root) {
            std::unique_ptr<GameObject> owned = std::move(mRoots.front());
            mRoots.erase(mRoots.begin());
            owned->MarkTreeDestroyed();
            DestroyQueue::Bury(std::move(owned));
        }
    }
}

}  // namespace tw
