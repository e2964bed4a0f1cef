/*
 * Keeps a list of the enabled groups and picks, for a given camera, which level of each one to
 * show. SelectLOD takes the fraction of the view height from RelativeHeight, scales it by the
 * quality bias and walks the levels from finest to coarsest. That walk depends on the falling
 * heights that SetLODs enforces.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

namespace {
std::vector<LODGroup*>& Groups() {
    // Allocated once and never freed, so the list still exists if a group is disabled while the
    // program shuts down.
    static auto* list = new std::vector<LODGroup*>();
    return *list;
}
}  // namespace

// This is the live list: enabling or disabling a group while looping over it invalidates the
// iterators.
const std::vector<LODGroup*>& LODGroup::AllGroups() {
    return Groups();
}

float LODGroup::LodBias() {
    static constexpr float kBias[] = {0.6f, 1.0f, 1.5f};
    int q = std::clamp(RenderSettings::QualityLevel(), 0, 2);
    return kBias[q];
}

void LODGroup::OnEnable() {
    auto& list = Groups();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void LODGroup::OnDisable() {
    auto& list = Groups();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LODGroup::SetLODs(std::vector<LOD> lods) {
    float previous = 1.0f;
    for (size_t i = 0; i < lods.size(); ++i) {
        float h = lods[i].screenRelativeTransitionHeight;
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well. The first level has no predecessor and may be exactly 1.
        if (!(h >= 0.0f && h <= 1.0f) || (i > 0 && h >= previous)) {
            Log::Error(Format("LODGroup '{0}': level {1} has the transition height {2}; the "
                              "heights must fall from level to level within [0, 1]",
                              GetName(), i, h),
                       this);
            return false;
        }
        previous = h;
    }
    mLods = std::move(lods);
    return true;
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Vector3 lo, hi;
    for (const LOD& lod : mLods) {
        for (const auto& r : lod.renderers) {
            if (!r)
                continue;
            Bounds b = r->GetWorldBounds();
            Vector3 bl = b.Min(), bh = b.Max();
            // The first box found seeds the corners; starting from default vectors could stretch
            // the result towards the origin.
            if (!any) {
                lo = bl;
                hi = bh;
                any = true;
            } else {
                lo = {std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
                hi = {std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
            }
        }
    }
    if (!any || !GetTransform())
        return;
    Vector3 size = hi - lo;
    mSize = std::max({size.x, size.y, size.z});
    mLocalReference = GetTransform()->InverseTransformPoint((lo + hi) * 0.5f);
}

void LODGroup::ForceLOD(int index) {
    // The upper end is not checked here, as the levels may be replaced later; SelectLOD clamps it
    // on use.
    mForced = index < 0 ? -1 : index;
}

float LODGroup::RelativeHeight(const Camera& camera) const {
    const Transform* t = GetTransform();
    const Transform* ct = camera.GetTransform();
    if (!t || !ct)
        return 0.0f;
    Vector3 scale = t->GetLossyScale();
    // The absolute values keep a mirrored, negatively scaled object from getting a negative size.
    float worldSize =
        mSize * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float distance = Vector3::Distance(t->TransformPoint(mLocalReference), ct->GetPosition());
    float halfView = std::tan(camera.GetFieldOfView() * Mathf::Deg2Rad * 0.5f);
    if (distance <= 1e-6f)
        return 1.0f;
    // The view is 2 * distance * tan(fov / 2) high at that distance. A size of 2 seen from 10 away
    // with a 60 degree field of view gives 2 / 11.55, about 0.17.
    return worldSize / (2.0f * distance * halfView);
}

int LODGroup::SelectLOD(const Camera& camera) const {
    if (mLods.empty())
        return -1;
    if (mForced >= 0)
        return std::min(mForced, LodCount() - 1);
    float h = RelativeHeight(camera) * LodBias();
    // The first match is the finest level allowed. With heights 0.5 and 0.2, a fraction of 0.17
    // shows nothing at bias 1, but becomes 0.26 at bias 1.5 and shows level 1.
    for (int i = 0; i < LodCount(); ++i) {
        if (h >= mLods[i].screenRelativeTransitionHeight)
            return i;
    }
    return -1;
}

}  // namespace tw
