/*
 * Checks that MegaObject looks for the animator again after finding none, and stops returning one
 * that has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "foundation/base/MegaObject.hpp"

namespace {

TEST(MegaObjectTest, CachesTheAnimatorAndLooksAgainOnceItIsGone) {
  engine::Engine e;
  engine::GameObject* go = e.CreateObject("Icon");
  auto* mega = go->AddComponent<MegaObject>();
  EXPECT_EQ(mega->animator(), nullptr);
  auto* first = go->AddComponent<engine::Animator>();
  EXPECT_EQ(mega->animator(), first);
  e.DestroyImmediate(go);
  engine::GameObject* other = e.CreateObject("Other");
  auto* again = other->AddComponent<MegaObject>();
  auto* second = other->AddComponent<engine::Animator>();
  EXPECT_EQ(again->animator(), second);
  // No tick follows the Destroy, so the lookup must refuse the animator before another frame has
  // run.
  e.Destroy(second);
  EXPECT_EQ(again->animator(), nullptr);  // a destroyed animator is not handed out
}

}  // namespace
