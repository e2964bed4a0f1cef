#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

class GameObject;

// A loaded scene: owns its root objects, in order. Besides the scenes loaded by name
// there are two that are never listed: the one that keeps objects through loads, and
// the holder of templates, which is never live.
class Scene final : public Object {
  public:
    enum class Kind { Named, KeptThroughLoads, Templates };

    ~Scene() override;

    Kind GetKind() const { return mKind; }
    // Built and not yet unloaded.
    bool IsLoaded() const { return mState == State::Loaded; }
    // Objects in it run hooks and get updates.
    bool IsLive() const { return mState == State::Loaded && mKind != Kind::Templates; }

    int RootCount() const { return static_cast<int>(mRoots.size()); }
    GameObject* GetRootAt(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    // A new root object of this scene (scene builders use it).
    GameObject* CreateGameObject(std::string name = "GameObject");

  private:
    friend class SceneManager;
    friend class SceneFactory;
    friend class GameObject;
    friend class Transform;
    friend class InstantiateWork;

    enum class State { Loading, Loaded, Unloaded };

    Scene(std::string name, Kind kind);
    void DestroyNow() override;
    // Destroys every root with its hooks.
    void DestroyRoots();

    Kind mKind;
    State mState = State::Loading;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

}  // namespace tw
