/*
 * Checks the tutorial overlay: where its pointing finger sits, the shape of the dark mask with its
 * hole, and which taps get through. Each test places buttons below the guide, calls Show for one
 * of them and then reads the finger and mask or taps the screen. Positions are given relative to
 * the screen centre and turned into screen coordinates by the helpers. Clicks and handler calls
 * are written to the fixture's log, which is how a blocked tap is told from one that arrived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/guide/GuideMask.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/guide/UIGuidePart.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

constexpr float kPi = 3.14159265358979f;

// Notes the presses and releases it hears.
class NotingHandler : public tw::Behaviour,
                      public tw::ui::IPointerDownHandler,
                      public tw::ui::IPointerUpHandler {
  public:
    // Has to be set before the first press, as the handlers write straight to it.
    CallLog* Log = nullptr;
    void OnPointerDown(tw::ui::PointerEventData&) override { Log->push_back("control down"); }
    void OnPointerUp(tw::ui::PointerEventData&) override { Log->push_back("control up"); }
};

// The guide copied from its template over a 1280 x 720 overlay canvas; controls are
// 100 x 60 buttons placed by their centre relative to the screen centre.
class GuideWidgetsTest : public WidgetTest {
  protected:
    // Half of the 1280 x 720 canvas, added to the offsets to get screen coordinates.
    static constexpr tw::Vector2 kCentre{640, 360};

    void SetUp() override {
        WidgetTest::SetUp();
        tw::GameObject* go =
            tw::Instantiate(TemplateLibrary::Get(UIGuide::kTemplateName), canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        guide = go->GetComponent<UIGuide>();
        ASSERT_NE(guide, nullptr);
        mask = guide->Mask.Get();
        ASSERT_NE(mask, nullptr);
    }

    // A button whose centre is rAt from the screen centre, with the given pivot.
    tw::ui::RectTransform* Control(const char* rName, tw::Vector2 rAt,
                                   tw::Vector2 rPivot = {0.5f, 0.5f}) {
        auto* rect = tw::ui::RectTransform::Create(rName);
        rect->SetParent(canvas, false);
        rect->SetAsFirstSibling();  // below the guide
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot(rPivot);
        rect->SetSizeDelta({100, 60});
        // The anchored position places the pivot, so it is shifted to keep the centre at rAt. For
        // rAt (300, 0) and pivot (0, 0) it becomes (250, -30), the lower left corner of a 100 x 60
        // control centred on (300, 0).
        rect->SetAnchoredPosition(
            {rAt.x + 100 * (rPivot.x - 0.5f), rAt.y + 60 * (rPivot.y - 0.5f)});
        rect->GetGameObject()->AddComponent<tw::ui::Image>();
        auto* button = rect->GetGameObject()->AddComponent<tw::ui::Button>();
        // The listener outlives this call, so it keeps its own copy of the name.
        const std::string name = rName;
        button->OnClick().AddListener([this, name] { log.push_back("click " + name); });
        // Laid out at once, because tests show the guide on the control without running a frame
        // first.
        tw::ui::RectTransform::LayoutAll();
        return rect;
    }
    // An offset of (300, 0) becomes the screen point (940, 360); press and release share it, so
    // they form a click.
    void TapAt(tw::Vector2 rFromCentre) {
        const tw::Vector2 at{kCentre.x + rFromCentre.x, kCentre.y + rFromCentre.y};
        Pointer(tw::PointerPhase::Down, at);
        Pointer(tw::PointerPhase::Up, at);
    }

    UIGuide* guide = nullptr;
    GuideMask* mask = nullptr;
};

TEST_F(GuideWidgetsTest, TheFingerSitsOnTheEdgeFacingTheCentreAndPointsAtTheControl) {
    struct Case {
        const char* name;
        tw::Vector2 at;
        tw::Vector2 pivot;
        bool onlyHorizontal;
        float degrees;
        tw::Vector2 finger;
    };
    // The finger sits half a control nearer the centre on each axis that is off centre: 300 - 50
    // gives 250 and 200 - 30 gives 170. The angle follows the side and not the exact direction, so
    // (300, 200) gives 45 degrees where the true angle is about 34. An offset of (40, -30) still
    // counts as centred on both axes.
    const Case cases[] = {
        {"centre", {0, 0}, {0.5f, 0.5f}, false, 0, {0, 0}},
        {"within the dead zone", {40, -30}, {0.5f, 0.5f}, false, 0, {40, -30}},
        {"right", {300, 0}, {0.5f, 0.5f}, false, 0, {250, 0}},
        {"left", {-300, 0}, {0.5f, 0.5f}, false, 180, {-250, 0}},
        {"top", {0, 200}, {0.5f, 0.5f}, false, 90, {0, 170}},
        {"bottom", {0, -200}, {0.5f, 0.5f}, false, -90, {0, -170}},
        {"top right", {300, 200}, {0.5f, 0.5f}, false, 45, {250, 170}},
        {"top right, horizontally only", {300, 200}, {0.5f, 0.5f}, true, 0, {250, 200}},
        {"a corner pivot still aims at the centre", {300, 0}, {0, 0}, false, 0, {250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::ui::RectTransform* target = Control(c.name, c.at, c.pivot);
        // The three flags say, in order, whether the mask is dark, whether there is a mask at all,
        // and whether the finger is moved and turned along the horizontal only.
        guide->Show(target, true, false, c.onlyHorizontal);
        tw::ui::RectTransform* finger = guide->Finger.Get();
        const tw::Vector3 at = finger->GetPosition();
        EXPECT_NEAR(at.x, kCentre.x + c.finger.x, 1e-3f);
        EXPECT_NEAR(at.y, kCentre.y + c.finger.y, 1e-3f);
        // Sine and cosine are compared because one direction has several angles: -90 degrees may
        // be read back as 270.
        const float z = finger->GetLocalRotation().EulerAngles().z * kPi / 180.0f;
        const float expected = c.degrees * kPi / 180.0f;
        EXPECT_NEAR(std::cos(z), std::cos(expected), 1e-4f);
        EXPECT_NEAR(std::sin(z), std::sin(expected), 1e-4f);
        EXPECT_TRUE(guide->IsFingerPlaying());
        EXPECT_FALSE(mask->GetGameObject()->ActiveSelf()) << "no mask asked";
        target->GetGameObject()->SetActive(false);
    }
}

TEST_F(GuideWidgetsTest, TheMaskMeshIsFourBandsAroundTheHole) {
    tw::ui::RectTransform* target = Control("Target", {300, 0});
    guide->Show(target, true, true, false);
    ASSERT_TRUE(mask->GetGameObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(mask->GetColor().a, 0.6f);
    // The hole is the control's rectangle, 300 plus or minus 50 by plus or minus 30, inside outer
    // corners at 640 and 360. The corners run lower left, lower right, upper right, upper left;
    // the first two pairs are listed outer then inner, inner then outer, the last two inner then
    // outer.
    const std::array<tw::Vector2, 8> expected = {tw::Vector2{-640, -360}, tw::Vector2{250, -30},
                                                 tw::Vector2{350, -30},   tw::Vector2{640, -360},
                                                 tw::Vector2{350, 30},    tw::Vector2{640, 360},
                                                 tw::Vector2{250, 30},    tw::Vector2{-640, 360}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(mask->Vertices()[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(mask->Vertices()[i].y, expected[i].y, 1e-3f);
    }
    // Two triangles make up each band, in the order bottom, right, top, left. The bottom band is
    // 0, 1, 2 and 2, 3, 0; no triangle covers the inner corners 1, 2, 4, 6 as a face of its own,
    // which leaves the hole open.
    const std::array<int32_t, 24> triangles = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                               6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};
    EXPECT_EQ(GuideMask::kTriangles, triangles);
    // Without background the mask is clear.
    guide->Show(target, false, true, false);
    EXPECT_FLOAT_EQ(mask->GetColor().a, 0.0f);
}

TEST_F(GuideWidgetsTest, TouchesPassOnlyThroughTheHoleAlsoWhenTheMaskIsClear) {
    tw::ui::RectTransform* target = Control("Target", {300, 0});
    Control("Other", {-300, 0});
    struct Case {
        const char* name;
        bool visible;
        tw::Vector2 at;
        CallLog clicks;
    };
    // The hole reaches from 250 to 350 and from -30 to 30. So (345, 25) is inside by 5 on both
    // axes, while (300, 40) is 10 above its upper edge.
    const Case cases[] = {
        {"inside the hole", true, {300, 0}, {"click Target"}},
        {"inside, near its corner", true, {345, 25}, {"click Target"}},
        {"outside, on another control", true, {-300, 0}, {}},
        {"just outside the hole", true, {300, 40}, {}},
        {"clear mask, inside", false, {300, 0}, {"click Target"}},
        {"clear mask, outside", false, {-300, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide->Show(target, c.visible, true, false);
        Frame(0.5);
        log.clear();
        TapAt(c.at);
        EXPECT_EQ(log, c.clicks);
    }
    // With the guide hidden, the point that was blocked in the table reaches the other control.
    guide->Hide();
    EXPECT_FALSE(guide->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(guide->IsFingerPlaying());
    log.clear();
    TapAt({-300, 0});
    EXPECT_EQ(log, (CallLog{"click Other"}));
}

TEST_F(GuideWidgetsTest, TheMeshIsRebuiltOnlyWhenTheHoleMoves) {
    tw::ui::RectTransform* target = Control("Target", {300, 0});
    guide->Show(target, true, true, false);
    // Taken after Show, so the build that showing causes is not counted against the idle frames.
    const uint64_t builds = mask->MeshBuilds();
    for (int i = 0; i < 5; ++i)
        Frame(0.5);
    EXPECT_EQ(mask->MeshBuilds(), builds) << "nothing moved";
    // The hole is measured from targetArea, so this is the rectangle to move.
    tw::ui::RectTransform* area = mask->targetArea.Get();
    struct Step {
        const char* name;
        float dx;
        bool rebuilt;
    };
    const Step steps[] = {
        {"a millionth of a unit", 1e-6f, false},
        {"one unit", 1.0f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const uint64_t before = mask->MeshBuilds();
        const tw::Vector2 at = area->GetAnchoredPosition();
        area->SetAnchoredPosition({at.x + s.dx, at.y});
        Frame(0.5);
        // Asks only whether the count grew, not by how many builds.
        EXPECT_EQ(mask->MeshBuilds() > before, s.rebuilt);
    }
    // A hidden target leaves no hole.
    area->GetGameObject()->SetActive(false);
    // Called by hand, since no frame runs after the area is hidden.
    mask->RefreshView();
    EXPECT_EQ(mask->HoleLower().x, 0.0f);
    EXPECT_EQ(mask->HoleUpper().y, 0.0f);
}

TEST_F(GuideWidgetsTest, AGuidePartHearsPressAndReleaseAfterTheControl) {
    tw::ui::RectTransform* target = Control("Target", {0, 0});
    target->GetGameObject()->AddComponent<NotingHandler>()->Log = &log;
    auto* part = target->GetGameObject()->AddComponent<UIGuidePart>();
    part->OnPushDown = [this] { log.push_back("part down"); };
    // The part's OnClick answers the release itself, so it runs before the button's own click.
    part->OnClick = [this] { log.push_back("part up"); };
    TapAt({0, 0});
    EXPECT_EQ(log, (CallLog{"control down", "part down", "control up", "part up", "click Target"}));
}

}  // namespace
}  // namespace Game::Tidewend
