#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GlyphAtlas.h"

namespace tw {

// One character at one pixel size: the pen advance and, when it has ink, its bitmap's place
// relative to the pen on the baseline (left, top up from the baseline) and in the atlas.
struct GlyphInfo {
    float advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The face has no shape of its own for it (its missing-glyph box is used).
    bool missing = false;
    AtlasSlot slot;
};

// Vertical metrics at one pixel size, in pixels (descender is negative).
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// A FreeType face with its glyph cache and atlas. Glyphs are rasterised (hinted) the first
// time a size asks for them. A font whose file cannot be opened is invalid: it was
// reported once when opened, and gives no glyphs and zero metrics.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens face `faceIndex` of a font file; an invalid font (one error) when that fails.
    static std::unique_ptr<Font> Open(const std::string& path, int faceIndex = 0);
    // The interface font, WenQuanYi Micro Hei: found through fontconfig, else at its Debian
    // path. Opened on first use; when it is missing, one error and an invalid font.
    static Font& Default();
    // Where the interface font is looked for next (tests); empty restores the search.
    static void SetDefaultPath(const std::string& path);
    // The file the search finds (empty when none), with its face index.
    static std::string FindDefaultFile(int& faceIndex);
    // Uploads the changed atlas pages of every open font (once per frame, before drawing).
    static void FlushAll();

    bool IsValid() const { return mFace != nullptr; }
    const std::string& Path() const { return mPath; }
    const std::string& FamilyName() const { return mFamily; }
    // Whether the face maps the code point to a glyph of its own.
    bool HasGlyph(uint32_t codepoint) const;
    // Null for an invalid font or a size outside 1..512. Pointers stay valid while the
    // font lives.
    const GlyphInfo* Glyph(uint32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    GlyphAtlas& Atlas() { return mAtlas; }

  private:
    Font() = default;
    bool SetSize(int pixelSize);
    const GlyphInfo* Rasterise(uint32_t codepoint, int pixelSize);

    struct Slot {
        uint64_t key = 0;
        uint32_t index = 0;
    };
    std::string mPath;
    std::string mFamily;
    void* mFace = nullptr;  // FT_Face, kept out of every includer
    int mCurrentSize = 0;
    GlyphAtlas mAtlas;
    // Open addressing over (size, code point); indexes into mGlyphs.
    std::vector<Slot> mTable;
    std::vector<std::unique_ptr<GlyphInfo>> mGlyphs;
    std::vector<std::pair<int, FontMetrics>> mMetrics;
};

}  // namespace tw
