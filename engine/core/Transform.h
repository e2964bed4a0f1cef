#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {

class GameObject;

enum class Space { World, Self };

// Pose and place in the hierarchy of a scene object. The local pose is stored; the world
// pose is derived on demand from the parents and kept until this transform or an ancestor
// changes (every local write marks the subtree). The kept values are computed by the same
// formulas as without keeping, so they are bit-for-bit the same. Main thread only: reads
// fill the caches, so even const calls must not run concurrently. Children are ordered and
// owned.
class Transform final : public Component {
  public:
    ~Transform() override;

    Vector3 GetLocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 p) {
        mLocalPosition = p;
        WorldChanged();
    }
    Quaternion GetLocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion q) {
        mLocalRotation = q;
        WorldChanged();
    }
    Vector3 GetLocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 s) {
        mLocalScale = s;
        WorldChanged();
    }
    Vector3 GetLocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
        mLocalPosition = p;
        mLocalRotation = q;
        WorldChanged();
    }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 p);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion q);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 GetLossyScale() const;

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(GetRotation()) * world;
    }
    // Direction with scale (not position).
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    Transform* GetParent() const { return mParent; }
    // Moves under `parent` (null: a root of the same scene). With worldPositionStays
    // the world pose is kept, else the local pose. Moving under oneself or a descendant,
    // or moving an object that is being destroyed, is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot() const;
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    // Null (and an error) outside 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by "/"; inactive ones too.
    Transform* Find(std::string_view nameOrPath) const;
    // Position among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // True for the transform itself and for each of its ancestors.
    bool IsChildOf(const Transform* parent) const;

    // Differs from a value read before whenever the world pose may have changed since,
    // provided a world value (position, rotation, scale, a matrix or a transformed point)
    // was read with it: observers compare numbers instead of poses.
    uint32_t GetPoseVersion() const { return mPoseVersion; }
    // Counts the pose writes, anywhere, that dropped a world value someone had read; while
    // it stands still no transform read since has moved.
    static uint64_t PoseWriteCount() { return sPoseWrites; }
    // Every child becomes a root, keeping its world pose.
    void DetachChildren();

  private:
    friend class GameObject;
    friend class Scene;
    friend class InstantiateWork;

    Transform() { SetReceivesUpdates(false); }
    void DestroyNow() override;
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    // To call after any write of the local pose or the parent.
    void WorldChanged() {
        if (mHoldsCache)
            ForgetSubtree();
    }
    void ForgetSubtree();
    void Kept(unsigned bit) const;
    const Matrix4x4& WorldMatrix() const;

    Transform* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();

    // Derived world values, each valid while its bit is set in mValid.
    enum : unsigned {
        kMatrix = 1,
        kInverse = 2,
        kPosition = 4,
        kRotation = 8,
        kScale = 16,
    };
    mutable unsigned mValid = 0;
    // Set while this transform or a descendant may hold a valid value; always set on the
    // ancestors of a transform that has it, so a clear one has nothing kept below it.
    mutable bool mHoldsCache = false;
    mutable Matrix4x4 mLocalToWorld;
    mutable Matrix4x4 mWorldToLocal;
    mutable Vector3 mPosition;
    mutable Quaternion mRotation;
    mutable Vector3 mLossyScale;
    uint32_t mPoseVersion = 1;
    static inline uint64_t sPoseWrites = 0;
};

}  // namespace tw
