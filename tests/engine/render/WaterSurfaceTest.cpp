/*
 * Checks the wave heights that game code queries against a separate calculation from the wave
 * profile, and against the heights of the drawn sea. The component holds the current wave height
 * and its material holds the height last refreshed, so the two can differ until RefreshMaterial is
 * called. The fixture sets and refreshes a height of 0.8, then steps game time so that the waves
 * are compared at a time other than zero.
 */
#include "engine/render/WaterSurface.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class WaterSurfaceTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        water = GameObject::Create("Ocean")->AddComponent<WaterSurface>();
        water->SetWaveHeight(0.8f);
        // Puts 0.8 into the material too; the material refresh test relies on finding it there.
        water->RefreshMaterial();
        Step(12.5);  // some way into the waves' motion
    }
    // The height written out from the profile, wave by wave.
    float ByHand(float x, float z, bool ripple, double time, float height) const {
        const WaveProfile& p = water->GetProfile();
        double h = 0.0;
        // Weights count relative to their sum, so the amplitudes of a layer add up to its height:
        // weights 1 and 3 at height 0.8 give 0.2 and 0.6.
        auto layer = [&](const auto& waves, float layerHeight) {
            float total = 0.0f;
            for (const auto& w : waves)
                total += w.weight;
            for (const auto& w : waves) {
                double k = 2.0 * M_PI / w.wavelength;
                double a = w.directionDegrees * M_PI / 180.0;
                // The square root is the angular frequency of a deep-water wave, so long waves
                // travel faster than short ones. Subtracting it times the time moves the crests
                // along the wave's direction.
                double theta = k * (std::cos(a) * x + std::sin(a) * z) + w.phase -
                               std::sqrt(9.81 * k) * p.speed * time;
                h += layerHeight * w.weight / total * std::sin(theta);
            }
        };
        layer(p.swell, height);
        if (ripple)
            layer(p.ripple, height * p.rippleStrength);
        return static_cast<float>(h);
    }

    WaterSurface* water = nullptr;
};

TEST_F(WaterSurfaceTest, TheSurfacePointLiesAboveOrBelowTheGivenPlace) {
    double now = Time::GameTimeAsDouble();
    // The second point has a height of 7 to show that the y passed in has no part in the result.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(3.5f, 7.0f, -2.25f), Vector3(-40, 0, 120)}) {
        for (bool ripple : {false, true}) {
            Vector3 s = water->GetDisplacedPoint(p, ripple);
            EXPECT_EQ(p.x, s.x);
            EXPECT_EQ(p.z, s.z);
            EXPECT_NEAR(ByHand(p.x, p.z, ripple, now, 0.8f), s.y, 2e-4f);
            // Crests of the two layers can add up. With ripple the limit is 0.8 * 1.25 = 1.0,
            // which covers a rippleStrength of up to 0.25.
            EXPECT_LE(std::fabs(s.y), 0.8f * (ripple ? 1.25f : 1.0f) + 1e-5f);
        }
    }
    // The ripple layer is a layer of its own.
    EXPECT_NE(water->GetDisplacedPoint({1, 0, 1}, true).y,
              water->GetDisplacedPoint({1, 0, 1}, false).y);
}

TEST_F(WaterSurfaceTest, QueriesAreInTheSurfacesLocalSpace) {
    Transform* t = water->GetTransform();
    t->SetPositionAndRotation({100, -2, 50}, Quaternion::AngleAxis(90.0f, Vector3::Up()));
    Vector3 world{103, 10, 47};
    Vector3 local = t->InverseTransformPoint(world);
    // The local height is dropped before the query, and the result goes back through the
    // transform, so the surface's own height of -2 is included.
    Vector3 expected = t->TransformPoint(water->GetDisplacedPoint({local.x, 0, local.z}, true));
    Vector3 got = WaterSurface::PointUnder(water, world, true);
    EXPECT_NEAR(expected.x, got.x, 1e-4f);
    EXPECT_NEAR(expected.y, got.y, 1e-4f);
    EXPECT_NEAR(expected.z, got.z, 1e-4f);
    // The surface is turned about the up axis only, so a local rise stays vertical in the world
    // and x and z come back as given.
    EXPECT_NEAR(103.0f, got.x, 1e-4f);
    EXPECT_NEAR(47.0f, got.z, 1e-4f);

    // No surface, or a destroyed one: the zero vector.
    EXPECT_EQ(Vector3::Zero(), WaterSurface::PointUnder(nullptr, world, true));
    Object::DestroyImmediate(water->GetGameObject());
    EXPECT_EQ(Vector3::Zero(), WaterSurface::PointUnder(water, world, true));
}

TEST_F(WaterSurfaceTest, TheWavesMoveWithGameTime) {
    float before = water->GetDisplacedPoint({2, 0, 3}, true).y;
    EXPECT_EQ(before, water->GetDisplacedPoint({2, 0, 3}, true).y);  // constant within a frame
    Step(0.5);
    float after = water->GetDisplacedPoint({2, 0, 3}, true).y;
    EXPECT_NE(before, after);
    // A query without a time must equal a sample taken at the current game time.
    EXPECT_NEAR(after, water->SampleHeight(2, 3, true, Time::GameTimeAsDouble()), 1e-6f);
}

TEST_F(WaterSurfaceTest, ANewHeightShowsInTheDrawnSeaAfterTheMaterialRefresh) {
    // No Step follows in this test, so one time is valid for the queries and for the drawn sea.
    double now = Time::GameTimeAsDouble();
    water->SetWaveHeight(0.2f);
    // The queries follow at once; the drawn sea keeps the refreshed height.
    EXPECT_NEAR(ByHand(5, 5, true, now, 0.2f), water->GetDisplacedPoint({5, 0, 5}, true).y, 1e-4f);
    EXPECT_EQ(0.2f, water->GetWaveHeight());
    EXPECT_EQ(0.8f, water->GetMaterial()->GetFloat("_WaveHeight"));
    EXPECT_NEAR(ByHand(5, 5, true, now, 0.8f), water->DrawnKernel(now).tw_WaveHeight({5, 5}, 1.0f),
                1e-4f);
    water->RefreshMaterial();
    EXPECT_EQ(0.2f, water->GetMaterial()->GetFloat("_WaveHeight"));
    EXPECT_NEAR(water->GetDisplacedPoint({5, 0, 5}, true).y,
                water->DrawnKernel(now).tw_WaveHeight({5, 5}, 1.0f), 1e-6f);
}

TEST_F(WaterSurfaceTest, CalmWaterIsFlatAndBadHeightsAreRefused) {
    water->SetWaveHeight(0.0f);
    for (bool ripple : {false, true}) {
        EXPECT_EQ(0.0f, water->GetDisplacedPoint({7, 0, -3}, ripple).y);
        EXPECT_EQ(Vector3::Up(), water->GetNormal({7, 0, -3}, ripple));
    }
    // Both are refused and the height stays at the 0 set above, instead of becoming negative or
    // infinite.
    water->SetWaveHeight(-1.0f);
    water->SetWaveHeight(INFINITY);
    EXPECT_EQ(0.0f, water->GetWaveHeight());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "WaterSurface 'Ocean': a wave height of -1 is not possible"));
}

}  // namespace
}  // namespace tw::testing
