/*
 * Turns a string into positioned, coloured glyph rects inside a box. Build runs the passes in
 * order: Decode fills mItems with one entry per kept character, a scan of the items measures the
 * unwrapped width, BreakLines cuts the items into index ranges in mLines, and a last loop places
 * the glyphs of the lines that fit. Lines refer to items by index, so mItems must not change once
 * Decode is done. Measuring is done in device pixels; results are divided by pixelsPerUnit as they
 * are stored.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace tw {

namespace {

// The ideographic space 0x3000 also lies in the IsBreakAnywhere ranges, so BreakLines tests for
// spaces first where the two are handled differently.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Characters before and after which a line may break with no space: the CJK scripts and
// their full-width punctuation (which may therefore start a line).
bool IsBreakAnywhere(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) ||
           (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}

// Share of the spare width put to the left of a line: with 100 pixels spare, a centred line starts
// at 50 and a right-aligned one at 100.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// Share of the spare height put above the block of lines: 0 keeps it at the top, 1 sets it on the
// bottom edge.
float AlignY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

void TextLayout::Decode(std::string_view text, const TextSettings& s, int pixelSize) {
    mColorStack.clear();
    Color current = s.color;
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            bool opening = false;
            Color tag;
            // A '<' that matches no tag falls through and is laid out as an ordinary character.
            if (size_t n = RichText::MatchTag(text, i, opening, tag)) {
                if (opening) {
                    mColorStack.push_back(current);
                    // Scales the base alpha, not the enclosing tag's, so nesting does not
                    // compound: base 0.5 with two nested tags of alpha 0.5 gives 0.25 in both.
                    current = Color(tag.r, tag.g, tag.b, tag.a * s.color.a);
                } else if (!mColorStack.empty()) {
                    current = mColorStack.back();
                    mColorStack.pop_back();
                }
                i += n;
                continue;
            }
        }
        // Moves i past the character; the loop has no step of its own.
        uint32_t cp = RichText::DecodeUtf8(text, i);
        // Dropped, so "\r\n" makes a single line break.
        if (cp == '\r')
            continue;
        Item& item = mItems.emplace_back();
        item.cp = cp;
        item.color = current;
        // The item stays, with no glyph and no advance, because the later passes find line ends by
        // it.
        if (cp == '\n')
            continue;
        const GlyphInfo* g = s.font->Glyph(cp, pixelSize);
        item.glyph = g;
        item.advance = g ? g->advance : 0.0f;
        if (g && g->missing)
            ++mMissing;
    }
}

// Greedy: a line is filled until an item would pass maxWidth, then cut at the best break. With "ab
// cd", 10 pixels per character and maxWidth 40, 'd' would reach 50, so the line goes back to the
// break at the space (index 2), gets width 20, and the next one starts at 'c'.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    mLines.clear();
    Line line;
    // Where the line may end at the latest space or script break seen.
    size_t lastBreak = 0;
    bool haveBreak = false;
    float pen = 0;
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        // Trailing spaces take no width.
        float w = 0;
        float x = 0;
        for (size_t k = line.begin; k < end; ++k) {
            x += mItems[k].advance;
            if (!IsSpace(mItems[k].cp))
                w = x;
        }
        line.width = w;
        mLines.push_back(line);
        line = Line();
        line.begin = next;
        haveBreak = false;
        pen = 0;
    };
    for (size_t i = 0; i < mItems.size(); ++i) {
        const Item& it = mItems[i];
        if (it.cp == '\n') {
            finish(i, i + 1);
            continue;
        }
        // Spaces never cause a wrap; they may hang past the edge. Requiring i > line.begin gives
        // every wrapped line at least one item, so a box narrower than a glyph still makes
        // progress.
        if (wrap && i > line.begin && !IsSpace(it.cp) && pen + it.advance > maxWidth) {
            uint32_t prev = mItems[i - 1].cp;
            if (IsSpace(prev) || IsBreakAnywhere(prev) || IsBreakAnywhere(it.cp)) {
                finish(i, i);
            } else if (haveBreak) {
                size_t end = lastBreak;
                // Spaces at the break go with neither line.
                size_t next = end;
                while (next < mItems.size() && IsSpace(mItems[next].cp))
                    ++next;
                finish(end, next);
                // Steps back so that the loop's ++i resumes at the new line's first item and
                // measures the carried-over characters again from pen 0.
                i = next - 1;
                continue;
            } else {
                finish(i, i);
            }
        }
        if (IsSpace(it.cp)) {
            lastBreak = i;
            // A space that opens the line is no break, since cutting there would leave an empty
            // line.
            haveBreak = i > line.begin;
        } else if (IsBreakAnywhere(it.cp) && i > line.begin) {
            lastBreak = i;
            haveBreak = true;
        } else if (i > line.begin && IsBreakAnywhere(mItems[i - 1].cp)) {
            lastBreak = i;
            haveBreak = true;
        }
        pen += it.advance;
    }
    // Closes the last line even if it is empty: "a\n" gives two lines, and text made only of tags
    // gives one.
    finish(mItems.size(), mItems.size());
}

void TextLayout::Build(std::string_view text, const TextSettings& s) {
    mItems.clear();
    mGlyphs.clear();
    mLines.clear();
    mLineCount = 0;
    mMissing = 0;
    mPreferredWidth = 0;
    mPreferredHeight = 0;
    // Written as !(x > 0) so that NaN is refused as well as zero and negative values.
    if (!s.font || !s.font->IsValid() || text.empty() || !(s.pixelsPerUnit > 0) ||
        !(s.fontSize > 0))
        return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(s.fontSize * s.pixelsPerUnit)), 1, 512);
    FontMetrics m = s.font->Metrics(pixelSize);
    float ppu = s.pixelsPerUnit;
    float lineHeight = m.lineHeight * s.lineSpacing;
    Decode(text, s, pixelSize);

    // The asked-for width: the widest line when nothing wraps.
    float widest = 0;
    float pen = 0;
    float ink = 0;
    for (const Item& it : mItems) {
        if (it.cp == '\n') {
            widest = std::max(widest, ink);
            pen = ink = 0;
            continue;
        }
        pen += it.advance;
        // Width up to the last non-space, so trailing spaces do not widen the preferred size.
        if (!IsSpace(it.cp))
            ink = pen;
    }
    widest = std::max(widest, ink);
    mPreferredWidth = widest / ppu;

    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    float boxW = s.extents.x * ppu;
    float boxH = s.extents.y * ppu;
    BreakLines(boxW, wrap);
    // Taken before truncation, so a box that is too short still reports the height the whole text
    // needs.
    mPreferredHeight = static_cast<float>(mLines.size()) * lineHeight / ppu;

    size_t shown = mLines.size();
    // With a box 50 pixels high and lines of 20, floor(50.5 / 20) shows 2 lines.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // A line shows only when all of it fits; a half pixel of slack absorbs rounding.
        shown = std::min(shown, static_cast<size_t>(std::floor((boxH + 0.5f) / lineHeight)));
    }
    mLineCount = static_cast<int>(shown);
    float blockH = static_cast<float>(shown) * lineHeight;
    // Y runs up, so this is the block's upper edge: a box of 100 and a block of 40 give 70 when
    // centred. A block taller than the box makes the spare height negative and spills over both
    // edges when centred.
    float top = boxH - std::round((boxH - blockH) * AlignY(s.alignment));
    float ax = AlignX(s.alignment);
    for (size_t li = 0; li < shown; ++li) {
        const Line& l = mLines[li];
        float baseline = std::round(top - static_cast<float>(li) * lineHeight - m.ascender);
        float pen = std::round((boxW - l.width) * ax);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = mItems[k];
            const auto* g = static_cast<const GlyphInfo*>(it.glyph);
            // A glyph with no atlas page draws nothing but still moves the pen below.
            if (g && g->slot.page >= 0) {
                LaidGlyph& out = mGlyphs.emplace_back();
                float x = std::round(pen) + static_cast<float>(g->left);
                // The bitmap's bottom edge, as rects are anchored at their lower-left corner.
                float y = baseline + static_cast<float>(g->top - g->height);
                out.rect = Rect(x / ppu, y / ppu, static_cast<float>(g->width) / ppu,
                                static_cast<float>(g->height) / ppu);
                out.uv = g->slot.uv;
                out.page = g->slot.page;
                out.color = it.color;
            }
            pen += it.advance;
        }
    }
}

}  // namespace tw
