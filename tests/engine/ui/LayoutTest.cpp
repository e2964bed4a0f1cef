/*
 * Checks where widgets end up: anchored placement under a scaled canvas, layout on demand,
 * conversion between screen, world and local points, and grid cells with a fitted height. The
 * tests build a small tree under the fixture's root, change it through setters and read it back,
 * mostly without stepping a frame, because a getter such as GetRect brings the layout up to date
 * itself. Overlay boxes are compared in screen pixels, with the origin at the lower left and y
 * upwards, while sizes and anchored positions are set in reference units that the canvas scale
 * turns into pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {
namespace {

constexpr float kTol = 1e-3f;

// The screen box of a widget, for comparing against expected pixels.
Rect ScreenBox(RectTransform* rt) {
    return RectTransformUtility::ScreenBounds(*rt, nullptr);
}

// The label is printed on failure, since loops send many cases through these same four checks.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.width, want.width, kTol) << what;
    EXPECT_NEAR(got.height, want.height, kTol) << what;
}

using LayoutTest = UiFixture;

struct ScreenCase {
    const char* name;
    int width, height;
    float scale;  // of the canvas
};

// Expected pixels are reference units times the scale s, measured from the screen edge the widget
// is anchored to. The wide screen has 2 times the reference width and 1.5 times its height, so s
// is sqrt(3), about 1.732, and the label's lower edge lies 20 + 50 = 70 units, about 121 pixels,
// below the top.
TEST_F(LayoutTest, WidgetsKeepTheirPlacesInReferenceUnitsOnEveryScreen) {
    // Match 0.5: the geometric mean of the width and height ratios.
    const ScreenCase screens[] = {
        {"reference", 1280, 720, 1.0f},
        {"full hd", 1920, 1080, 1.5f},
        {"wide", 2560, 1080, std::sqrt(2.0f * 1.5f)},
    };
    // A top-left label, a bottom-right button, a centred panel, a stretched backdrop.
    RectTransform* label = RectTransform::Create("Label", root);
    label->SetAnchors({0, 1}, {0, 1});
    label->SetPivot({0, 1});
    label->SetAnchoredPosition({20, -20});
    label->SetSizeDelta({200, 50});
    RectTransform* button = RectTransform::Create("Button", root);
    // Anchor and pivot are both the lower right corner, so the offset of -10 puts the right edge
    // at w - 10s and the width of 80 puts the left edge at w - 90s.
    button->SetAnchors({1, 0}, {1, 0});
    button->SetPivot({1, 0});
    button->SetAnchoredPosition({-10, 10});
    button->SetSizeDelta({80, 80});
    RectTransform* panel = RectTransform::Create("Panel", root);
    // Only the size is set; the expected box relies on the default anchors, pivot and position,
    // which centre the panel.
    panel->SetSizeDelta({400, 300});
    RectTransform* backdrop = RectTransform::Create("Backdrop", root);
    backdrop->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the offsets are insets from the parent's corners, so the size follows
    // the screen.
    backdrop->SetOffsetMin({10, 10});
    backdrop->SetOffsetMax({-10, -10});

    for (const ScreenCase& sc : screens) {
        Screen::SetSize(sc.width, sc.height);
        float s = sc.scale;
        float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);
        EXPECT_NEAR(canvas->ScaleFactor(), s, kTol) << sc.name;
        // The root's rect is in units around its centre: 1920 x 1080 at scale 1.5 gives 1280 x 720
        // starting at (-640, -360).
        ExpectRect(root->GetRect(), Rect(-0.5f * w / s, -0.5f * h / s, w / s, h / s), sc.name);
        ExpectRect(ScreenBox(label), Rect(20 * s, h - 70 * s, 200 * s, 50 * s), sc.name);
        ExpectRect(ScreenBox(button), Rect(w - 90 * s, 10 * s, 80 * s, 80 * s), sc.name);
        ExpectRect(ScreenBox(panel), Rect(0.5f * w - 200 * s, 0.5f * h - 150 * s, 400 * s, 300 * s),
                   sc.name);
        ExpectRect(ScreenBox(backdrop), Rect(10 * s, 10 * s, w - 20 * s, h - 20 * s), sc.name);
        EXPECT_NEAR(backdrop->GetRect().width, w / s - 20, kTol) << sc.name;
    }
}

TEST_F(LayoutTest, AChangedParentIsLaidOutBeforeAChildIsRead) {
    RectTransform* parent = Widget("Parent", root, {100, 100}, {200, 100});
    RectTransform* child = RectTransform::Create("Child", parent);
    child->StretchToParent();
    EXPECT_NEAR(child->GetRect().width, 200, kTol);
    parent->SetSizeDelta({300, 100});
    // No frame in between: the read lays the tree out.
    EXPECT_NEAR(child->GetRect().width, 300, kTol);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Corner 2 is the upper right one: the parent's left edge at 100 plus its new width of 300.
    EXPECT_NEAR(corners[2].x, 400, kTol);
}

TEST_F(LayoutTest, NothingIsLaidOutAgainWhenNothingChanged) {
    RectTransform* a = Widget("A", root, {0, 0}, {10, 10});
    // Runs the pending first pass before the count is taken; otherwise the loop below would be
    // charged for it.
    a->GetRect();
    uint64_t passes = RectTransform::LayoutPassCount();
    for (int i = 0; i < 3; ++i) {
        Step();
        a->GetPosition();
        a->GetRect();
    }
    EXPECT_EQ(RectTransform::LayoutPassCount(), passes);
    // Moving a laid-out rect needs no pass either; it is still where it was set.
    a->SetAnchoredPosition({5, 6});
    EXPECT_EQ(RectTransform::LayoutPassCount(), passes);
    EXPECT_NEAR(a->GetPosition().x, 5, kTol);
    // A new size, unlike a move, makes the layout stale, and the next read costs exactly one pass.
    a->SetSizeDelta({20, 20});
    a->GetRect();
    EXPECT_EQ(RectTransform::LayoutPassCount(), passes + 1);
}

TEST_F(LayoutTest, ScreenAndLocalPointsConvertThroughRotationAndScale) {
    RectTransform* w = Widget("W", root, {640, 360}, {100, 50});
    w->SetPivot({0.5f, 0.5f});
    w->SetLocalEulerAngles({0, 0, 90});
    w->SetLocalScale({2, 2, 1});
    // The rect's local +x now points up the screen at two pixels a unit.
    Vector2 local;
    // The point is 20 pixels above the pivot; the turn makes that local +x and the scale of 2
    // halves it to 10 units.
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*w, {640, 380}, nullptr, local));
    EXPECT_NEAR(local.x, 10, kTol);
    EXPECT_NEAR(local.y, 0, kTol);
    // 90 pixels up is 45 units along x, inside the half width of 50, and 60 pixels sideways is 30
    // units along y, outside the half height of 25. Without the rotation both answers would be
    // reversed.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*w, {640, 450}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*w, {700, 360}, nullptr));
    // Overlay world points are screen pixels.
    Vector3 world;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*w, {10, 20}, nullptr, world));
    EXPECT_NEAR(world.x, 10, kTol);
    EXPECT_NEAR(world.y, 20, kTol);
    Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, w->GetPosition());
    EXPECT_NEAR(back.x, 640, kTol);
    EXPECT_NEAR(back.y, 360, kTol);
}

// The camera keeps its default pose, so the ray through the middle of the screen must meet the
// canvas plane straight ahead, at z = 10.
TEST_F(LayoutTest, AScreenPointMeetsAWorldCanvasOnItsPlane) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>();
    camGo->SetTag("MainCamera");
    RectTransform* world = RectTransform::Create("World");
    world->GetGameObject()->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    world->SetSizeDelta({4, 2});
    world->GetTransform()->SetPosition({0, 0, 10});
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    Vector3 hit;
    Vector2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*world, centre, cam, hit));
    EXPECT_NEAR(hit.x, 0, kTol);
    EXPECT_NEAR(hit.y, 0, kTol);
    EXPECT_NEAR(hit.z, 10, kTol);
    Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, hit);
    EXPECT_NEAR(s.x, centre.x, 0.01f);
    EXPECT_NEAR(s.y, centre.y, 0.01f);
}

TEST_F(LayoutTest, SettingTheWorldPositionMovesTheAnchoredPosition) {
    RectTransform* parent = Widget("Parent", root, {100, 100}, {200, 200});
    RectTransform* child = Widget("Child", parent, {0, 0}, {10, 10});
    // The setter has to work back to an anchored position: (150, 130) less the parent's corner at
    // (100, 100) is (50, 30). Had it moved only the transform, the pass after the parent's resize
    // would undo the move.
    child->SetPosition({150, 130, 0});
    EXPECT_NEAR(child->GetAnchoredPosition().x, 50, kTol);
    EXPECT_NEAR(child->GetAnchoredPosition().y, 30, kTol);
    parent->SetSizeDelta({300, 300});  // a new pass keeps the child where it was put
    EXPECT_NEAR(child->GetPosition().x, 150, kTol);
    // Reparenting with the world pose kept.
    child->SetParent(root, true);
    EXPECT_NEAR(child->GetPosition().x, 150, kTol);
    EXPECT_NEAR(child->GetPosition().y, 130, kTol);
}

TEST_F(LayoutTest, RelativeBoundsAreInTheRootsSpace) {
    RectTransform* content = Widget("Content", root, {100, 100}, {500, 500});
    RectTransform* item = Widget("Item", content, {10, 20}, {30, 40});
    // The result is in the space of the first rect, so the content's own offset of (100, 100) must
    // not show up in it.
    Rect b = RectTransformUtility::CalculateRelativeBounds(*content, *item);
    ExpectRect(b, Rect(10, 20, 30, 40), "item in content");
}

struct GridCase {
    const char* name;
    GridConstraint constraint;
    // Columns or rows, depending on the constraint; the flexible case with seven children passes 1
    // and still gets three columns.
    int count;
    GridAxis axis;
    Alignment alignment;
    int children;
    float width;           // of the grid's rect before fitting
    // The width stays as given, because just the vertical fit is switched on.
    Vector2 fitted;        // size after the fitter
    // -1 when the grid has no child to look at.
    int probe;             // child index to look at
    // Here y counts downwards, unlike in the rects.
    Vector2 probeTopLeft;  // from the grid's upper left corner
};

// In the flexible case 4 + 3 * 100 + 2 * 10 + 2 = 326, so three columns fit exactly and seven
// children need three rows, 174 high; child 4 is in the second column of the second row. With two
// fixed rows, child 3 of five starts the second row when filling by rows, while child 2 starts the
// second column when filling by columns. The centred block is 210 wide in the 494 left inside the
// padding, which shifts it by 142.
TEST_F(LayoutTest, GridCellsAndTheFittedContentSize) {
    // Cells 100 x 50, spacing 10 x 5, padding left 4, top 6, right 2, bottom 8.
    const GridCase cases[] = {
        {"flexible fits three columns",
         GridConstraint::Flexible,
         1,
         GridAxis::Horizontal,
         Alignment::UpperLeft,
         7,
         326,
         {326, 6 + 3 * 50 + 2 * 5 + 8},
         4,
         {4 + 110, 6 + 55}},
        {"fixed two columns",
         GridConstraint::FixedColumnCount,
         2,
         GridAxis::Horizontal,
         Alignment::UpperLeft,
         5,
         500,
         {500, 6 + 3 * 50 + 2 * 5 + 8},
         3,
         {4 + 110, 6 + 55}},
        {"fixed rows, filled row by row",
         GridConstraint::FixedRowCount,
         2,
         GridAxis::Horizontal,
         Alignment::UpperLeft,
         5,
         500,
         {500, 6 + 2 * 50 + 5 + 8},
         3,
         {4, 6 + 55}},
        {"fixed rows, filled column by column",
         GridConstraint::FixedRowCount,
         2,
         GridAxis::Vertical,
         Alignment::UpperLeft,
         5,
         500,
         {500, 6 + 2 * 50 + 5 + 8},
         2,
         {4 + 110, 6}},
        {"centred block",
         GridConstraint::FixedColumnCount,
         2,
         GridAxis::Horizontal,
         Alignment::UpperCenter,
         2,
         500,
         {500, 6 + 50 + 8},
         0,
         {4 + (494 - 210) * 0.5f, 6}},
        {"empty grid is its padding",
         GridConstraint::Flexible,
         1,
         GridAxis::Horizontal,
         Alignment::UpperLeft,
         0,
         300,
         {300, 14},
         -1,
         {}},
    };
    for (const GridCase& c : cases) {
        RectTransform* grid = RectTransform::Create(c.name, root);
        grid->SetAnchors({0, 1}, {0, 1});
        grid->SetPivot({0, 1});
        // No case expects a height of 10, so the right height can only come from the fitter.
        grid->SetSizeDelta({c.width, 10});
        auto* layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
        layout->SetCellSize({100, 50});
        layout->SetSpacing({10, 5});
        // The order is left, right, top, bottom, not the order used in the comment above the
        // table.
        layout->SetPadding({4, 2, 6, 8});
        layout->SetConstraint(c.constraint, c.count);
        layout->SetStartAxis(c.axis);
        layout->SetChildAlignment(c.alignment);
        auto* fitter = grid->GetGameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(FitMode::PreferredSize);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(RectTransform::Create("Cell", grid));
        // An inactive child takes no cell.
        RectTransform::Create("Hidden", grid)->GetGameObject()->SetActive(false);
        EXPECT_NEAR(grid->GetRect().width, c.fitted.x, kTol) << c.name;
        EXPECT_NEAR(grid->GetRect().height, c.fitted.y, kTol) << c.name;
        if (c.probe >= 0) {
            // The grid's pivot is its upper left corner, so its cells have negative y. The upper
            // edge is y + height, and negating it gives the distance down: an edge at -61 becomes
            // 61.
            Rect box = RectTransformUtility::CalculateRelativeBounds(*grid, *cells[c.probe]);
            EXPECT_NEAR(box.x, c.probeTopLeft.x, kTol) << c.name;
            EXPECT_NEAR(-(box.y + box.height), c.probeTopLeft.y, kTol) << c.name;
            EXPECT_NEAR(box.width, 100, kTol) << c.name;
        }
        // Finished grids stay under the root, so each is switched off before the next case.
        grid->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, AGridFollowsAChildShownLater) {
    RectTransform* grid = Widget("Grid", root, {0, 0}, {100, 0});
    auto* layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    // One column without spacing or padding makes the fitted height 20 for each active child.
    layout->SetConstraint(GridConstraint::FixedColumnCount, 1);
    layout->SetCellSize({100, 20});
    grid->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        FitMode::PreferredSize);
    RectTransform* a = RectTransform::Create("A", grid);
    RectTransform* b = RectTransform::Create("B", grid);
    b->GetGameObject()->SetActive(false);
    EXPECT_NEAR(grid->GetRect().height, 20, kTol);
    b->GetGameObject()->SetActive(true);
    EXPECT_NEAR(grid->GetRect().height, 40, kTol);
    b->SetAsFirstSibling();
    // B now takes the upper row, which leaves A in the lower one, with its bottom on the grid's
    // lower edge.
    EXPECT_NEAR(RectTransformUtility::CalculateRelativeBounds(*grid, *a).y, 0, kTol);
}

}  // namespace
}  // namespace tw::ui

namespace tw::ui {
namespace {

TEST_F(LayoutTest, TheFirstCanvasInTheSceneIsFoundInTreeOrder) {
    EXPECT_EQ(Canvas::FirstInScene(), canvas);
    RectTransform* second = RectTransform::Create("Second");
    Canvas* other = second->GetGameObject()->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::FirstInScene(), canvas);
    // Destroyed at once rather than at the end of a frame, because the next line already expects
    // the other canvas.
    Object::DestroyImmediate(root->GetGameObject());
    EXPECT_EQ(Canvas::FirstInScene(), other);
    Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(Canvas::FirstInScene(), nullptr);
}

TEST_F(LayoutTest, TheThirdAnchoredCoordinateIsTheLocalDepth) {
    RectTransform* w = Widget("W", root, {10, 20}, {5, 5});
    w->SetAnchoredPosition3D({30, 40, -7});
    EXPECT_EQ(w->GetAnchoredPosition(), Vector2(30, 40));
    EXPECT_EQ(w->GetAnchoredPosition3D(), Vector3(30, 40, -7));
    EXPECT_EQ(w->GetPosition(), Vector3(30, 40, -7));
}

}  // namespace
}  // namespace tw::ui
