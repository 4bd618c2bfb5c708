/*
 * Deactivates the wired window on a click instead of destroying it.
 */
#include "ui/windows/CloseWindowButton.hpp"

void CloseWindowButton::Close() {
  if (engine::GameObject* w = window.Get()) w->SetActive(false);
}
