/*
 * Packs coverage bitmaps into shelves on square pages and mirrors those pages into textures. Add
 * finds room, writes the alpha bytes into the page's memory copy and marks it dirty; Flush later
 * uploads the dirty pages. Placement counts rows from the top of the page while the stored texels
 * run from the bottom, so Add converts between the two. Space is never given back, which keeps
 * every returned slot valid while the atlas lives.
 */
#include "engine/ui/GlyphAtlas.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace tw {

namespace {
// Empty texels between bitmaps, so bilinear sampling never bleeds a neighbour in.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : mPageSize(pageSize < 64 ? 64 : pageSize) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : mPages) {
        if (Texture2D* t = p.texture.Get())
            Object::DestroyImmediate(t);
    }
}

bool GlyphAtlas::Place(Page& page, int w, int h, int& outX, int& outY) {
    // The lowest shelf that holds it without wasting more than a third of its height.
    for (Shelf& s : page.shelves) {
        // A padded height of 20 fits a shelf of 30, since 60 >= 60, but not one of 31, where 62 is
        // needed. Tall shelves are thus kept for tall bitmaps.
        if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= mPageSize) {
            outX = s.x;
            outY = s.y;
            s.x += w;
            return true;
        }
    }
    if (page.nextY + h > mPageSize || w > mPageSize)
        return false;
    Shelf& s = page.shelves.emplace_back();
    // The first bitmap fixes the shelf's height for good, because the next shelf starts directly
    // below it.
    s.y = page.nextY;
    s.height = h;
    s.x = w;
    page.nextY += h;
    outX = 0;
    outY = s.y;
    return true;
}

AtlasSlot GlyphAtlas::Add(const uint8_t* coverage, int width, int height, int pitch) {
    AtlasSlot slot;
    // The padding counts towards the page limit: a page of 1024 takes bitmaps up to 1023 texels
    // wide or high.
    int w = width + kPadding;
    int h = height + kPadding;
    if (width < 0 || height < 0 || w > mPageSize || h > mPageSize) {
        Log::Error(Format("Glyph atlas: a bitmap of {0} x {1} does not fit a page", width, height));
        return slot;
    }
    int x = 0;
    int y = 0;
    // Only the newest page is tried; room left on earlier pages stays unused.
    if (mPages.empty() || !Place(mPages.back(), w, h, x, y)) {
        Page& fresh = mPages.emplace_back();
        fresh.rgba.assign(static_cast<size_t>(mPageSize) * mPageSize * 4, 0);
        // White everywhere: the colour comes from the vertex, the shape from alpha.
        for (size_t i = 0; i < fresh.rgba.size(); i += 4)
            fresh.rgba[i] = fresh.rgba[i + 1] = fresh.rgba[i + 2] = 255;
        Place(fresh, w, h, x, y);
    }
    Page& page = mPages.back();
    // Texture rows run from the bottom up: the shelf's top row is y counted from the top.
    for (int row = 0; row < height; ++row) {
        // On a page of 1024, the top row of a bitmap at y 0 is written to texel row 1023, the next
        // to 1022.
        int ty = mPageSize - 1 - (y + row);
        uint8_t* dst = &page.rgba[(static_cast<size_t>(ty) * mPageSize + x) * 4];
        // Source rows are pitch bytes apart, which may be more than width; the signed product also
        // allows a negative pitch.
        const uint8_t* src = coverage + static_cast<ptrdiff_t>(row) * pitch;
        for (int col = 0; col < width; ++col)
            dst[col * 4 + 3] = src[col];
    }
    page.dirty = true;
    float inv = 1.0f / static_cast<float>(mPageSize);
    slot.page = static_cast<int>(mPages.size()) - 1;
    // The rect starts at the bitmap's bottom edge: height 20 at y 0 on a 1024 page gives 1004 /
    // 1024, matching its last written row.
    slot.uv = Rect(x * inv, (mPageSize - y - height) * inv, width * inv, height * inv);
    return slot;
}

void GlyphAtlas::EnsureTexture(Page& page, int index) {
    if (page.texture)
        return;
    Texture2D* t = Texture2D::Create(mPageSize, mPageSize, TextureFormat::RGBA32, false,
                                     "GlyphAtlas" + std::to_string(index));
    if (!t)
        return;
    t->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
    t->SetFilterMode(FilterMode::Bilinear);
    page.texture = t;
    // A new texture holds none of the page yet, so the whole page must be uploaded even if no
    // glyph was added since the last Flush.
    page.dirty = true;
}

const Texture2D* GlyphAtlas::PageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(mPages.size()))
        return nullptr;
    EnsureTexture(mPages[page], page);
    return mPages[page].texture.Get();
}

bool GlyphAtlas::Dirty() const {
    for (const Page& p : mPages) {
        if (p.dirty || !p.texture)
            return true;
    }
    return false;
}

void GlyphAtlas::Flush() {
    for (size_t i = 0; i < mPages.size(); ++i) {
        Page& p = mPages[i];
        EnsureTexture(p, static_cast<int>(i));
        Texture2D* t = p.texture.Get();
        if (!p.dirty || !t)
            continue;
        t->SetPixels32(p.rgba);
        t->Apply(false);
        p.dirty = false;
    }
}

uint8_t GlyphAtlas::CoverageAt(int page, int x, int y) const {
    if (page < 0 || page >= static_cast<int>(mPages.size()) || x < 0 || y < 0 || x >= mPageSize ||
        y >= mPageSize)
        return 0;
    // Here y counts from the bottom row, as in the texture, not from the top as in the shelves.
    return mPages[page].rgba[(static_cast<size_t>(y) * mPageSize + x) * 4 + 3];
}

}  // namespace tw
