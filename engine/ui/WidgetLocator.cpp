/*
 * Turns a path of names into a widget, and a widget into screen coordinates or back into its path.
 * Conversions to the screen go through the event camera of the canvas above the widget.
 */
#include "engine/ui/WidgetLocator.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

namespace {

// Gives null when no canvas is found above; callers pass that on as the camera.
const Camera* CameraOf(RectTransform& rect) {
    Canvas* canvas = rect.GetGameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

}  // namespace

RectTransform* WidgetLocator::Find(std::string_view path) {
    if (!path.empty() && path.front() == '@')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    // "Canvas/Hud" and "/Canvas/Hud" become the same lookup.
    std::string full = path.front() == '/' ? std::string(path) : "/" + std::string(path);
    GameObject* go = GameObject::Find(full);
    return go && go->ActiveInHierarchy() ? go->GetComponent<RectTransform>() : nullptr;
}

bool WidgetLocator::Centre(std::string_view path, Vector2& screen, std::string& error) {
    RectTransform* rt = Find(path);
    if (!rt) {
        error = Format("no active widget at \"{0}\"", path);
        return false;
    }
    return Centre(*rt, screen);
}

bool WidgetLocator::Centre(RectTransform& rect, Vector2& screen) {
    Rect r = rect.GetRect();
    // Taken in the rect's own space, so the pivot need not be central: x = -20 with width 100
    // gives 30.
    Vector3 world = rect.TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    screen = RectTransformUtility::WorldToScreenPoint(CameraOf(rect), world);
    return true;
}

// Climbs from `go` to the root, then joins the names in reverse. The result has no leading slash,
// and null gives an empty string.
std::string WidgetLocator::PathOf(const GameObject* go) {
    std::vector<const GameObject*> chain;
    for (; go; go = go->ParentObject())
        chain.push_back(go);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty())
            out += '/';
        out += (*it)->GetName();
    }
    return out;
}

Rect WidgetLocator::ScreenBox(RectTransform& rect) {
    return RectTransformUtility::ScreenBounds(rect, CameraOf(rect));
}

}  // namespace tw::ui
