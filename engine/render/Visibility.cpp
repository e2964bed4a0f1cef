/*
 * Decides which mesh renderers count as visible in a frame and tells their objects about changes.
 * A frame runs BeginMarking, then marks, then Commit, which turns marks into visibility and sends
 * the notices. EndFrame closes the frame: if Commit has already run it only clears the flag,
 * otherwise it goes through all three steps itself, marking by frustum tests on the processor. The
 * flag, the box cache and the level-of-detail table live in one shared State.
 */
#include "engine/render/Visibility.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IVisibilityReceiver.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/Frustum.h"

namespace tw {

namespace {

struct CachedBounds {
    uint64_t version = 0;
    Bounds bounds;
};

struct State {
    bool committed = false;
    // Keyed by the mesh's instance id; an entry holds for the version stored with it.
    std::unordered_map<int, CachedBounds> meshBounds;
    // Valid for one camera at a time, as each camera may select other levels.
    std::unordered_map<const MeshRenderer*, bool> lodShown;
    std::vector<Ref<MeshRenderer>> changed;
};

State& S() {
    // Never deleted, so it stays usable while other static objects are being destroyed at exit.
    static auto* s = new State();
    return *s;
}

// The box of the mesh's own vertices: what the drawing uses, computed or not.
const Bounds& VertexBounds(const Mesh& mesh) {
    CachedBounds& c = S().meshBounds[mesh.GetInstanceID()];
    // The vertices are scanned again only when the mesh's version has moved; a mesh without
    // vertices keeps the default box.
    if (c.version != mesh.Version()) {
        c.version = mesh.Version();
        c.bounds = Bounds();
        const auto& v = mesh.GetVertices();
        if (!v.empty()) {
            Vector3 lo = v[0];
            Vector3 hi = v[0];
            for (const Vector3& p : v) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            c.bounds.SetMinMax(lo, hi);
        }
    }
    return c.bounds;
}

void MarkOnProcessor() {
    State& s = S();
    for (Camera* camera : Camera::AllCameras()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        s.lodShown.clear();
        for (const LODGroup* g : LODGroup::AllGroups()) {
            int selected = g->SelectLOD(*camera);
            for (int i = 0; i < g->LodCount(); ++i) {
                for (const auto& r : g->GetLODs()[i].renderers) {
                    if (!r)
                        continue;
                    // emplace leaves an existing entry alone, so a renderer listed in several
                    // levels is shown if any of them is the selected one. With levels 0 and 1
                    // sharing a renderer and 1 selected, it goes from false to true.
                    bool& shown = s.lodShown.emplace(r.Get(), false).first->second;
                    shown = shown || i == selected;
                }
            }
        }
        detail::Frustum frustum(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
        for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
            // One camera is enough: what an earlier camera marked is not tested again.
            if (r->SeenThisFrame() || !r->IsActiveAndEnabled())
                continue;
            // A renderer missing from the table belongs to no group and goes on to the frustum
            // test.
            if (auto it = s.lodShown.find(r); it != s.lodShown.end() && !it->second)
                continue;
            const MeshFilter* filter = r->GetComponent<MeshFilter>();
            const Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
            if (!mesh || mesh->GetTriangles().empty())
                continue;
            Matrix4x4 model = r->GetTransform()->LocalToWorldMatrix();
            // The test uses the box, not the triangles, so a renderer can be marked though none of
            // its triangles is in view.
            if (frustum.Intersects(detail::TransformBounds(model, VertexBounds(*mesh))))
                r->SetVisibleByRenderer(true);
        }
    }
}

void Announce(MeshRenderer& r, bool visible) {
    GameObject* go = r.GetGameObject();
    if (!go)
        return;
    std::vector<IVisibilityReceiver*> receivers;
    go->GetComponents(receivers);
    for (IVisibilityReceiver* receiver : receivers) {
        Ref<IVisibilityReceiver> alive(receiver);
        if (!alive)
            continue;
        // An exception is logged and the loop goes on, so one failing receiver does not keep the
        // notice from the others.
        try {
            if (visible) {
                receiver->OnBecameVisible();
            } else {
                receiver->OnBecameInvisible();
            }
        } catch (...) {
            Lifecycle::LogCurrentException(
                visible ? "the notice of becoming visible" : "the notice of becoming invisible",
                go);
        }
    }
}

}  // namespace

void Visibility::BeginMarking() {
    for (MeshRenderer* r : MeshRenderer::AllRenderers())
        r->SetVisibleByRenderer(false);
}

void Visibility::Commit() {
    State& s = S();
    s.committed = true;
    s.changed.clear();
    for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
        // Only renderers for which TakeMarks returns true get a notice.
        if (r->TakeMarks())
            s.changed.emplace_back(r);
    }
    // Receivers may enable, disable or destroy renderers: the list is walked before.
    std::vector<Ref<MeshRenderer>> changed;
    changed.swap(s.changed);
    for (const Ref<MeshRenderer>& r : changed) {
        // A renderer destroyed by an earlier notice is passed over, and visibility is read at the
        // moment of the notice.
        if (MeshRenderer* live = r.Get())
            Announce(*live, live->IsVisible());
    }
}

void Visibility::EndFrame() {
    State& s = S();
    if (!s.committed) {
        BeginMarking();
        MarkOnProcessor();
        Commit();
    }
    // Cleared for the next frame, which must commit anew or be culled here.
    s.committed = false;
}

void Visibility::Reset() {
    State& s = S();
    s.meshBounds.clear();
    s.lodShown.clear();
    s.committed = false;
}

}  // namespace tw
