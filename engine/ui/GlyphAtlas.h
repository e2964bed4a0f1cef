#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Texture2D;

// Where a packed bitmap landed: its page and its uv rect there.
struct AtlasSlot {
    int page = -1;
    Rect uv;
};

// Coverage bitmaps packed into square pages of white texels whose alpha is the coverage.
// Rows of similar height fill left to right; a full page opens the next. Writes go to the
// processor copy; Flush hands the changed pages to their textures once per frame.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int pageSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // `coverage` holds width x height bytes, top row first (as rasterisers give them).
    // A bitmap larger than a page is refused (page -1).
    AtlasSlot Add(const uint8_t* coverage, int width, int height, int pitch);

    // The texture of a page, current as of the last Flush (null for an unknown page).
    const Texture2D* PageTexture(int page);
    int PageCount() const { return static_cast<int>(mPages.size()); }
    int PageSize() const { return mPageSize; }
    // Uploads what changed since the last call.
    void Flush();
    bool Dirty() const;

    // Coverage of one texel of a page's processor copy (tests).
    uint8_t CoverageAt(int page, int x, int y) const;

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::vector<uint8_t> rgba;
        std::vector<Shelf> shelves;
        int nextY = 0;
        bool dirty = true;
        Ref<Texture2D> texture;
    };
    bool Place(Page& page, int w, int h, int& outX, int& outY);
    void EnsureTexture(Page& page, int index);

    int mPageSize;
    std::vector<Page> mPages;
};

}  // namespace tw
