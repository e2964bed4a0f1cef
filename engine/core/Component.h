#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tw {

class GameObject;
class Transform;

namespace detail {
struct RoutineState;
}

// A part of a scene object. Its hooks, in the order they run:
//   Awake      once, when it first exists on an active object in a loaded scene, or when
//              its object first becomes so;
//   OnEnable   each time it becomes active-and-enabled;
//   Start      once, before its first Update, LateUpdate or FixedUpdate;
//   FixedUpdate / Update / LateUpdate while active-and-enabled;
//   OnDisable  each time it stops being active-and-enabled (deactivation, disabling,
//              destruction);
//   OnDestroy  once, when destroyed, if Awake has run.
// Activation, deactivation, AddComponent, instantiation and scene loads run Awake,
// OnEnable and OnDisable inside the call, object by object in tree order (parent before
// children, components in order; for each component its Awake, then its OnEnable).
// An exception from a hook is logged with the object's name; the others still run.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* GetGameObject() const { return mGameObject; }
    Transform* GetTransform() const;

    const std::string& GetName() const override;
    void SetName(std::string name) override;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    // Components without an enabled flag are always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled, on an object that is active in a loaded scene.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine on this component; it runs up to its first wait at once. Refused
    // (empty handle, error logged) when the object is not active.
    Coroutine StartCoroutine(Routine routine);
    // Stops a routine started on this component; others, ended or empty ones are ignored.
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // By-name messages this component answers (see GameObject::SendMessage).
    bool AnswersMessage(std::string_view name) const;

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Registers a method for a by-name message, usually from the constructor:
    //     AnswerMessage("Refresh", [this] { Refresh(); });
    void AnswerMessage(std::string name, std::function<void()> handler);
    // The same for a message that carries one text (see MessageQueue).
    void AnswerMessage(std::string name, std::function<void(const std::string&)> handler);

    // Enabling or disabling runs OnEnable / OnDisable (Behaviour).
    void EnabledChanged();
    // Engine components whose work is driven by their service skip the per-frame walk.
    void SetReceivesUpdates(bool receives) { mReceivesUpdates = receives; }

    void DestroyNow() override;

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineScheduler;

    GameObject* mGameObject = nullptr;
    bool mAwoken = false;
    bool mEnableCalled = false;
    bool mStarted = false;
    bool mDestroying = false;
    bool mReceivesUpdates = true;
    int mUpdateSlot = -1;
    std::vector<std::weak_ptr<detail::RoutineState>> mRoutines;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> mMessages;
};

}  // namespace tw

// Component and GameObject are used together; either header gives both.
#include "engine/core/GameObject.h"
