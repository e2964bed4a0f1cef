/*
 * Checks how alpha fades on graphics and canvas groups run over time. Each test starts a fade,
 * moves the clock with Step and reads the alpha the graphic would be drawn with, which also
 * includes the groups above it. Time scale is global state, so a test that sets it to 0 sets it
 * back to 1 itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tw::ui {
namespace {

class FadeTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        graphic = RectTransform::Create("G", root)->GetGameObject()->AddComponent<Graphic>();
        Step();
    }
    float Alpha() const { return graphic->DrawColor().a; }
    Graphic* graphic = nullptr;
};

struct PauseCase {
    const char* name;
    bool realTime;
    float alphaAfterHalf;  // of a one-second fade to 0, at time scale 0
};

TEST_F(FadeTest, GameTimeFadesStandStillWhilePausedAndRealTimeOnesGoOn) {
    const PauseCase cases[] = {{"game time", false, 1.0f}, {"real time", true, 0.5f}};
    for (const PauseCase& c : cases) {
        // A fade of zero length puts alpha back to 1 and replaces the fade that the case before
        // left unfinished.
        graphic->CrossFadeAlpha(1, 0, true);
        Time::SetTimeScale(0);
        graphic->CrossFadeAlpha(0, 1.0f, c.realTime);
        Step(0.5);
        EXPECT_NEAR(Alpha(), c.alphaAfterHalf, 1e-4f) << c.name;
        // Both fades are still under way, one held at 1 by the time scale and the other halfway
        // through its second.
        EXPECT_TRUE(graphic->IsFading()) << c.name;
        Time::SetTimeScale(1);
    }
}

TEST_F(FadeTest, ANewFadeStartsFromTheValueNow) {
    graphic->CrossFadeAlpha(0, 1.0f, false);
    Step(0.5);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    // Starts from 0.5, so half of the way to 1 is 0.75. Starting from 0 would give 0.5 here.
    graphic->CrossFadeAlpha(1, 1.0f, false);
    Step(0.5);
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
    Step(0.5);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(graphic->IsFading());
}

TEST_F(FadeTest, TwoFadesInSequenceDipToBlackAndComeBack) {
    // To 0 over 0.01 s, then to 1 over 0.2 s, waiting for the first on its own.
    graphic->CrossFadeAlpha(0, 0.01f, false);
    // The step is longer than the fade, which must stop at exactly 0 and not overshoot.
    Step(0.02);
    EXPECT_FALSE(graphic->IsFading());
    EXPECT_NEAR(Alpha(), 0.0f, 1e-6f);
    graphic->CrossFadeAlpha(1, 0.2f, false);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-6f);
    Step(0.1);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    Step(0.1);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
}

TEST_F(FadeTest, CanvasGroupAlphasMultiplyDownToAGroupThatIgnoresItsParents) {
    auto* outer = root->GetGameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-6f);
    auto* inner = graphic->GetGameObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    EXPECT_NEAR(Alpha(), 0.25f, 1e-6f);
    inner->SetIgnoreParentGroups(true);
    // Without its parent the group counts alone: 0.5, not 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Alpha(), 0.5f, 1e-6f);
    Time::SetTimeScale(0);
    inner->FadeAlpha(0, 1.0f, true);
    Step(0.25);
    // A quarter of the way from 0.5 to 0 is 0.5 * 0.75 = 0.375. The fade runs in real time, so the
    // time scale of 0 does not hold it.
    EXPECT_NEAR(inner->GetAlpha(), 0.375f, 1e-4f);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace tw::ui
