/*
 * Calls component hooks when liveness or enabled flags change, and drives the per-frame updates.
 * Refresh compares each object's stored mLive with ComputeLive and passes differences to Activate
 * or Deactivate, which use Enable and Disable to move components in and out of one shared update
 * list that RunPhase walks. Hooks may re-enter this code, so flags are set before a hook runs and
 * conditions are tested again after it. Hooks go through Call, which logs an exception so that the
 * remaining components still get their turn.
 */
#include "engine/core/Lifecycle.h"

#include <deque>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
// Live, enabled components. Removal leaves a hole so that a walk in progress keeps its
// indices; holes are closed when no walk runs.
struct UpdateList {
    // A component's mUpdateSlot is its index here, or negative when it is not listed; the two must
    // change together.
    std::vector<Component*> items;
    size_t holes = 0;
    // Counts nested walks, so that an inner one does not close holes under an outer one.
    int walking = 0;
};

// Allocated once and never deleted, so it stays usable while other static objects are destroyed at
// exit.
UpdateList& U() {
    static UpdateList* list = new UpdateList();
    return *list;
}

// Lists lent to the walks below, one per nesting level (a hook may switch other objects
// on or off), kept between calls so that switching a warm object allocates nothing.
template <class T>
class ScratchLists {
  public:
    // Must be paired with Give in reverse order, which ScratchLease ensures through its
    // destructor, early returns included.
    std::vector<T>& Take() {
        if (mDepth == mLists.size())
            mLists.emplace_back();
        return mLists[mDepth++];
    }
    // Emptied at once: the references must not keep anything alive.
    void Give() { mLists[--mDepth].clear(); }

  private:
    std::deque<std::vector<T>> mLists;  // growing keeps the lent lists in place
    size_t mDepth = 0;
};

template <class T>
class ScratchLease {
  public:
    explicit ScratchLease(ScratchLists<T>& lists) : mLists(lists), mList(lists.Take()) {}
    ~ScratchLease() { mLists.Give(); }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    std::vector<T>& List() { return mList; }

  private:
    ScratchLists<T>& mLists;
    std::vector<T>& mList;
};

ScratchLists<Ref<GameObject>>& TreeLists() {
    static auto* lists = new ScratchLists<Ref<GameObject>>();
    return *lists;
}

ScratchLists<Ref<Component>>& ComponentLists() {
    static auto* lists = new ScratchLists<Ref<Component>>();
    return *lists;
}

void SnapshotComponentsInto(const GameObject& go, std::vector<Ref<Component>>& out) {
    out.reserve(go.ComponentCount());
    for (size_t i = 0, n = go.ComponentCount(); i < n; ++i)
        out.emplace_back(go.GetComponentAt(i));
}

// Parents come before their children, and this is the order in which Refresh calls the hooks.
void CollectTree(GameObject& go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&go);
    for (size_t i = 0, n = go.ChildCount(); i < n; ++i)
        CollectTree(*go.ChildAt(i), out);
}

std::vector<Ref<Component>> SnapshotComponents(const GameObject& go) {
    std::vector<Ref<Component>> out;
    out.reserve(go.ComponentCount());
    for (size_t i = 0, n = go.ComponentCount(); i < n; ++i)
        out.emplace_back(go.GetComponentAt(i));
    return out;
}
}  // namespace

void Lifecycle::LogCurrentException(std::string_view where, const Object* context) {
    std::string what;
    try {
        // Rethrows the exception being handled to find its type; with none in flight this would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    if (context) {
        Log::Error(Format("Exception in {0} of '{1}': {2}", where, context->GetName(), what),
                   context);
    } else {
        Log::Error(Format("Exception in {0}: {1}", where, what));
    }
}

void Lifecycle::Guarded(std::string_view where, const Object* context,
                        const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        LogCurrentException(where, context);
    }
}

void Lifecycle::Call(Component& c, void (Component::*hook)(), const char* name) {
    try {
        (c.*hook)();
    } catch (...) {
        LogCurrentException(name, &c);
    }
}

void Lifecycle::Awaken(Component& c) {
    // Set before the call, so that an Awake that triggers another activation is not run a second
    // time.
    c.mAwoken = true;
    Call(c, &Component::Awake, "Awake");
}

void Lifecycle::Enable(Component& c) {
    c.mEnableCalled = true;
    UpdateList& u = U();
    // A component that does not receive updates still gets OnEnable but takes no slot.
    if (c.mUpdateSlot < 0 && c.mReceivesUpdates) {
        c.mUpdateSlot = static_cast<int>(u.items.size());
        u.items.push_back(&c);
    }
    Call(c, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component& c) {
    c.mEnableCalled = false;
    UpdateList& u = U();
    if (c.mUpdateSlot >= 0) {
        // The slot is blanked, not erased, because erasing would shift later components under a
        // running walk. RunPhase closes the gap.
        u.items[static_cast<size_t>(c.mUpdateSlot)] = nullptr;
        c.mUpdateSlot = -1;
        ++u.holes;
    }
    Call(c, &Component::OnDisable, "OnDisable");
}

// Awakens and enables one component after the other, so the first one's OnEnable runs before the
// second one's Awake. The walk uses a snapshot, since hooks may add or remove components.
void Lifecycle::Activate(GameObject& go) {
    ScratchLease<Ref<Component>> snapshot(ComponentLists());
    SnapshotComponentsInto(go, snapshot.List());
    for (const Ref<Component>& ref : snapshot.List()) {
        if (!go.mLive)
            return;  // a hook deactivated it again
        Component* c = ref.Get();
        if (!c || c->mDestroying)
            continue;
        if (!c->mAwoken)
            Awaken(*c);
        // Everything is tested again because Awake may have deactivated the object, destroyed or
        // disabled the component, or already caused it to be enabled.
        if (go.mLive && ref && !c->mDestroying && c->IsEnabledSelf() && !c->mEnableCalled) {
            Enable(*c);
        }
    }
}

void Lifecycle::Deactivate(GameObject& go) {
    ScratchLease<Ref<Component>> snapshot(ComponentLists());
    SnapshotComponentsInto(go, snapshot.List());
    for (const Ref<Component>& ref : snapshot.List()) {
        if (go.mLive)
            return;  // a hook activated it again
        Component* c = ref.Get();
        if (!c)
            continue;
        // Routines are stopped for disabled components too, not just for those that get OnDisable.
        RoutineScheduler::StopAllOf(*c);
        if (c->mEnableCalled)
            Disable(*c);
    }
}

void Lifecycle::Refresh(GameObject& root) {
    // Only the root's own flags changed, so its subtree is in step when the root is.
    if (root.ComputeLive() == root.mLive)
        return;
    ScratchLease<Ref<GameObject>> tree(TreeLists());
    std::vector<Ref<GameObject>>& order = tree.List();
    // The tree is listed before any hook runs, so reparenting or destroying inside a hook cannot
    // disturb the iteration; destroyed entries come back null.
    CollectTree(root, order);
    for (const Ref<GameObject>& ref : order) {
        GameObject* go = ref.Get();
        if (!go)
            continue;
        // Computed at each object's turn, so one that a hook has already brought into step through
        // a nested Refresh is not handled twice.
        bool live = go->ComputeLive();
        if (live == go->mLive)
            continue;
        go->mLive = live;
        if (live) {
            Activate(*go);
        } else {
            Deactivate(*go);
        }
    }
}

// On an object that is not live nothing happens yet; Activate awakens the component when the
// object becomes live.
void Lifecycle::ComponentAdded(Component& c) {
    GameObject* go = c.mGameObject;
    if (!go || !go->mLive)
        return;
    Ref<Component> ref(&c);
    if (!c.mAwoken)
        Awaken(c);
    // The reference is tested first, because Awake may have destroyed the component and the other
    // tests read it.
    if (ref && go->mLive && !c.mDestroying && c.IsEnabledSelf() && !c.mEnableCalled)
        Enable(c);
}

// Enabling a component that was never awakened runs Awake first. A flag that was switched and
// switched back leaves mEnableCalled in agreement, so no hook runs.
void Lifecycle::EnabledChanged(Component& c) {
    GameObject* go = c.mGameObject;
    if (!go || !go->mLive || c.mDestroying)
        return;
    if (c.IsEnabledSelf() && !c.mEnableCalled) {
        Ref<Component> ref(&c);
        if (!c.mAwoken)
            Awaken(c);
        if (ref && go->mLive && c.IsEnabledSelf() && !c.mEnableCalled)
            Enable(c);
    } else if (!c.IsEnabledSelf() && c.mEnableCalled) {
        Disable(c);
    }
}

// The destroying mark comes first, so that Activate and EnabledChanged ignore the component if its
// own hooks touch it. OnDestroy goes only to a component that was awakened.
void Lifecycle::ComponentDestroying(Component& c) {
    c.mDestroying = true;
    RoutineScheduler::StopAllOf(c);
    if (c.mEnableCalled)
        Disable(c);
    if (c.mAwoken)
        Call(c, &Component::OnDestroy, "OnDestroy");
}

void Lifecycle::SubtreeDestroying(GameObject& root) {
    std::vector<Ref<GameObject>> order;
    CollectTree(root, order);
    // The whole subtree is marked before any hook, so a hook can already tell that a later object
    // is going, and Instantiate refuses it as a parent.
    for (const Ref<GameObject>& ref : order)
        ref->mDestroying = true;
    // Every disable hook of the subtree first, then every destroy hook. An object whose
    // deactivation is under way (not live, some components still enabled) is finished
    // here too, so nothing enabled is left behind.
    for (const Ref<GameObject>& ref : order) {
        GameObject* go = ref.Get();
        if (!go)
            continue;
        go->mLive = false;
        for (const Ref<Component>& cref : SnapshotComponents(*go)) {
            Component* c = cref.Get();
            if (!c)
                continue;
            RoutineScheduler::StopAllOf(*c);
            if (c->mEnableCalled)
                Disable(*c);
        }
    }
    for (const Ref<GameObject>& ref : order) {
        GameObject* go = ref.Get();
        if (!go)
            continue;
        for (const Ref<Component>& cref : SnapshotComponents(*go)) {
            Component* c = cref.Get();
            // Skips a component whose destruction is already under way, so OnDestroy is not called
            // twice.
            if (!c || c->mDestroying)
                continue;
            c->mDestroying = true;
            RoutineScheduler::StopAllOf(*c);
            if (c->mAwoken)
                Call(*c, &Component::OnDestroy, "OnDestroy");
        }
    }
}

// Does the bookkeeping of Disable without calling OnDisable.
void Lifecycle::Forget(Component& c) {
    RoutineScheduler::StopAllOf(c);
    c.mEnableCalled = false;
    UpdateList& u = U();
    if (c.mUpdateSlot >= 0) {
        u.items[static_cast<size_t>(c.mUpdateSlot)] = nullptr;
        c.mUpdateSlot = -1;
        ++u.holes;
    }
}

// Walks the list by index up to the length it had at the start, because Enable may append and
// reallocate the vector meanwhile. The fixed, normal and late phases share it.
template <void (Component::*Hook)()>
void Lifecycle::RunPhase(const char* name) {
    UpdateList& u = U();
    ++u.walking;
    // Components enabled during the walk wait for the next one.
    for (size_t i = 0, n = u.items.size(); i < n; ++i) {
        Component* c = u.items[i];
        if (!c)
            continue;
        // Start runs once, just before the first update of whichever phase reaches the component
        // first.
        if (!c->mStarted) {
            c->mStarted = true;
            Call(*c, &Component::Start, "Start");
            // A component that its Start disabled and enabled again now sits in a new slot at the
            // end and waits for the next walk.
            if (u.items[i] != c)
                continue;  // disabled or destroyed by its Start
        }
        Call(*c, Hook, name);
    }
    --u.walking;
    // Compacts in place and keeps the order: [A, null, B] becomes [A, B], B's slot changes from 2
    // to 1 and holes returns to 0. Writing never overtakes reading, since w grows only for kept
    // entries.
    if (u.walking == 0 && u.holes > 0) {
        size_t w = 0;
        for (Component* c : u.items) {
            if (!c)
                continue;
            c->mUpdateSlot = static_cast<int>(w);
            u.items[w++] = c;
        }
        u.items.resize(w);
        u.holes = 0;
    }
}

void Lifecycle::RunFixedUpdates() {
    RunPhase<&Component::FixedUpdate>("FixedUpdate");
}

void Lifecycle::RunUpdates() {
    RunPhase<&Component::Update>("Update");
}

void Lifecycle::RunLateUpdates() {
    RunPhase<&Component::LateUpdate>("LateUpdate");
}

size_t Lifecycle::UpdatedCount() {
    // Holes still occupy places in the list until a walk ends, so they are subtracted.
    return U().items.size() - U().holes;
}

void Lifecycle::Reset() {
    UpdateList& u = U();
    // Only pointers are dropped: the components may be gone already.
    u.items.clear();
    u.holes = 0;
}

}  // namespace tw
