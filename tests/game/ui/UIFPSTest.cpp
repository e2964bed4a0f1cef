/*
 * Checks the frame rate text: frames divided by the game time they took, written once per sample
 * of half a game second. Each case builds its own counter, feeds it a list of frame lengths and
 * compares the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/UIFPS.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

using UIFPSTest = SmallWidgetTest;

TEST_F(UIFPSTest, ShowsFramesPerGameSecondWithTwoDecimalsOncePerSample) {
    // Two frames of 0.25 and 0.3125 s make 2 / 0.5625 = 3.56. At half speed eight frames of 0.125
    // s last 0.5 s of game time, so 8 / 0.5 = 16.00.
    struct Case {
        const char* name;
        std::vector<double> frames;
        float timeScale;
        std::string shown;
    };
    // Steps exact in binary, so that the sums land on the sample time.
    const std::vector<Case> cases = {
        {"not yet a whole sample", {0.125, 0.125, 0.125}, 1.0f, ""},
        {"four frames of 0.125 s", {0.125, 0.125, 0.125, 0.125}, 1.0f, "8.00"},
        {"rounded to two decimals", {0.25, 0.3125}, 1.0f, "3.56"},
        {"uneven frames", {0.0625, 0.1875, 0.25}, 1.0f, "6.00"},
        {"game time at half speed", std::vector<double>(8, 0.125), 0.5f, "16.00"},
        {"no value while paused", {0.25, 0.25, 0.25, 0.25}, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Building runs at normal speed; the case's own scale applies only to its frames.
        tw::Time::SetTimeScale(1.0f);
        tw::ui::RectTransform* rect = Widget("FPS", root, {0, 0}, {100, 30});
        auto* text = rect->GetGameObject()->AddComponent<tw::ui::Text>();
        auto* fps = rect->GetGameObject()->AddComponent<Skerrow::UIFPS>();
        fps->Text = text;
        tw::Time::SetTimeScale(c.timeScale);
        for (double frame : c.frames)
            Frame(frame);
        EXPECT_EQ(text->GetText(), c.shown);
        tw::Object::DestroyImmediate(rect->GetGameObject());
    }
    tw::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Game::Tidewend
