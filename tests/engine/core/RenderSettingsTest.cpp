/*
 * Checks that render settings read back as they were set and that bad values are clamped or
 * refused. The settings are global, so the fixture resets them before and after each test, and its
 * log capture shows what was reported.
 */
#include "engine/core/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace tw {
namespace {

class RenderSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { RenderSettings::Reset(); }
    void TearDown() override { RenderSettings::Reset(); }
    LogCapture log;
};

TEST_F(RenderSettingsTest, TheQualityStepsOfTheGameAreHeldHeadless) {
    EXPECT_EQ((Vector2{1, 1}), RenderSettings::RenderScale());
    EXPECT_EQ(2, RenderSettings::QualityLevel());
    EXPECT_EQ("High", RenderSettings::QualityNames()[2]);

    RenderSettings::SetRenderScale(0.4f, 0.4f);
    RenderSettings::DisableKeyword("_AllowNoise");
    RenderSettings::SetQualityLevel(0);
    EXPECT_EQ((Vector2{0.4f, 0.4f}), RenderSettings::RenderScale());
    EXPECT_FALSE(RenderSettings::IsKeywordEnabled("_AllowNoise"));
    EXPECT_EQ(0, RenderSettings::QualityLevel());

    RenderSettings::EnableKeyword("_AllowNoise");
    // Enabling a keyword twice must not list it twice; the list below holds it once.
    RenderSettings::EnableKeyword("_AllowNoise");
    RenderSettings::EnableKeyword("_Fog");
    EXPECT_TRUE(RenderSettings::IsKeywordEnabled("_AllowNoise"));
    EXPECT_EQ((std::vector<std::string>{"_AllowNoise", "_Fog"}), RenderSettings::EnabledKeywords());
}

TEST_F(RenderSettingsTest, BadValuesAreRefusedOrClamped) {
    // One bad factor refuses the whole pair, so the scale stays at (1, 1) although the second
    // factor is valid.
    RenderSettings::SetRenderScale(0.0f, 1.0f);
    EXPECT_EQ((Vector2{1, 1}), RenderSettings::RenderScale());
    // Level 2 is also the default, so only the warning tells a clamped 7 from an ignored one.
    RenderSettings::SetQualityLevel(7);
    EXPECT_EQ(2, RenderSettings::QualityLevel());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quality level 7 does not exist; using 2"));
    RenderSettings::SetQualityLevel(-3);
    EXPECT_EQ(0, RenderSettings::QualityLevel());

    RenderSettings::SetFogEnabled(true);
    RenderSettings::SetFogDensity(0.02f);
    RenderSettings::SetFogDensity(-1.0f);
    EXPECT_TRUE(RenderSettings::FogEnabled());
    EXPECT_EQ(0.02f, RenderSettings::FogDensity());
    // One error for each refused value, the zero scale and the negative density; clamping a
    // quality level adds none.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw
