/*
 * Checks the day cycle of the sky and what it passes on to the light and the render environment.
 * The fixture places a light and a sky in the scene; the tests then set the hour directly or let
 * frames pass on the manual clock, and read the results from the light and the environment.
 */
#include "engine/render/ProceduralSky.h"

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class ProceduralSkyTest : public RenderTest {
  protected:
    // The base comes first because it starts the application. The light is not handed to the sky,
    // so the checks on it also show that the sky finds it by itself.
    void SetUp() override {
        RenderTest::SetUp();
        light = GameObject::Create("Sun")->AddComponent<Light>();
        sky = GameObject::Create("Sky")->AddComponent<ProceduralSky>();
    }
    Light* light = nullptr;
    ProceduralSky* sky = nullptr;
};

TEST_F(ProceduralSkyTest, TheDayTimeCanBeSetAndWraps) {
    struct Case {
        float set;
        float read;
    };
    // Hours wrap into the range from 0 up to, but not including, 24: 25.5 becomes 1.5 and -1
    // becomes 23.
    const Case cases[] = {
        {13.25f, 13.25f}, {24.0f, 0.0f}, {25.5f, 1.5f}, {-1.0f, 23.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        sky->SetDayTime(c.set);
        EXPECT_FLOAT_EQ(c.read, sky->GetDayTime()) << c.set;
    }
    // NaN cannot be wrapped; it is refused and the last valid hour, 0, stays.
    sky->SetDayTime(std::nanf(""));
    EXPECT_FLOAT_EQ(0.0f, sky->GetDayTime());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ProceduralSky 'Sky': the day time NaN is not possible"));
}

TEST_F(ProceduralSkyTest, TheCycleRunsByItselfOnGameTime) {
    // 24 minutes for 24 hours means that 60 seconds move the clock by one hour, from 23.5 past
    // midnight to 0.5.
    sky->SetDayLengthMinutes(24.0f);  // one hour a minute
    sky->SetDayTime(23.5f);
    Step(0.0);
    for (int i = 0; i < 60; ++i)
        Step(1.0);
    EXPECT_NEAR(0.5f, sky->GetDayTime(), 1e-3f);

    // A paused game stops the sun.
    Time::SetTimeScale(0.0f);
    Step(1.0);
    for (int i = 0; i < 30; ++i)
        Step(1.0);
    // One second is worth about 0.017 hours, so a single step that slipped through the pause would
    // break the tolerance.
    EXPECT_NEAR(0.5f, sky->GetDayTime(), 1e-3f);

    // The cycle is switched off before game time runs again, so the next thirty steps test this
    // switch alone.
    sky->SetProgressTime(false);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 30; ++i)
        Step(1.0);
    EXPECT_NEAR(0.5f, sky->GetDayTime(), 1e-3f);
}

TEST_F(ProceduralSkyTest, TheSunLightsTheDayAndTheMoonTheNight) {
    // No frame runs before the checks: setting the hour updates the light and the environment at
    // once.
    sky->SetDayTime(12.0f);
    EXPECT_LT(light->Direction().y, -0.8f);  // shines down from high up
    EXPECT_GT(light->GetIntensity(), 1.0f);
    EXPECT_EQ(1.0f, RenderEnvironment::Daylight());
    Color noon = RenderEnvironment::SkyZenithColor();
    EXPECT_GT(noon.b, noon.r);

    sky->SetDayTime(0.0f);
    EXPECT_LT(light->Direction().y, 0.0f);  // the moon is up
    EXPECT_LT(light->GetIntensity(), 0.3f);
    EXPECT_EQ(0.0f, RenderEnvironment::Daylight());
    Color midnight = RenderEnvironment::SkyZenithColor();
    EXPECT_LT(midnight.b, noon.b * 0.2f);
    // The fog takes the colour of the horizon.
    EXPECT_EQ(RenderEnvironment::SkyHorizonColor(), RenderEnvironment::FogColor());

    // Sunrise in the east, sunset in the west.
    EXPECT_GT(sky->SunDirectionAt(6.0f).x, 0.99f);
    EXPECT_LT(sky->SunDirectionAt(18.0f).x, -0.99f);
}

TEST_F(ProceduralSkyTest, TheFogDensityIsLeftToTheWeather) {
    RenderSettings::SetFogDensity(0.037f);
    // Night, sunrise, noon and dusk, each followed by a frame; the density must come out exactly
    // as it was set.
    for (float hour : {0.0f, 6.0f, 12.0f, 18.5f}) {
        sky->SetDayTime(hour);
        Step(1.0);
    }
    EXPECT_EQ(0.037f, RenderSettings::FogDensity());
}

}  // namespace
}  // namespace tw::testing
