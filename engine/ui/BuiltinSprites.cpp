/*
 * Draws the interface's simple shapes in code and packs them into one sprite sheet under fixed
 * names. Small helpers return finished images, while RegisterBuiltinSprites paints the others in
 * place, adds each to the sheet and calls Build after the last one. Coordinates are in image
 * pixels with y growing upwards, and later shapes cover earlier ones.
 */
#include "engine/ui/BuiltinSprites.h"

#include "engine/ui/SpriteRegistry.h"

namespace tw {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// A rim width of 0 skips the stroke and leaves the rim colour unused. The corner radius of 8 stays
// inside the 10 pixel slice border, so stretching never bends a corner.
SpriteImage Panel(Color fill, Color rim, float rimWidth) {
    SpriteImage img(32, 32);
    img.FillRoundedRect(Rect(0, 0, 32, 32), 8, fill);
    if (rimWidth > 0)
        img.StrokeRoundedRect(Rect(0, 0, 32, 32), 8, rimWidth, rim);
    return img;
}

// The tip at (64, 16) is the point that the pivot {1.0, 0.5} names in a 64 x 32 image; move both
// together.
SpriteImage Arrow() {
    SpriteImage img(64, 32);
    img.FillPolygon({{0, 11}, {38, 11}, {38, 2}, {64, 16}, {38, 30}, {38, 21}, {0, 21}}, kWhite);
    return img;
}

SpriteImage Sail() {
    SpriteImage img(64, 64);
    // The mast runs down to y 6, inside the hull (4 to 12), so the two join.
    img.StrokeLine({30, 6}, {30, 60}, 3, kWhite);
    img.FillPolygon({{33, 58}, {56, 16}, {33, 16}}, kWhite);
    img.FillPolygon({{27, 50}, {27, 18}, {10, 18}}, kWhite);
    img.FillPolygon({{8, 12}, {56, 12}, {48, 4}, {16, 4}}, kWhite);
    return img;
}

SpriteImage Anchor() {
    SpriteImage img(64, 64);
    img.StrokeCircle({32, 54}, 6, 3, kWhite);
    // The shank starts at y 48, the lowest point of the ring (54 - 6).
    img.StrokeLine({32, 48}, {32, 10}, 4, kWhite);
    img.StrokeLine({20, 40}, {44, 40}, 4, kWhite);
    img.StrokeLine({10, 24}, {16, 14}, 4, kWhite);
    img.StrokeLine({16, 14}, {32, 8}, 4, kWhite);
    img.StrokeLine({32, 8}, {48, 14}, 4, kWhite);
    img.StrokeLine({48, 14}, {54, 24}, 4, kWhite);
    img.FillPolygon({{4, 26}, {14, 30}, {14, 20}}, kWhite);
    img.FillPolygon({{60, 26}, {50, 20}, {50, 30}}, kWhite);
    return img;
}

SpriteImage House() {
    SpriteImage img(64, 64);
    img.FillPolygon({{4, 34}, {32, 60}, {60, 34}}, kWhite);
    // The walls reach y 36 and the roof starts at 34, so the overlap leaves no gap.
    img.FillRoundedRect(Rect(12, 4, 40, 32), 2, kWhite);
    // A dark door, so that the shape reads as a house at any tint.
    img.FillRoundedRect(Rect(27, 4, 10, 18), 2, Color(0.3f, 0.3f, 0.3f, 1));
    return img;
}

}  // namespace

void RegisterBuiltinSprites() {
    // One name stands for the whole set, since all are added together.
    if (SpriteRegistry::Contains("ui_white"))
        return;
    SpriteSheet sheet("InterfaceSprites", 512);
    SpriteImage white(8, 8);
    white.Fill(kWhite);
    sheet.Add("ui_white", white);
    sheet.Add("ui_panel", Panel(kWhite, kWhite, 0), {0.5f, 0.5f}, {10, 10, 10, 10});
    sheet.Add("ui_panel_dark", Panel(Color(0.08f, 0.1f, 0.14f, 0.85f), Color(1, 1, 1, 0.35f), 2),
              {0.5f, 0.5f}, {10, 10, 10, 10});
    SpriteImage button(48, 48);
    button.FillRoundedRect(Rect(0, 0, 48, 48), 12, Color(0.85f, 0.85f, 0.85f, 1));
    // The face leaves 2 pixels of grey at the sides and top but 4 below (y starts at 4), which
    // gives a thicker lower edge.
    button.FillRoundedRect(Rect(2, 4, 44, 42), 10, kWhite);
    button.StrokeRoundedRect(Rect(0, 0, 48, 48), 12, 2, Color(0.5f, 0.5f, 0.5f, 1));
    sheet.Add("ui_button", button, {0.5f, 0.5f}, {16, 16, 16, 16});
    SpriteImage frame(64, 64);
    frame.StrokeRoundedRect(Rect(0, 0, 64, 64), 12, 5, Color(1, 0.85f, 0.2f, 1));
    sheet.Add("ui_select_frame", frame, {0.5f, 0.5f}, {20, 20, 20, 20});
    SpriteImage circle(64, 64);
    circle.FillCircle({32, 32}, 32, kWhite);
    sheet.Add("ui_circle", circle);
    SpriteImage ring(64, 64);
    ring.StrokeCircle({32, 32}, 32, 5, kWhite);
    sheet.Add("ui_ring", ring);
    SpriteImage dot(24, 24);
    dot.FillCircle({12, 12}, 12, kWhite);
    // Radius 10 over 12 leaves a white ring 2 pixels wide.
    dot.FillCircle({12, 12}, 10, Color(0.9f, 0.1f, 0.1f, 1));
    sheet.Add("ui_red_dot", dot);
    sheet.Add("ui_finger_arrow", Arrow(), {1.0f, 0.5f});
    sheet.Add("ui_sail", Sail());
    sheet.Add("ui_anchor", Anchor());
    sheet.Add("ui_house", House());
    // Red edges fading inwards; sliced, so that it frames the whole screen.
    SpriteImage vignette(64, 64);
    // Twelve nested rings step inwards by 2: the first has inset 0 and alpha 0.7, the last inset
    // 22 and alpha about 0.06. The 26 pixel border keeps the fade out of the stretched middle.
    for (int i = 0; i < 12; ++i) {
        const float inset = 2.0f * static_cast<float>(i);
        vignette.StrokeRoundedRect(
            Rect(inset, inset, 64 - 2 * inset, 64 - 2 * inset), 6, 2,
            Color(0.85f, 0.05f, 0.05f, 0.7f * (1.0f - static_cast<float>(i) / 12.0f)));
    }
    sheet.Add("ui_vignette", vignette, {0.5f, 0.5f}, {26, 26, 26, 26});
    sheet.Build();
}

}  // namespace tw
