/*
 * Derives world poses from local ones on demand, caches them, and edits the tree of owned game
 * objects. A cached read asks the parent, stores its result and sets the matching bit through
 * Kept; a write of the local pose or the parent goes through WorldChanged, which drops the cached
 * values of the whole subtree. World setters convert the value into the parent's space and store
 * only the local one. SetParent and SetSiblingIndex move the owning pointers between or within
 * lists, and the order in a list is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace tw {

namespace {
// Component-wise division; a zero scale maps to 0 instead of infinity.
Vector3 DivideScale(Vector3 v, Vector3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
            s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

// Defined here, where GameObject is complete, because destroying the list of owned children needs
// its full type.
Transform::~Transform() = default;

void Transform::DestroyNow() {
    Log::Error(Format("The transform of '{0}' goes only with its game object", GetName()), this);
}

// A root has no parent list, so its scene's list owns it; the scene pointer must be set by then.
std::vector<std::unique_ptr<GameObject>>& Transform::OwnerList() const {
    return mParent ? mParent->mChildren : GetGameObject()->mScene->mRoots;
}

// Clears mHoldsCache, so further writes before the next cached read stop at the test in
// WorldChanged. The children go through the same test, which skips branches where nothing is kept.
void Transform::ForgetSubtree() {
    mValid = 0;
    mHoldsCache = false;
    ++mPoseVersion;
    ++sPoseWrites;
    for (const auto& child : mChildren)
        child->mTransform->WorldChanged();
}

// Flags the ancestors as well, because a later write to one of them reaches this value only
// through their flags. The walk may stop at the first flagged transform, since all those above it
// are flagged already.
void Transform::Kept(unsigned bit) const {
    mValid |= bit;
    for (const Transform* t = this; t && !t->mHoldsCache; t = t->mParent)
        t->mHoldsCache = true;
}

Vector3 Transform::GetPosition() const {
    if (!(mValid & kPosition)) {
        mPosition = mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
        Kept(kPosition);
    }
    return mPosition;
}

void Transform::SetPosition(Vector3 p) {
    mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
    WorldChanged();
}

Quaternion Transform::GetRotation() const {
    if (!(mValid & kRotation)) {
        mRotation = mParent ? mParent->GetRotation() * mLocalRotation : mLocalRotation;
        Kept(kRotation);
    }
    return mRotation;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    mLocalRotation = mParent ? Quaternion::Inverse(mParent->GetRotation()) * q : q;
    WorldChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::GetLossyScale() const {
    if (!(mValid & kScale)) {
        mLossyScale = mParent ? Vector3::Scale(mParent->GetLossyScale(), mLocalScale) : mLocalScale;
        Kept(kScale);
    }
    return mLossyScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then offset: (1, 0, 0) with scale 2, no rotation and
    // position (5, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = mLocalPosition + mLocalRotation * Vector3::Scale(mLocalScale, local);
    return mParent ? mParent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = mParent ? mParent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, with the ancestors' part undone first: (7, 0, 0)
    // less (5, 0, 0) is (2, 0, 0), and divided by scale 2 gives (1, 0, 0). An axis with scale 0
    // cannot be recovered and gives 0.
    return DivideScale(Quaternion::Inverse(mLocalRotation) * (p - mLocalPosition), mLocalScale);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = mLocalRotation * Vector3::Scale(mLocalScale, local);
    return mParent ? mParent->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = mParent ? mParent->InverseTransformVector(world) : world;
    return DivideScale(Quaternion::Inverse(mLocalRotation) * v, mLocalScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    return WorldMatrix();
}

const Matrix4x4& Transform::WorldMatrix() const {
    if (!(mValid & kMatrix)) {
        Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
        mLocalToWorld = mParent ? mParent->WorldMatrix() * local : local;
        Kept(kMatrix);
    }
    return mLocalToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    if (!(mValid & kInverse)) {
        mWorldToLocal = WorldMatrix().Inverse();
        Kept(kInverse);
    }
    return mWorldToLocal;
}

void Transform::Translate(Vector3 offset, Space space) {
    // A Self offset is rotated but not scaled, so an offset of 3 moves 3 world units even at scale
    // 2.
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as in the other
        // branch, about the world's.
        SetLocalRotation(mLocalRotation * q);
    } else {
        SetRotation(q * GetRotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(mLocalRotation * q);
    } else {
        SetRotation(q * GetRotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then the object itself by the same turn, so it keeps the
    // same side towards the pivot.
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 dir = target - GetPosition();
    // At the target itself there is no direction to look in, so the rotation stays as it is.
    if (dir.SqrMagnitude() == 0.0f)
        return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent)
        return;
    GameObject* go = GetGameObject();
    if (go->mDestroying || !IsAlive()) {
        Log::Error(Format("'{0}' is being destroyed and cannot change its parent", GetName()),
                   this);
        return;
    }
    if (parent && (!parent->IsAlive() || parent->GetGameObject()->mDestroying)) {
        Log::Error(Format("'{0}' cannot move under a destroyed parent", GetName()), this);
        return;
    }
    // IsChildOf also accepts the transform itself, so this covers parent == this. A loop in the
    // parent links would keep walks such as GetRoot from ending.
    if (parent && parent->IsChildOf(this)) {
        Log::Error(Format("'{0}' cannot move under itself or one of its children", GetName()),
                   this);
        return;
    }
    // Read while the old parent still applies, since the values could not be derived after the
    // move.
    Vector3 worldPosition = GetPosition();
    Quaternion worldRotation = GetRotation();
    Vector3 worldScale = GetLossyScale();

    std::unique_ptr<GameObject> owned = go->TakeFromOwner();
    Scene* scene = parent ? parent->GetGameObject()->mScene : go->mScene;
    // The flags below must be cleared with the change: a flagged transform under an unflagged new
    // parent would miss that parent's later writes and keep a stale pose.
    mParent = parent;
    // Before any read: what is kept here and below was derived from the old parent.
    WorldChanged();
    if (parent) {
        parent->mChildren.push_back(std::move(owned));
    } else {
        scene->mRoots.push_back(std::move(owned));
    }
    if (scene != go->mScene)
        go->SetSceneRecursive(scene);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Scales divide axis by axis: a world scale of 6 under a parent scale of 2 stores 3, and a
        // parent axis of 0 stores 0.
        SetLocalScale(DivideScale(worldScale, parent ? parent->GetLossyScale() : Vector3::One()));
    }
    // Comes last, when owner list, scene and pose are all in their new state.
    Lifecycle::Refresh(*go);
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (t->mParent)
        t = t->mParent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error(Format("Child {0} of '{1}' does not exist ({2} children)", index, GetName(),
                          ChildCount()),
                   this);
        return nullptr;
    }
    return mChildren[static_cast<size_t>(index)]->mTransform;
}

// Takes one name off the path per round: "a/b" looks for a among the children, then for b among
// those of a. The first match in sibling order is final, so if two children are named a and only
// the second has a b, the result is null. A slash at the end is ignored.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* t = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view name = nameOrPath.substr(0, slash);
        nameOrPath =
            slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : t->mChildren) {
            if (child->GetName() == name) {
                next = child->mTransform;
                break;
            }
        }
        if (!next)
            return nullptr;
        t = next;
    }
    // Still being at the start means that the path was empty.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == GetGameObject())
            return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    int from = GetSiblingIndex();
    // The clamp is what lets SetAsLastSibling pass a huge index.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to)
        return;
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target is the final index, counted after the removal: in A, B, C, D moving A to 2 gives
    // B, C, A, D.
    list.insert(list.begin() + to, std::move(owned));
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->mParent) {
        if (t == parent)
            return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Copied first, because SetParent takes entries out of mChildren while this goes on.
    std::vector<Transform*> children;
    for (const auto& child : mChildren)
        children.push_back(child->mTransform);
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

}  // namespace tw
