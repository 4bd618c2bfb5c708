/*
 * Builds navigation meshes from plain vertex and index lists and checks what comes back: a mesh
 * that answers nearest-point queries, or a refusal with a message. Good geometry comes from shared
 * helpers, while bad geometry is a table run through one parameterized test that looks for a
 * fragment of the reported error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace engine::test {

TEST(NavMeshTest, BuildsGroundAroundAWallAndFindsNearestPoints) {
  Triangles t = GroundWithWall();
  std::string error;
  auto mesh = NavMesh::Build(t.vertices, t.indices, {}, &error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_GT(mesh->polygonCount(), 0);

  glm::vec3 on;
  ASSERT_TRUE(mesh->FindNearest({-5, 1, 0}, NavMesh::kDestinationHalfExtents, on));
  EXPECT_NEAR(on.x, -5, 1e-3);
  EXPECT_NEAR(on.y, 0, 0.3);
  // Inside the wall's footprint: the nearest walkable point is beside it, eroded by the radius.
  ASSERT_TRUE(mesh->FindNearest({0, 0, 0}, NavMesh::kDestinationHalfExtents, on));
  // The sum is 0.9, and the absolute value accepts a point on either side of the wall.
  EXPECT_GE(std::abs(on.x), 0.5f + 0.4f);
  // Far outside the ground: nothing in the box.
  EXPECT_FALSE(mesh->FindNearest({30, 0, 0}, NavMesh::kDestinationHalfExtents, on));
}

TEST(NavMeshTest, EitherWindingOfTheGroundIsWalkable) {
  Triangles t;
  t.Ground({-5, 0, -5}, {5, 0, 5});
  // Exchanging the last two corners of a triangle reverses its winding: corners (a, b, c) become
  // (a, c, b). Both triangles of the ground are turned, so they still agree with each other.
  std::swap(t.indices[1], t.indices[2]);
  std::swap(t.indices[4], t.indices[5]);
  EXPECT_TRUE(NavMesh::Build(t.vertices, t.indices));
}

struct BadInput {
  const char* what;
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  const char* error;
};

class NavMeshBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(NavMeshBadInputTest, RefusedWithAReason) {
  const BadInput& c = GetParam();
  std::string error;
  EXPECT_FALSE(NavMesh::Build(c.vertices, c.indices, {}, &error));
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Four corners, numbered 0 to 3, so index 4 in the table is the first one out of range.
const std::vector<glm::vec3> kQuad{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The last two cases are told apart by extent. "Only a wall" spans 5 along x, y and z but stands
// upright, so it gets as far as the walkable check; "flat across" has x = 0 at each corner and is
// refused for its missing extent.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInputTest,
    ::testing::Values(BadInput{"index past the end", kQuad, {0, 2, 4}, "out of range"},
                      BadInput{"negative index", kQuad, {0, -1, 2}, "out of range"},
                      BadInput{"count not a multiple of 3", kQuad, {0, 2, 1, 0}, "multiple of 3"},
                      BadInput{"no triangles", kQuad, {}, "no triangles"},
                      BadInput{"not finite", {{0, 0, 0}, {kNaN, 0, 0}, {10, 0, 10}}, {0, 2, 1}, "not finite"},
                      BadInput{"only a wall", {{0, 0, 0}, {0, 5, 0}, {5, 5, 5}}, {0, 1, 2}, "walkable"},
                      BadInput{"flat across", {{0, 0, 0}, {0, 5, 0}, {0, 5, 5}}, {0, 1, 2}, "no extent"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace engine::test
