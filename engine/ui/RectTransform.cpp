/*
 * Turns anchors, pivot, anchored position and size delta into a local rect and a transform
 * position for widgets. Setters mostly just store a value and raise a dirty flag shared by all
 * rects; LayoutAll, or a read that goes through EnsureLaidOut, does the work later. A pass starts
 * at rects without a parent rect and goes down, so a parent's rect is settled before its children
 * use it. On the way a content fitter may resize a rect and a layout group may place its children.
 * A pass number stamped on each rect tells whether the latest pass has reached it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/Mask.h"

namespace tw::ui {

namespace {

struct LayoutState {
    // Enabled rects in no useful order: removal moves the last entry into the gap, so position
    // here says nothing about the hierarchy.
    std::vector<RectTransform*> live;
    bool dirty = true;
    // Compared with a rect's mLaidPass. It starts at 1 and mLaidPass at 0, so a new rect counts as
    // not laid out.
    uint64_t pass = 1;
    uint64_t passes = 0;
    int screenW = 0;
    int screenH = 0;
    // Set while a tree is being laid out, so that layout code reading a rect does not start
    // another layout inside the first.
    bool running = false;
};

// The state is built on first use, so it is ready whenever the first rect asks for it, whatever
// the order of static initialisation.
LayoutState& L() {
    static LayoutState s;
    return s;
}

// Rejects NaN and infinities. One such value would spread through the products in ApplyOwnRect to
// the rects below.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Get(Vector2 v, Axis a) {
    return a == Axis::Horizontal ? v.x : v.y;
}

void Put(Vector2& v, Axis a, float value) {
    (a == Axis::Horizontal ? v.x : v.y) = value;
}

}  // namespace

RectTransform::RectTransform() {
    SetReceivesUpdates(false);
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr);
    return go->AddComponent<RectTransform>();
}

void RectTransform::OnEnable() {
    LayoutState& s = L();
    // The slot is remembered so that OnDisable can remove this rect without a search.
    mRegistry = static_cast<int>(s.live.size());
    s.live.push_back(this);
    s.dirty = true;
}

// Removes by swapping with the last entry: with A, B, C, D listed, disabling B moves D to slot 1
// and sets D's mRegistry to 1. If this rect is itself the last, it is written onto itself and
// popped, and mRegistry still ends at -1.
void RectTransform::OnDisable() {
    LayoutState& s = L();
    if (mRegistry >= 0 && mRegistry < static_cast<int>(s.live.size()) &&
        s.live[static_cast<size_t>(mRegistry)] == this) {
        RectTransform* last = s.live.back();
        s.live[static_cast<size_t>(mRegistry)] = last;
        last->mRegistry = mRegistry;
        s.live.pop_back();
    }
    mRegistry = -1;
    s.dirty = true;
}

void RectTransform::OnDestroy() {
    // OnDisable leaves -1 behind, so a rect that was already disabled is not removed twice.
    if (mRegistry >= 0)
        OnDisable();
}

void RectTransform::ChangedSize() {
    L().dirty = true;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: an anchor must be finite", this);
    mAnchorMin = v;
    ChangedSize();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: an anchor must be finite", this);
    mAnchorMax = v;
    ChangedSize();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: the pivot must be finite", this);
    mPivot = v;
    ChangedSize();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: the anchored position must be finite", this);
    mAnchoredPosition = v;
    // The shortcut below needs a clean layout, a rect stamped by the latest pass and no pass under
    // way; only then is mParentRect the parent's present rect. Otherwise the move waits for the
    // next layout.
    LayoutState& s = L();
    // Moving a rect changes neither its size nor its children's places in it.
    if (!s.dirty && mLaidPass == s.pass && !s.running) {
        ApplyOwnRect(mParentRect);
        return;
    }
    s.dirty = true;
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
    return {mAnchoredPosition.x, mAnchoredPosition.y, GetTransform()->GetLocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    if (!std::isfinite(v.z))
        return Log::Error("RectTransform: the anchored position must be finite", this);
    Transform* t = GetTransform();
    // All of p is read and written back before SetAnchoredPosition runs. Writing it afterwards
    // would put the old x and y over the new ones.
    Vector3 p = t->GetLocalPosition();
    p.z = v.z;
    t->SetLocalPosition(p);
    SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: the size must be finite", this);
    // Setting the same size again leaves the layout clean, so repeated calls cost no pass.
    if (v == mSizeDelta)
        return;
    mSizeDelta = v;
    ChangedSize();
}

// With anchored position (10, 20), size delta (100, 40) and a centred pivot, this gives (-40, 0)
// and GetOffsetMax gives (60, 40).
Vector2 RectTransform::GetOffsetMin() const {
    return {mAnchoredPosition.x - mSizeDelta.x * mPivot.x,
            mAnchoredPosition.y - mSizeDelta.y * mPivot.y};
}

Vector2 RectTransform::GetOffsetMax() const {
    return {mAnchoredPosition.x + mSizeDelta.x * (1.0f - mPivot.x),
            mAnchoredPosition.y + mSizeDelta.y * (1.0f - mPivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: an offset must be finite", this);
    // Moves the lower left corner and keeps the upper right one. From offsets (-40, 0) and (60,
    // 40), a new minimum of (-20, 0) makes d.x 20: the size delta's x drops from 100 to 80, the
    // position's x rises from 10 to 20, and the maximum stays at 60.
    Vector2 d = v - GetOffsetMin();
    mSizeDelta = mSizeDelta - d;
    mAnchoredPosition =
        mAnchoredPosition + Vector2(d.x * (1.0f - mPivot.x), d.y * (1.0f - mPivot.y));
    ChangedSize();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    if (!Finite(v))
        return Log::Error("RectTransform: an offset must be finite", this);
    // The mirror of SetOffsetMin: the size grows by d and the position moves by the pivot's share
    // of it, which holds the lower left corner still.
    Vector2 d = v - GetOffsetMax();
    mSizeDelta = mSizeDelta + d;
    mAnchoredPosition = mAnchoredPosition + Vector2(d.x * mPivot.x, d.y * mPivot.y);
    ChangedSize();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size))
        return Log::Error("RectTransform: the size must be finite", this);
    // GetSize may run a layout, so the parent's size is current. Without a parent rect the size
    // delta becomes the wanted size itself.
    Vector2 parent = ParentRect() ? ParentRect()->GetSize() : Vector2();
    float span = Get(mAnchorMax, axis) - Get(mAnchorMin, axis);
    Vector2 s = mSizeDelta;
    // Takes off what the anchors already supply: in a parent 400 wide with anchors at 0.25 and
    // 0.75, a size of 300 needs a delta of 300 - 400 * 0.5 = 100.
    Put(s, axis, size - Get(parent, axis) * span);
    SetSizeDelta(s);
}

// The pivot is kept. The reference point in ApplyOwnRect moves with it, so the rect fills the
// parent for any pivot.
void RectTransform::StretchToParent() {
    mAnchorMin = {0, 0};
    mAnchorMax = {1, 1};
    mAnchoredPosition = {0, 0};
    mSizeDelta = {0, 0};
    ChangedSize();
}

// Looks at the direct parent only. A plain object in between ends the chain, and the rect below it
// is laid out as a root.
RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform() ? GetTransform()->GetParent() : nullptr;
    return p ? Of(p->GetGameObject()) : nullptr;
}

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go)
        return nullptr;
    // Widgets are made with their rect transform right after the transform.
    if (auto* rt = dynamic_cast<RectTransform*>(go->GetComponentAt(1)); rt && rt->IsAlive())
        return rt;
    // Covers objects whose component at index 1 is something else or no longer alive.
    return go->GetComponent<RectTransform>();
}

// Refills the cache only when the object's component version has moved on. The returned reference
// is to the cache itself, so a later call can change what a caller still holds.
const RectTransform::Parts& RectTransform::GetParts() {
    GameObject* go = GetGameObject();
    if (mPartsKnown && mPartsVersion == go->ComponentsVersion())
        return mParts;
    // Starts from empty, so that pointers to components since removed do not survive.
    mParts = Parts();
    for (size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->IsAlive() || c == this || c == go->GetTransform())
            continue;
        // For each kind the first living component found wins; hasFilter instead gathers over all
        // of them.
        if (!mParts.graphic)
            mParts.graphic = dynamic_cast<Graphic*>(c);
        if (!mParts.mask)
            mParts.mask = dynamic_cast<Mask*>(c);
        if (!mParts.group)
            mParts.group = dynamic_cast<CanvasGroup*>(c);
        if (!mParts.canvas)
            mParts.canvas = dynamic_cast<Canvas*>(c);
        if (!mParts.layoutGroup)
            mParts.layoutGroup = dynamic_cast<ILayoutGroup*>(c);
        if (!mParts.fitter)
            mParts.fitter = dynamic_cast<ContentSizeFitter*>(c);
        mParts.hasFilter |= dynamic_cast<ICanvasRaycastFilter*>(c) != nullptr;
    }
    mPartsVersion = go->ComponentsVersion();
    mPartsKnown = true;
    return mParts;
}

void RectTransform::MarkLayoutDirty() {
    L().dirty = true;
}

bool RectTransform::IsLayoutDirty() {
    return L().dirty;
}

uint64_t RectTransform::LayoutPassCount() {
    return L().passes;
}

void RectTransform::LayoutAll() {
    LayoutState& s = L();
    // Layout code that reads a rect ends up here during a pass and gets the values as they stand.
    if (s.running)
        return;
    if (Screen::Width() != s.screenW || Screen::Height() != s.screenH) {
        s.screenW = Screen::Width();
        s.screenH = Screen::Height();
        s.dirty = true;
    }
    if (!s.dirty)
        return;
    s.running = true;
    // Cleared before the walk, not after it, so a change made by layout code during the pass
    // raises the flag again and the next call runs another pass.
    s.dirty = false;
    // Makes the stamps of all rects out of date at once, without visiting them.
    ++s.pass;
    ++s.passes;
    // Roots first; a layout may enable nothing, so the list holds still meanwhile.
    for (size_t i = 0; i < s.live.size(); ++i) {
        RectTransform* rt = s.live[i];
        // A rect with a parent rect is reached by recursion from above. Starting from it here
        // would use a parent rect that may not be settled yet.
        if (rt->ParentRect())
            continue;
        rt->LayoutSubtree(rt->ParentRectForLayout());
    }
    s.running = false;
}

Rect RectTransform::ParentRectForLayout() {
    if (RectTransform* parent = ParentRect())
        return parent->mRect;
    return Rect();
}

void RectTransform::EnsureLaidOut() {
    LayoutAll();
    LayoutState& s = L();
    // Still unstamped after LayoutAll means the pass did not reach this rect. During a running
    // pass the caller gets the rect as it is.
    if (mLaidPass == s.pass || s.running)
        return;
    // An inactive tree: lay it out from its top rect.
    RectTransform* top = this;
    // Climbs first, because a stretched rect depends on the sizes of its ancestors. The walk down
    // then stamps the tree with the current pass, so further reads return early until the next
    // pass.
    while (RectTransform* p = top->ParentRect())
        top = p;
    bool was = s.running;
    s.running = true;
    top->LayoutSubtree(top->ParentRectForLayout());
    s.running = was;
}

// Along x, in a parent rect from -200 to 200 with anchors 0 and 1, size delta -20, pivot 0.5 and
// position 0: the width is 400 - 20 = 380, the rect starts at -190, the reference point is 0 and
// so is the local x. The saved parent rect lets SetAnchoredPosition repeat this alone.
void RectTransform::ApplyOwnRect(const Rect& parentRect) {
    mParentRect = parentRect;
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 size{parentSize.x * (mAnchorMax.x - mAnchorMin.x) + mSizeDelta.x,
                 parentSize.y * (mAnchorMax.y - mAnchorMin.y) + mSizeDelta.y};
    // The pivot is the origin of local space, so the lower left corner lies at minus the pivot's
    // share of the size.
    mRect = Rect(-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y);
    // The anchors' reference point: the pivot's fraction of the way from the minimum to the
    // maximum anchor, in the parent's local space.
    Vector2 ref{
        parentRect.x + parentSize.x * (mAnchorMin.x + (mAnchorMax.x - mAnchorMin.x) * mPivot.x),
        parentRect.y + parentSize.y * (mAnchorMin.y + (mAnchorMax.y - mAnchorMin.y) * mPivot.y)};
    Transform* t = GetTransform();
    Vector3 local = t->GetLocalPosition();
    Vector3 want{ref.x + mAnchoredPosition.x, ref.y + mAnchoredPosition.y, local.z};
    // An unmoved widget gets no transform write. The local z is carried over, since the layout
    // does not own it.
    if (!(want == local))
        t->SetLocalPosition(want);
}

void RectTransform::LayoutSubtree(const Rect& parentRect) {
    const Parts& parts = GetParts();
    Canvas* canvas = parts.canvas;
    // Only an enabled root canvas in overlay mode takes its rect from ApplyOverlay; other canvases
    // are laid out like ordinary widgets.
    if (canvas && canvas->IsEnabled() && canvas->IsRootCanvas() &&
        canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        canvas->ApplyOverlay(*this);
    } else {
        ApplyOwnRect(parentRect);
        if (ContentSizeFitter* fitter = parts.fitter; fitter && fitter->IsEnabled()) {
            // Fit is given the rect as first worked out. When it returns true the rect is worked
            // out again, so that the group and children below use the fitted size.
            if (fitter->Fit(*this, mRect))
                ApplyOwnRect(parentRect);
        }
    }
    mLaidPass = L().pass;
    if (ILayoutGroup* group = parts.layoutGroup) {
        // The layout group interface is separate from Behaviour, so the enabled state is found by
        // a cast. A group that is no Behaviour is always run.
        auto* behaviour = dynamic_cast<Behaviour*>(group);
        if (!behaviour || behaviour->IsEnabled())
            group->PlaceChildren(*this);
    }
    Transform* t = GetTransform();
    // Runs after PlaceChildren, so that values a group set on the children are turned into rects
    // in this same pass. The count is read once: children must not be added or removed meanwhile.
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        if (RectTransform* child = Of(t->GetChild(i)->GetGameObject()))
            child->LayoutSubtree(mRect);
    }
}

// Here y counts downwards from the parent's top: position (10, 20) and size (100, 40) with a
// centred pivot give an anchored position of (60, -40). No dirty mark is set, because a group
// calling this during a pass would then leave the layout dirty after each one.
void RectTransform::DriveFromTopLeft(Vector2 position, Vector2 size) {
    mAnchorMin = {0, 1};
    mAnchorMax = {0, 1};
    mSizeDelta = size;
    mAnchoredPosition = {position.x + size.x * mPivot.x,
                         -(position.y + size.y * (1.0f - mPivot.y))};
}

Rect RectTransform::GetRect() {
    EnsureLaidOut();
    return mRect;
}

void RectTransform::GetLocalCorners(Vector3 (&out)[4]) {
    Rect r = GetRect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&out)[4]) {
    // Also brings the layout up to date, so the transform used below already has its final local
    // position.
    GetLocalCorners(out);
    Transform* t = GetTransform();
    for (Vector3& c : out)
        c = t->TransformPoint(c);
}

Vector3 RectTransform::GetPosition() {
    EnsureLaidOut();
    return GetTransform()->GetPosition();
}

void RectTransform::SetPosition(Vector3 world) {
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z))
        return Log::Error("RectTransform: a position must be finite", this);
    // The difference below is only right if the transform already matches the present anchored
    // position.
    EnsureLaidOut();
    Transform* t = GetTransform();
    Transform* parent = t->GetParent();
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 now = t->GetLocalPosition();
    // Adds the local move to the anchored position: going from local x 50 to 80 turns 10 into 40.
    // The next layout then arrives at the same place, so no dirty mark is needed.
    mAnchoredPosition = mAnchoredPosition + Vector2(local.x - now.x, local.y - now.y);
    t->SetLocalPosition(local);
}

Vector3 RectTransform::GetLocalPosition() {
    EnsureLaidOut();
    return GetTransform()->GetLocalPosition();
}

// Rotation and scale play no part in ApplyOwnRect, so setting them does not dirty the layout.
void RectTransform::SetLocalRotation(Quaternion q) {
    GetTransform()->SetLocalRotation(q);
}

Quaternion RectTransform::GetLocalRotation() const {
    return GetTransform()->GetLocalRotation();
}

void RectTransform::SetLocalEulerAngles(Vector3 e) {
    GetTransform()->SetLocalEulerAngles(e);
}

void RectTransform::SetLocalScale(Vector3 s) {
    GetTransform()->SetLocalScale(s);
}

Vector3 RectTransform::GetLocalScale() const {
    return GetTransform()->GetLocalScale();
}

Vector3 RectTransform::TransformPoint(Vector3 local) {
    EnsureLaidOut();
    return GetTransform()->TransformPoint(local);
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) {
    EnsureLaidOut();
    return GetTransform()->InverseTransformPoint(world);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    // The position to be restored must be current before it is read.
    if (worldPositionStays)
        EnsureLaidOut();
    Vector3 before = worldPositionStays ? GetTransform()->GetPosition() : Vector3();
    GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr, worldPositionStays);
    ChangedSize();
    if (worldPositionStays) {
        // The layout under the new parent places the rect by its anchors, so the old world
        // position has to be put back after it. Only the position is restored: a stretched rect
        // takes its size from the new parent.
        LayoutAll();
        SetPosition(before);
    }
}

void RectTransform::SetSiblingIndex(int index) {
    GetTransform()->SetSiblingIndex(index);
    ChangedSize();
}

void RectTransform::SetAsLastSibling() {
    GetTransform()->SetAsLastSibling();
    ChangedSize();
}

void RectTransform::SetAsFirstSibling() {
    GetTransform()->SetAsFirstSibling();
    ChangedSize();
}

}  // namespace tw::ui
