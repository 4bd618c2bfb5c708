#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace engine::test {

// A world that noted Transform::Now() sees a move of the object, of an ancestor, or a new
// parent, and nothing when a write leaves the value as it was.
TEST(TransformChange, WorldStampSeesEveryMoveUpTheChain) {
  Engine e(Engine::Bare{});
  GameObject* root = e.CreateObject("Root");
  GameObject* child = e.CreateObject("Child", root);
  GameObject* other = e.CreateObject("Other");
  Transform& t = child->transform();

  std::uint64_t seen = Transform::Now();
  EXPECT_FALSE(t.worldChangeStamp() > seen);
  t.SetLocalPosition(t.localPosition());  // same value: no change
  EXPECT_FALSE(t.worldChangeStamp() > seen);
  EXPECT_EQ(t.changeCount(), 0u);

  root->transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(t.worldChangeStamp() > seen);
  EXPECT_EQ(t.changeCount(), 0u);  // its own placement stood

  seen = Transform::Now();
  t.SetPosition({1, 2, 3});
  EXPECT_TRUE(t.worldChangeStamp() > seen);

  seen = Transform::Now();
  child->SetParent(other, false);
  EXPECT_TRUE(t.worldChangeStamp() > seen);
}

}  // namespace engine::test
