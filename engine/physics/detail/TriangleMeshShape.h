#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace tw::detail {

// Bullet's tree over a triangle mesh and the arrays it points into.
struct TriangleMeshShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace tw::detail
