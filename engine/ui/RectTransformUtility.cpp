/*
 * Converts points between the screen, the world and a rect's own plane. The hit test is a chain: a
 * screen point becomes a ray, the ray meets the rect's plane, the meeting point goes into local
 * space and is compared with the rect. The bounds functions start from a rect's four world corners
 * and box them. Rects are not const here, because reading one may run a layout.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

namespace {

// Needs at least one point, since the first one seeds the limits. The points may come in any
// order, as they do for a turned or mirrored rect.
Rect BoxOf(const Vector2* points, int count) {
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen,
                                                              const Camera* camera,
                                                              Vector3& world) {
    world = Vector3();
    // The pivot's world position is a point on the plane. Reading it also brings the layout up to
    // date.
    Vector3 origin = rect.GetPosition();
    Vector3 normal = rect.GetTransform()->GetRotation() * Vector3::Back();
    Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                     : Ray({screen.x, screen.y, origin.z - 1000.0f}, Vector3::Forward());
    float facing = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below explode.
    if (std::fabs(facing) < 1e-6f)
        return false;
    // Distance along the ray to the plane. For an unturned rect without a camera it is 1000, the
    // gap the ray started with.
    float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    if (!camera) {
        // An overlay ray runs along z from far before the screen: any depth counts.
        world = ray.GetPoint(distance);
        return std::isfinite(world.x) && std::isfinite(world.y);
    }
    if (distance < 0)
        return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen,
                                                              const Camera* camera,
                                                              Vector2& local) {
    local = Vector2();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world))
        return false;
    Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local))
        return false;
    // Comparing in local space keeps the test exact for turned and scaled rects. All four edges
    // count as inside, so a point on a shared edge hits both neighbours.
    Rect r = rect.GetRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

Rect RectTransformUtility::ScreenBounds(RectTransform& rect, const Camera* camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = WorldToScreenPoint(camera, corners[i]);
    return BoxOf(points, 4);
}

Rect RectTransformUtility::CalculateRelativeBounds(RectTransform& root, RectTransform& child) {
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    Vector2 points[4];
    for (int i = 0; i < 4; ++i) {
        // Going through world space means neither rect has to be an ancestor of the other.
        Vector3 p = root.InverseTransformPoint(corners[i]);
        points[i] = {p.x, p.y};
    }
    return BoxOf(points, 4);
}

}  // namespace tw::ui
