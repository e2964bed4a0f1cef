/*
 * Checks that the game's font can draw the texts of the content. The test walks the cells of all
 * tables, header included, and the string values of all JSON assets, and hands each to CheckText
 * with its file and line. CheckText decodes the text and asks FreeType for a glyph per character.
 * The face opened in SetUp serves the whole walk.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/content/ContentTest.h"

namespace Game::Tidewend::Content {
namespace {

// The game's font: WenQuanYi Micro Hei from Debian's fonts-wqy-microhei (scripts/setup).
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class GlyphContentTest : public ContentTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFontPath))
            << kFontPath << " is missing: scripts/setup installs fonts-wqy-microhei";
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        // A .ttc file is a collection of fonts; index 0 opens the first face in it.
        ASSERT_EQ(FT_New_Face(mLibrary, kFontPath, 0, &mFace), 0) << "cannot open " << kFontPath;
    }
    // GoogleTest also runs this after a fatal failure in SetUp, so either handle may still be
    // null. The face goes first because it belongs to the library.
    void TearDown() override {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }

    // Every character of the text has a glyph; each missing one is reported once per place.
    void CheckText(const std::string& rWhere, const std::string& rText) {
        bool ok = false;
        std::vector<char32_t> points = DecodeUtf8(rText, ok);
        if (!ok) {
            Fail(rWhere, "the text is not valid UTF-8");
            return;
        }
        std::set<char32_t> missing;
        for (char32_t cp : points) {
            // Control characters such as tabs and line breaks are not drawn and need no glyph.
            if (cp < 0x20 || missing.contains(cp))
                continue;
            // FreeType answers 0 when the font's character map has no entry for the code point.
            if (FT_Get_Char_Index(mFace, cp) == 0) {
                missing.insert(cp);
                char code[16];
                std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(cp));
                Fail(rWhere, tw::Format("no glyph for {0} in \"{1}\"", code, rText));
            }
        }
        ++mTexts;
    }

    // Recurses through lists and objects and builds the path that At understands, such as
    // "List[1].Text". Member names are not checked, only values.
    void CheckJson(const ContentData::Asset& rAsset, const tw::JsonValue& rValue,
                   const std::string& rPath) {
        if (rValue.IsString())
            CheckText(content.At(rAsset.File, rPath), rValue.GetString());
        for (size_t i = 0; rValue.IsArray() && i < rValue.Items().size(); ++i)
            CheckJson(rAsset, rValue.Items()[i], rPath + "[" + std::to_string(i) + "]");
        if (rValue.IsObject())
            for (const auto& [name, value] : rValue.Members())
                CheckJson(rAsset, value, rPath.empty() ? name : rPath + "." + name);
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    int mTexts = 0;
};

TEST_F(GlyphContentTest, EveryTextOfTheContentHasGlyphsInTheGameFont) {
    for (const ContentData::Table& table : content.Tables()) {
        for (const CsvRecord& record : table.Records)
            for (const std::string& cell : record.Cells)
                CheckText(table.File + ":" + std::to_string(record.Line), cell);
    }
    for (const ContentData::Asset& asset : content.Assets())
        CheckJson(asset, asset.Json, "");
    // Guards against a pass that proves nothing because tables or assets were not read.
    EXPECT_GT(mTexts, 1000) << "the check read less text than the content holds";
}

}  // namespace
}  // namespace Game::Tidewend::Content
