/*
 * Builds a copy of an object tree in fixed stages, driven by Run. CopyTree makes the objects and
 * empty components and records each original with its copy, then Run attaches the root and settles
 * its pose, the installed copy hook fills the component fields, and Lifecycle::Refresh comes last.
 * The public overloads only pack their arguments, and the component form copies the whole owning
 * object and looks its own copy up in the remap.
 */
#include "engine/core/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
// Created on first use with both hooks null. Without a clone hook every component beyond the
// transform is reported as not copyable; without a copy hook the cloned components keep their
// initial fields.
ComponentCopyHooks& Hooks() {
    static ComponentCopyHooks hooks;
    return hooks;
}
}  // namespace

// The previous pair is handed back so that a caller can put it back later.
ComponentCopyHooks InstallComponentCopyHooks(ComponentCopyHooks hooks) {
    return std::exchange(Hooks(), hooks);
}

ComponentCopyHooks InstalledComponentCopyHooks() {
    return Hooks();
}

// The copy itself; a friend of the scene classes.
class InstantiateWork {
  public:
    using Pairs = std::vector<std::pair<const Component*, Component*>>;

    // Recurses depth first and returns a detached tree: no scene is set and no component hook is
    // called here. Both output collections grow across the whole recursion, so they are complete
    // only when the outermost call returns.
    static std::unique_ptr<GameObject> CopyTree(const GameObject& src, ObjectRemap& remap,
                                                Pairs& pairs) {
        std::unique_ptr<GameObject> dst = GameObject::Make(src.GetName());
        dst->mTag = src.mTag;
        dst->mLayer = src.mLayer;
        dst->mActiveSelf = src.mActiveSelf;
        dst->SetHideFlags(src.GetHideFlags());
        const Transform& st = *src.mTransform;
        Transform& dt = *dst->mTransform;
        dt.mLocalPosition = st.mLocalPosition;
        dt.mLocalRotation = st.mLocalRotation;
        dt.mLocalScale = st.mLocalScale;
        remap.Add(&src, dst.get());
        remap.Add(&st, &dt);

        const ComponentCopyHooks& hooks = Hooks();
        // Starts at 1 because the transform was copied by hand above; this relies on it being the
        // first component.
        for (size_t i = 1; i < src.mComponents.size(); ++i) {
            const Component* sc = src.mComponents[i].get();
            if (!sc->IsAlive())
                continue;
            Component* dc = nullptr;
            if (hooks.clone) {
                try {
                    // A throwing clone leaves dc null, so the component is also reported below and
                    // skipped, while the rest of the tree is still copied.
                    dc = hooks.clone(*sc, *dst);
                } catch (...) {
                    Lifecycle::LogCurrentException("Instantiate", &src);
                }
            }
            if (!dc) {
                Log::Error(Format("Instantiate: component {0} of '{1}' cannot be copied", i,
                                  src.GetName()),
                           &src);
                continue;
            }
            auto* sb = dynamic_cast<const Behaviour*>(sc);
            auto* db = dynamic_cast<Behaviour*>(dc);
            // The flag is written directly, without Lifecycle::EnabledChanged, and is in place
            // before Refresh decides which components to enable.
            if (sb && db)
                db->mEnabled = sb->mEnabled;
            remap.Add(sc, dc);
            pairs.emplace_back(sc, dc);
        }
        for (const auto& child : st.mChildren) {
            std::unique_ptr<GameObject> copy = CopyTree(*child, remap, pairs);
            // Parent links are set by hand at each level, since CopyTree works before the tree
            // belongs to a scene.
            copy->mTransform->mParent = &dt;
            dt.mChildren.push_back(std::move(copy));
        }
        return dst;
    }

    // Returns null with an error before anything is built when the original or the given parent is
    // unusable. A caller that passes remapOut gets the original-to-copy pairs in it.
    static GameObject* Run(const GameObject* original, const detail::InstantiateArgs& args,
                           ObjectRemap* remapOut) {
        if (!IsAlive(original)) {
            Log::Error("Instantiate: the original is absent");
            return nullptr;
        }
        Transform* parent = args.parent;
        // A parent already marked by Lifecycle::SubtreeDestroying is refused too, so a destroy
        // hook cannot hang a new copy under a dying object.
        if (parent && (!parent->IsAlive() || parent->GetGameObject()->mDestroying)) {
            Log::Error(Format("Instantiate: the parent for a copy of '{0}' is destroyed",
                              original->GetName()),
                       original);
            return nullptr;
        }
        ObjectRemap localRemap;
        ObjectRemap& remap = remapOut ? *remapOut : localRemap;
        Pairs pairs;
        std::unique_ptr<GameObject> root = CopyTree(*original, remap, pairs);
        // Only the root is renamed; children keep their names. Copying "Crate(Clone)" gives
        // "Crate(Clone)(Clone)".
        root->SetName(original->GetName() + "(Clone)");
        // Taken before ownership moves into the parent's child list or the scene's roots below.
        GameObject* copy = root.get();
        Transform& t = *copy->mTransform;

        Scene* scene = parent ? parent->GetGameObject()->mScene : SceneManager::CreationScene();
        t.mParent = parent;
        if (parent) {
            parent->mChildren.push_back(std::move(root));
        } else {
            scene->mRoots.push_back(std::move(root));
        }
        copy->SetSceneRecursive(scene);

        const Transform& ot = *original->mTransform;
        // The root is attached by now, so the world setters work against the new parent. When a
        // parent is given with neither a pose nor worldPositionStays, no branch runs and the local
        // pose from CopyTree stands.
        if (args.hasPose) {
            t.SetPosition(args.position);
            t.SetRotation(args.rotation);
        } else if (!parent) {
            // With no parent, local and world pose are the same, so the original's world values
            // are stored directly. The scale stays the original's local one.
            t.mLocalPosition = ot.GetPosition();
            t.mLocalRotation = ot.GetRotation();
        } else if (args.worldPositionStays) {
            Vector3 scale = ot.GetLossyScale();
            Vector3 ps = parent->GetLossyScale();
            t.SetPosition(ot.GetPosition());
            t.SetRotation(ot.GetRotation());
            // Dividing by the parent's scale keeps the world size: an original of world scale 6
            // under a parent of scale 2 gets local scale 3. An axis where the parent's scale is 0
            // gets 0 instead of a division by zero.
            t.mLocalScale = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                             ps.z != 0 ? scale.z / ps.z : 0};
        }
        // The pose fields were written directly.
        t.WorldChanged();

        const ComponentCopyHooks& hooks = Hooks();
        if (hooks.copy) {
            // Runs after the whole tree exists, so a field that refers to a later sibling or child
            // already finds its copy in the remap. A failure is logged for that component and the
            // others are still filled.
            for (const auto& [src, dst] : pairs) {
                try {
                    hooks.copy(*src, *dst, remap);
                } catch (...) {
                    Lifecycle::LogCurrentException("Instantiate", original);
                }
            }
        }
        // Must stay after the field copy: this is where Awake and OnEnable may run, and they
        // should see filled fields.
        Lifecycle::Refresh(*copy);
        return IsAlive(copy) ? copy : nullptr;
    }
};

namespace detail {

GameObject* InstantiateTree(const GameObject* original, const InstantiateArgs& args,
                            ObjectRemap* remap) {
    return InstantiateWork::Run(original, args, remap);
}

Component* CopyOf(const Component* original, const InstantiateArgs& args) {
    if (!IsAlive(original) || !original->GetGameObject()) {
        Log::Error("Instantiate: the original is absent");
        return nullptr;
    }
    ObjectRemap remap;
    if (!InstantiateWork::Run(original->GetGameObject(), args, &remap))
        return nullptr;
    // A component that could not be cloned has no entry, so the result is null even though the
    // object itself was copied.
    auto* copy = static_cast<Component*>(remap.Find(original));
    return IsAlive(copy) ? copy : nullptr;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original) {
    return InstantiateWork::Run(original, detail::InstantiateArgs(), nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return InstantiateWork::Run(original, detail::InstantiateArgs(parent, worldPositionStays),
                                nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return InstantiateWork::Run(original, detail::InstantiateArgs(parent, position, rotation),
                                nullptr);
}

}  // namespace tw
