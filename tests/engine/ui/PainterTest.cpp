/*
 * Checks the quads that UIPainter::Paint writes to a UIDrawList for masks, alpha, sliced sprites
 * and filled images. Each test builds images under the fixture's root, paints the tree and
 * inspects quads by index, so the checks depend on drawing order and first assert how many quads
 * there are. Corner 0 of a quad is its lower left and corner 2 its upper right.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"

namespace tw::ui {
namespace {

using PainterTest = UiFixture;

Image* Img(RectTransform* rt) {
    return rt->GetGameObject()->AddComponent<Image>();
}

TEST_F(PainterTest, TreesDrawParentsFirstAndMasksClipTheirChildren) {
    Image* panel = Img(Widget("Panel", root, {100, 100}, {200, 100}));
    panel->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Image* inside = Img(Widget("Inside", panel->GetRectTransform(), {150, 0}, {100, 50}));
    inside->SetColor(Color(1, 0, 0, 1));
    Img(Widget("Over", root, {0, 0}, {10, 10}))->SetColor(Color(0, 0, 1, 0.5f));
    Img(Widget("Invisible", root, {0, 0}, {10, 10}))->SetColor(Color(1, 1, 1, 0));

    UIDrawList list;
    UIPainter::Paint(list);
    ASSERT_EQ(list.Size(), 2u);  // no mask graphic, nothing at alpha 0
    const UIQuad& q = list.Quads()[0];
    EXPECT_EQ(q.color, Color(1, 0, 0, 1));
    EXPECT_TRUE(q.clipped);
    EXPECT_EQ(q.clip, Rect(100, 100, 200, 100));
    // The quad keeps its full size, 250 to 350, although the mask ends at x = 300; cutting it is
    // left to the clip rect it carries.
    EXPECT_EQ(q.corners[0], Vector2(250, 100));
    EXPECT_EQ(q.corners[2], Vector2(350, 150));
    // The widget is a sibling of the mask, not a child, so it is not clipped.
    EXPECT_FALSE(list.Quads()[1].clipped);
    EXPECT_EQ(list.Quads()[1].color, Color(0, 0, 1, 0.5f));
}

TEST_F(PainterTest, ASlicedSpriteKeepsItsCornersAndAGroupFadesEverything) {
    Texture2D* tex = Texture2D::Create(32, 32, TextureFormat::RGBA32, false, "Panel");
    Sprite* sprite = Sprite::Create(tex, Rect(0, 0, 32, 32), {0.5f, 0.5f}, {8, 8, 8, 8}, "panel");
    ASSERT_NE(sprite, nullptr);
    Image* image = Img(Widget("Panel", root, {100, 100}, {200, 100}));
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    // Set on the root, so the 0.5 has to reach the image's quads through the hierarchy.
    root->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    UIDrawList list;
    UIPainter::Paint(list);
    ASSERT_EQ(list.Size(), 9u);
    // Lower left corner piece: 8 x 8 pixels over a quarter of the texture's side.
    const UIQuad& corner = list.Quads()[0];
    EXPECT_EQ(corner.corners[0], Vector2(100, 100));
    EXPECT_EQ(corner.corners[2], Vector2(108, 108));
    EXPECT_FLOAT_EQ(corner.uvs[2].x, 0.25f);
    EXPECT_EQ(corner.texture, tex);
    // The centre stretches.
    const UIQuad& centre = list.Quads()[4];
    EXPECT_EQ(centre.corners[0], Vector2(108, 108));
    EXPECT_EQ(centre.corners[2], Vector2(292, 192));
    EXPECT_FLOAT_EQ(centre.color.a, 0.5f);
    EXPECT_EQ(image->DumpSprite(), "panel");

    // Smaller than its borders: they shrink evenly and still meet.
    image->GetRectTransform()->SetSizeDelta({8, 8});
    // Painting again replaces the old quads, so index 0 is the new corner piece and references
    // taken earlier should not be read. Two borders of 8 share a side of 8, so each is halved to 4
    // and the corner ends at 104.
    UIPainter::Paint(list);
    EXPECT_EQ(list.Quads()[0].corners[2], Vector2(104, 104));
}

TEST_F(PainterTest, AFilledImageShowsItsShareFromTheLeft) {
    Image* bar = Img(Widget("Bar", root, {0, 0}, {200, 20}));
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.25f);
    UIDrawList list;
    UIPainter::Paint(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Quads()[0].corners[2], Vector2(50, 20));
    // The texture is cut at the same share as the quad, 50 of 200, rather than squeezed into it.
    EXPECT_FLOAT_EQ(list.Quads()[0].uvs[2].x, 0.25f);
}

}  // namespace
}  // namespace tw::ui
