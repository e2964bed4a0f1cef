/*
 * Checks which graphic a screen point hits, given sibling order, masks, raycast filters, canvas
 * groups and canvas sorting. Tests build a layout with Img and ask Top for the name of the
 * frontmost hit. Many probes work by falling through: when a graphic refuses the point, the one
 * behind it is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace tw::ui {
namespace {

// A ring: the disc of `hole` around the rect's centre takes no hits.
class HoleFilter : public Behaviour, public ICanvasRaycastFilter {
  public:
    // Radius in screen units, as it is compared with a distance between screen points.
    float hole = 50;
    // Takes the centre from the local rect, so it holds for any pivot, and then moves it through
    // the transform. The result is compared with the screen point directly, which needs a canvas
    // whose world positions are screen positions. A point exactly on the circle is refused.
    bool IsRaycastLocationValid(Vector2 screen, const Camera*) override {
        RectTransform* rt = GetComponent<RectTransform>();
        Rect r = rt->GetRect();
        Vector3 c = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        return Vector2::Distance(screen, {c.x, c.y}) > hole;
    }
};

class HitTest : public UiFixture {
  protected:
    Image* Img(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
        return Widget(name, parent, pos, size)->GetGameObject()->AddComponent<Image>();
    }
    // Returns an empty string when nothing is hit, so a miss can be listed as an expected value
    // like any name.
    std::string Top(Vector2 screen) {
        RaycastResult hit;
        if (!GraphicRaycaster::RaycastTop(screen, hit))
            return "";
        return hit.gameObject->GetName();
    }
};

struct Probe {
    const char* what;
    Vector2 point;
    const char* expected;
};

TEST_F(HitTest, TheTopmostGraphicThatTakesThePointIsHit) {
    RectTransform* back = RectTransform::Create("Back", root);
    // Fills the whole canvas, so a point that the other graphics refuse reports "Back" and not a
    // miss.
    back->StretchToParent();
    back->GetGameObject()->AddComponent<Image>();
    // Panel covers x 100 to 500. Its child Overflow runs from x 400 to 800, so the mask leaves 400
    // to 500: a probe at 450 hits the child, one at 600 does not.
    Image* panel = Img("Panel", root, {100, 100}, {400, 300});
    panel->GetGameObject()->AddComponent<Mask>();
    Img("Overflow", panel->GetRectTransform(), {300, 0}, {400, 100});
    // Centred on (700, 500). The probe at (610, 410) is about 127 away, beyond the hole's 50, and
    // still inside the square.
    Img("Ring", root, {600, 400}, {200, 200})->GetGameObject()->AddComponent<HoleFilter>();
    Img("Ghost", root, {900, 100}, {100, 100})->SetColor(Color(1, 1, 1, 0));
    Img("NoTarget", root, {1100, 100}, {100, 100})->SetRaycastTarget(false);
    Img("Off", root, {1100, 300}, {100, 100})->SetEnabled(false);
    Img("Hidden", root, {1100, 500}, {100, 100})->GetGameObject()->SetActive(false);
    Img("Top", root, {150, 150}, {50, 50});
    Image* glass = Img("Glass", root, {900, 400}, {100, 100});
    glass->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // A second canvas sorted above the first.
    RectTransform* popupRoot = RectTransform::Create("PopupCanvas");
    popupRoot->GetGameObject()->AddComponent<Canvas>()->SetSortingOrder(1);
    Img("Popup", popupRoot, {0, 600}, {100, 100});

    const Probe probes[] = {
        {"inside the mask, on its child", {450, 150}, "Overflow"},
        {"the child outside its mask", {600, 150}, "Back"},
        {"a later sibling above", {170, 170}, "Top"},
        {"the panel itself", {300, 300}, "Panel"},
        {"the ring's hole passes", {700, 500}, "Back"},
        {"the ring outside its hole", {610, 410}, "Ring"},
        {"alpha 0 still hits", {950, 150}, "Ghost"},
        {"not a hit target", {1150, 150}, "Back"},
        {"a disabled graphic", {1150, 350}, "Back"},
        {"an inactive object", {1150, 550}, "Back"},
        {"a group that does not block", {950, 450}, "Glass"},
        {"a canvas sorted above", {50, 650}, "Popup"},
        {"off every canvas", {-10, -10}, ""},
    };
    // "Glass" is a hit only while its group blocks.
    glass->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    for (const Probe& p : probes)
        EXPECT_EQ(Top(p.point), p.expected) << p.what;
    glass->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Top({950, 450}), "Back");

    // Reordering changes what is on top.
    Top({0, 0});
    RectTransform* topRect =
        root->GetTransform()->Find("Top")->GetGameObject()->GetComponent<RectTransform>();
    // As first sibling it lies beneath Back and Panel alike. Panel is in front at that point,
    // since Overflow starts only at x 400.
    topRect->SetAsFirstSibling();
    EXPECT_EQ(Top({170, 170}), "Panel");
}

TEST_F(HitTest, AllHitsComeTopmostFirst) {
    Img("Under", root, {0, 0}, {100, 100});
    Img("Over", root, {50, 50}, {100, 100});
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll({75, 75}, hits);
    // Stops here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->GetName(), "Over");
    EXPECT_EQ(hits[1].gameObject->GetName(), "Under");
}

TEST_F(HitTest, AMaskClipsHitsOfNestedChildrenOnAScaledScreen) {
    Screen::SetSize(1920, 1080);
    Image* view = Img("View", root, {100, 100}, {100, 100});
    view->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Content starts 300 below View's lower edge, at reference y -200, and is 400 high. Shown sits
    // 350 up from there, at y 150 to 200, inside View's 100 to 200.
    RectTransform* content = Widget("Content", view->GetRectTransform(), {0, -300}, {100, 400});
    Img("Row", content, {0, 0}, {100, 50});  // below the view: reference y -200..-150
    Img("Shown", content, {0, 350}, {100, 50});
    // 1.5 pixels a reference unit.
    EXPECT_EQ(Top({225, 225}), "Shown");
    // 160 / 1.5 is about y 107, in View but below Shown. View takes the hit although its mask
    // graphic is not drawn.
    EXPECT_EQ(Top({225, 160}), "View");
    // -250 / 1.5 is about y -167, within Row's -200 to -150.
    EXPECT_EQ(Top({225, -250}), "");  // on "Row", which the mask hides
}

}  // namespace
}  // namespace tw::ui
