/*
 * Checks that a close button deactivates the window assigned to it, and that pressing it before a
 * window is assigned does not throw.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "ui/windows/CloseWindowButton.hpp"

namespace {

TEST(CloseWindowButton, HidesItsWindowAndToleratesNone) {
  engine::Engine e;
  auto* window = e.CreateObject("ShopWindow");
  auto* button = e.CreateObject("Close", window)->AddComponent<CloseWindowButton>();
  EXPECT_NO_THROW(button->Close());  // no window set yet
  button->window = window;
  button->Close();
  EXPECT_FALSE(window->activeSelf());
}

}  // namespace
