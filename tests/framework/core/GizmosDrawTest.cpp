/*
 * Checks the gizmo settings object and the project path roots. A GizmosDraw uses its own size and
 * radius until a living value source is assigned; the source then supplies both and the matching
 * edit fields are hidden. The path test feeds in data folders and reads back the roots derived
 * from them.
 */
#include "framework/core/GizmosDraw.h"

#include <gtest/gtest.h>

#include "framework/core/PathRoot.h"

namespace Skerrow {
namespace {

// Supplies values that differ from the ones the test sets on the gizmo, so each check shows which
// side answered. Kill exposes the destroyed mark to the test.
struct ValueSource : tw::Object, IGizmosValue {
    float GetFValue() const override { return 2.5f; }
    tw::Vector3 GetVecValue() const override { return {3, 4, 5}; }
    void Kill() { MarkDestroyed(); }
};

TEST(GizmosDrawTest, Defaults) {
    GizmosDraw g;
    EXPECT_EQ(EGizmosWireMode::None, g.WireMode);
    EXPECT_EQ(tw::Color::White(), g.Color);
    EXPECT_EQ(tw::Vector3::Zero(), g.Offset);
    EXPECT_EQ(EGizmosType::Cube, g.Type);
    EXPECT_EQ(tw::Vector3::One(), g.Size);
    EXPECT_EQ(1.0f, g.Radius);
    EXPECT_FALSE(g.Value);
    // The numbers are checked as well as the names, so inserting or reordering enumerators fails
    // here.
    EXPECT_EQ(2, static_cast<int>(EGizmosWireMode::All));
    EXPECT_EQ(3, static_cast<int>(EGizmosType::Icon));
}

TEST(GizmosDrawTest, SuppliedValueWinsAndHidesTheOwnParameters) {
    GizmosDraw g;
    g.Size = {7, 7, 7};
    g.Radius = 9;
    EXPECT_EQ(tw::Vector3(7, 7, 7), g.SizeValue());
    EXPECT_EQ(9.0f, g.RediusValue());
    EXPECT_TRUE(g.IsVisibleCubeParams());

    ValueSource source;
    g.Value = tw::Ref<IGizmosValue>(&source);
    EXPECT_EQ(tw::Vector3(3, 4, 5), g.SizeValue());
    EXPECT_EQ(2.5f, g.RediusValue());
    EXPECT_FALSE(g.IsVisibleCubeParams());
    g.Type = EGizmosType::Sphere;
    EXPECT_FALSE(g.IsVisibleSphereParams());

    // A destroyed supplier counts as none.
    source.Kill();
    // The gizmo's own radius was kept while the source was in charge, so it returns unchanged.
    EXPECT_EQ(9.0f, g.RediusValue());
    EXPECT_TRUE(g.IsVisibleSphereParams());

    struct Case {
        EGizmosType type;
        bool cube, sphere, mesh, icon;
    };
    // With no source assigned, the type alone decides, and exactly one group of parameters is
    // visible for each type.
    for (const Case& c : {Case{EGizmosType::Cube, true, false, false, false},
                          Case{EGizmosType::Sphere, false, true, false, false},
                          Case{EGizmosType::Mesh, false, false, true, false},
                          Case{EGizmosType::Icon, false, false, false, true}}) {
        GizmosDraw d;
        d.Type = c.type;
        EXPECT_EQ(c.cube, d.IsVisibleCubeParams());
        EXPECT_EQ(c.sphere, d.IsVisibleSphereParams());
        EXPECT_EQ(c.mesh, d.IsVisibleMeshParams());
        EXPECT_EQ(c.icon, d.IsVisibleIconParams());
    }
}

TEST(PathRootTest, RootsFollowTheDataFolder) {
    // The folder name also occurs earlier in the path, so cutting at the first match would give a
    // wrong root. Only the last segment is removed, and the trailing slash must not count as one.
    PathRoot::SetDataPath("/home/u/Assets/game/Assets/");
    EXPECT_EQ("/home/u/Assets/game/Assets", PathRoot::DataPath());
    EXPECT_EQ("/home/u/Assets/game/", PathRoot::ProjectPathRoot());
    EXPECT_EQ("/home/u/Assets/game/Assets/", PathRoot::AssetPathRoot());

    // Backslashes become slashes, and a lower-case folder name is cut as well but keeps its case
    // in the asset root.
    PathRoot::SetDataPath("C:\\proj\\assets");
    EXPECT_EQ("C:/proj/", PathRoot::ProjectPathRoot());
    EXPECT_EQ("C:/proj/assets/", PathRoot::AssetPathRoot());
    // The path is static state, so it is cleared for the tests that follow.
    PathRoot::SetDataPath("");
}

}  // namespace
}  // namespace Skerrow
