/*
 * Measures how long it takes to lay out tagged text again with the same TextLayout. A first build
 * outside the timing fills the glyph atlas and is checked, so that a missing font shows as an
 * error and not as a fast result.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

// A thousand Chinese characters in colour tags, wrapped into a panel, on a warm atlas.
static void BM_TextLayoutChineseTagged(benchmark::State& state) {
    const std::string piece = "<color=#ffcc00>木材</color>背包空间不足<color=red>错误</color>";
    std::string text;
    int chars = 0;
    while (chars < 1000) {
        text += piece;
        // One piece shows ten characters (2 + 6 + 2), as the tags give no glyphs, so the loop ends
        // after 100 pieces with exactly 1000.
        chars += 10;
    }
    tw::TextSettings s;
    s.font = &tw::Font::Default();
    s.fontSize = 24;
    s.extents = {600, 2000};
    // Lines below the panel's height are kept, so the glyph count does not depend on how many
    // lines fit.
    s.verticalOverflow = tw::VerticalWrapMode::Overflow;
    tw::TextLayout layout;
    layout.Build(text, s);
    if (layout.Glyphs().size() != 1000u)
        state.SkipWithError("the font is missing or the text lays out wrongly");
    for (auto _ : state) {
        layout.Build(text, s);
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_TextLayoutChineseTagged)->Unit(benchmark::kMicrosecond);
