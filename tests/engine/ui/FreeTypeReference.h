#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace tw::test {

// The font file read by FreeType on its own, as the measure layouts are checked against.
class FreeTypeReference {
  public:
    FreeTypeReference(const std::string& path, int faceIndex) {
        if (FT_Init_FreeType(&mLib) == 0)
            FT_New_Face(mLib, path.c_str(), faceIndex, &mFace);
    }
    ~FreeTypeReference() {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLib)
            FT_Done_FreeType(mLib);
    }
    bool Ok() const { return mFace != nullptr; }

    // Sum of the hinted advances of the text's characters, in pixels.
    float Advances(std::string_view utf8, int pixelSize) {
        FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(pixelSize));
        float sum = 0;
        for (size_t i = 0; i < utf8.size();) {
            uint32_t cp = RichText::DecodeUtf8(utf8, i);
            if (FT_Load_Char(mFace, cp, FT_LOAD_DEFAULT) == 0)
                sum += static_cast<float>(mFace->glyph->advance.x) / 64.0f;
        }
        return sum;
    }
    float LineHeight(int pixelSize) {
        FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(pixelSize));
        return static_cast<float>(mFace->size->metrics.height) / 64.0f;
    }

  private:
    FT_Library mLib = nullptr;
    FT_Face mFace = nullptr;
};

}  // namespace tw::test
