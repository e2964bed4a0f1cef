/*
 * Checks the flat disc of rings that the sea is drawn on: how the ring radii are spaced, and that
 * the indices and reach are right at each quality level.
 */
#include "engine/render/OceanGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

TEST(OceanGridTest, RingsGrowFromTheFirstSpacingToTheRadius) {
    std::vector<float> r = OceanGrid::RingRadii(80, 0.3f, 4000.0f);
    // 80 rings and the centre point make 81 radii.
    ASSERT_EQ(81u, r.size());
    EXPECT_EQ(0.0f, r[0]);
    EXPECT_NEAR(0.3f, r[1], 1e-4f);
    EXPECT_EQ(4000.0f, r[80]);
    // Gaps must not shrink on the way out, apart from a rounding allowance of 0.0001; even spacing
    // would be 50 and not start at 0.3.
    for (size_t j = 2; j < r.size(); ++j)
        EXPECT_GT(r[j] - r[j - 1], r[j - 1] - r[j - 2] - 1e-4f);
}

TEST(OceanGridTest, EveryQualityCoversTheDiscWithWholeTriangles) {
    for (int q = 0; q <= 2; ++q) {
        OceanGrid g = OceanGrid::ForQuality(q, 4000.0f);
        EXPECT_EQ(0u, g.indices.size() % 3);
        float far = 0.0f;
        for (const Vector2& o : g.offsets)
            far = std::fmax(far, o.Magnitude());
        EXPECT_NEAR(4000.0f, far, 1.0f);
        for (uint32_t i : g.indices)
            ASSERT_LT(i, g.offsets.size());
    }
    EXPECT_LT(OceanGrid::ForQuality(0, 100.0f).offsets.size(),
              OceanGrid::ForQuality(2, 100.0f).offsets.size());
    // Out of range quality levels take the nearest one.
    EXPECT_EQ(OceanGrid::ForQuality(2, 50.0f).offsets.size(),
              OceanGrid::ForQuality(9, 50.0f).offsets.size());
}

}  // namespace
}  // namespace tw
