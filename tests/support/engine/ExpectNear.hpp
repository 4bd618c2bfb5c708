#pragma once
// Component-wise closeness of two vectors, for the engine tests.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace engine::test {

inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::test
