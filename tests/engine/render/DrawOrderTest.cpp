/*
 * Sorts small lists of draw keys with DrawsBefore and compares the resulting order of names.
 * Opaque items come first, grouped by program, material and mesh to save state changes;
 * translucent ones follow from far to near, because blending depends on what is already drawn
 * behind them.
 */
#include "engine/render/detail/DrawOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

struct Named {
    const char* name;
    detail::DrawOrderKey key;
};

struct OrderCase {
    const char* name;
    std::vector<Named> given;
    std::vector<std::string> drawn;
};

class DrawOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrderTest, OpaqueFirstThenTranslucentFromBackToFront) {
    std::vector<Named> list = GetParam().given;
    // std::sort needs a consistent ordering, and a plain comparison with a NaN distance would not
    // give one, hence the case that treats it as nearest. Equal keys would come out in no fixed
    // order, so the keys within a case differ. In the opaque case "c" has distance 0 and still
    // follows "a2", as its material is 2 against 1.
    std::sort(list.begin(), list.end(),
              [](const Named& a, const Named& b) { return detail::DrawsBefore(a.key, b.key); });
    std::vector<std::string> names;
    for (const Named& n : list)
        names.emplace_back(n.name);
    EXPECT_EQ(names, GetParam().drawn);
}

// Keys: transparent, squared distance, program, material, mesh.
INSTANTIATE_TEST_SUITE_P(
    Keys, DrawOrderTest,
    ::testing::Values(
        OrderCase{"TranslucentAfterEveryOpaque",
                  {{"ghost", {true, 1.0f, 0, 1, 1}}, {"deck", {false, 50.0f, 9, 9, 9}}},
                  {"deck", "ghost"}},
        // The state-change order (material 1 before 2) would draw the near one first.
        OrderCase{"TranslucentFarthestFirstWhateverTheirMaterial",
                  {{"near", {true, 4.0f, 1, 1, 1}},
                   {"far", {true, 25.0f, 1, 2, 1}},
                   {"middle", {true, 9.0f, 1, 3, 1}}},
                  {"far", "middle", "near"}},
        OrderCase{"OpaqueByProgramMaterialMeshNotDistance",
                  {{"b", {false, 1.0f, 2, 1, 1}},
                   {"a2", {false, 9.0f, 1, 1, 2}},
                   {"a1", {false, 4.0f, 1, 1, 1}},
                   {"c", {false, 0.0f, 1, 2, 0}}},
                  {"a1", "a2", "c", "b"}},
        OrderCase{"NotANumberCountsAsNearest",
                  {{"broken", {true, std::nanf(""), 1, 1, 1}}, {"far", {true, 16.0f, 1, 2, 1}}},
                  {"far", "broken"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::testing
