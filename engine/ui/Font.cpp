/*
 * Finds and opens font files, then serves metrics and glyph bitmaps per pixel size, caching both.
 * A glyph request probes a hash table first; on a miss FreeType renders the character, its
 * coverage goes into the font's atlas and the result is stored for good. Each successfully opened
 * font is entered in a shared list, through which FlushAll reaches the atlases. The FreeType
 * library and the default font are created on first use and shared by the whole process.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxPixelSize = 512;

FT_Library Library() {
    // The initialiser runs once, so a failed start is remembered as null and every later Open
    // reports an error and returns an invalid font.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("Font: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

FT_Face Face(void* f) {
    return static_cast<FT_Face>(f);
}

uint64_t Key(uint32_t codepoint, int pixelSize) {
    // The size fills the upper 32 bits and the code point the lower: size 16 with U+0041 gives
    // 0x1000000041.
    return (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
}

uint64_t Hash(uint64_t key) {
    // Table positions come from the low bits, but the pixel size sits in the high ones. The shifts
    // fold it down, so one character at several sizes does not land on a single slot.
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 32;
    return key;
}

std::vector<Font*>& OpenFonts() {
    // Never freed, so a font destroyed late during exit can still take itself off the list.
    static auto* list = new std::vector<Font*>();
    return *list;
}

struct DefaultState {
    std::string overridePath;
    bool overridden = false;
    std::unique_ptr<Font> font;
};

DefaultState& Defaults() {
    // Left alive at exit: its atlas textures belong to a store that may already be gone.
    static auto* state = new DefaultState();
    return *state;
}

}  // namespace

std::string Font::FindDefaultFile(int& faceIndex) {
    faceIndex = 0;
    std::string found;
    // A configuration of its own, released again: nothing of fontconfig stays behind.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // fontconfig always offers some font; only the family asked for will do.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == kFamily) {
            // A match without an index entry still counts; the first face of the file is used.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            found = reinterpret_cast<const char*>(file);
            faceIndex = index;
        }
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    // With an error code, exists reports a file system failure as false instead of throwing.
    std::error_code ec;
    if (found.empty() && std::filesystem::exists(kDebianPath, ec))
        found = kDebianPath;
    return found;
}

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex) {
    std::unique_ptr<Font> font(new Font());
    font->mPath = path;
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || path.empty() || FT_New_Face(lib, path.c_str(), faceIndex, &face) != 0) {
        Log::Error(Format("Font: cannot open \"{0}\"; texts stay empty", path));
        return font;
    }
    font->mFace = face;
    font->mFamily = face->family_name ? face->family_name : "";
    // The length must stay a power of two, since probing wraps with size - 1 as a mask. An invalid
    // font keeps an empty table, which is why Glyph checks mFace before it computes that mask.
    font->mTable.resize(4096);
    OpenFonts().push_back(font.get());
    return font;
}

Font& Font::Default() {
    DefaultState& d = Defaults();
    if (!d.font) {
        int index = 0;
        // With an overriding path the index stays 0, so the first face of that file is opened.
        std::string path = d.overridden ? d.overridePath : FindDefaultFile(index);
        if (path.empty()) {
            Log::Error(Format("Font: {0} is not installed; texts stay empty", kFamily));
            d.font.reset(new Font());
        } else {
            d.font = Open(path, index);
        }
    }
    return *d.font;
}

void Font::SetDefaultPath(const std::string& path) {
    DefaultState& d = Defaults();
    // Destroys the current default font, so references from Default() and its glyph pointers must
    // not be used afterwards. The next Default() call opens the new choice.
    d.font.reset();
    d.overridden = !path.empty();
    d.overridePath = path;
}

void Font::FlushAll() {
    for (Font* f : OpenFonts())
        f->mAtlas.Flush();
}

Font::~Font() {
    auto& list = OpenFonts();
    // The list holds plain pointers; leaving this one in would make FlushAll touch a destroyed
    // font.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (mFace)
        FT_Done_Face(Face(mFace));
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return mFace && FT_Get_Char_Index(Face(mFace), codepoint) != 0;
}

bool Font::SetSize(int pixelSize) {
    // The face holds one size at a time, shared by Metrics and Rasterise. Remembering it avoids
    // setting it again, and it is recorded only after FreeType accepts it.
    if (mCurrentSize == pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(Face(mFace), 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    mCurrentSize = pixelSize;
    return true;
}

FontMetrics Font::Metrics(int pixelSize) {
    FontMetrics m;
    if (!mFace || pixelSize < 1 || pixelSize > kMaxPixelSize)
        return m;
    for (const auto& [size, metrics] : mMetrics) {
        if (size == pixelSize)
            return metrics;
    }
    if (!SetSize(pixelSize))
        return m;
    // FreeType gives these in 1/64 pixel: a raw ascender of 1216 becomes 19 pixels.
    const FT_Size_Metrics& sm = Face(mFace)->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    mMetrics.emplace_back(pixelSize, m);
    return m;
}

const GlyphInfo* Font::Glyph(uint32_t codepoint, int pixelSize) {
    if (!mFace || pixelSize < 1 || pixelSize > kMaxPixelSize)
        return nullptr;
    uint64_t key = Key(codepoint, pixelSize);
    size_t mask = mTable.size() - 1;
    // Linear probing: a collision moves on to the next slot, and an empty one proves the glyph is
    // not cached. The loop ends because Rasterise keeps at least half of the slots empty.
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& s = mTable[i];
        if (s.index == 0)
            break;
        if (s.key == key)
            return mGlyphs[s.index - 1].get();
    }
    return Rasterise(codepoint, pixelSize);
}

const GlyphInfo* Font::Rasterise(uint32_t codepoint, int pixelSize) {
    // The entry is stored even when loading fails, as a blank glyph with zero advance, so a bad
    // character is not tried again on each request.
    auto info = std::make_unique<GlyphInfo>();
    FT_Face face = Face(mFace);
    info->missing = FT_Get_Char_Index(face, codepoint) == 0;
    if (SetSize(pixelSize) && FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot g = face->glyph;
        info->advance = static_cast<float>(g->advance.x) / 64.0f;
        info->left = g->bitmap_left;
        info->top = g->bitmap_top;
        info->width = static_cast<int>(g->bitmap.width);
        info->height = static_cast<int>(g->bitmap.rows);
        // A character without ink, such as a space, keeps its advance but takes no atlas room; its
        // slot stays at page -1.
        if (info->width > 0 && info->height > 0 && g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            info->slot = mAtlas.Add(g->bitmap.buffer, info->width, info->height, g->bitmap.pitch);
    }
    // Keep the table at most half full.
    if ((mGlyphs.size() + 1) * 2 > mTable.size()) {
        // With 4096 slots the 2049th glyph triggers the doubling, as 2049 * 2 exceeds 4096. Every
        // entry is placed anew because the wider mask changes its position.
        std::vector<Slot> bigger(mTable.size() * 2);
        size_t mask = bigger.size() - 1;
        for (const Slot& s : mTable) {
            if (s.index == 0)
                continue;
            size_t i = Hash(s.key) & mask;
            while (bigger[i].index != 0)
                i = (i + 1) & mask;
            bigger[i] = s;
        }
        mTable.swap(bigger);
    }
    // Glyphs are held by pointer, so growth of this vector leaves addresses already handed out
    // valid.
    mGlyphs.push_back(std::move(info));
    uint64_t key = Key(codepoint, pixelSize);
    size_t mask = mTable.size() - 1;
    size_t i = Hash(key) & mask;
    while (mTable[i].index != 0)
        i = (i + 1) & mask;
    // Taken after the push, the size is the glyph's position plus one, which keeps 0 free to mark
    // an empty slot.
    mTable[i] = Slot{key, static_cast<uint32_t>(mGlyphs.size())};
    return mGlyphs.back().get();
}

}  // namespace tw
