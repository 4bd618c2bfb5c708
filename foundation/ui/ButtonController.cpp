/*
 * Filters animation events by name and answers the matching one with the sound, then OnTap.
 */
#include "foundation/ui/ButtonController.hpp"

#include "foundation/ui/ButtonClickSound.hpp"

void ButtonController::OnButtonAnimation(const std::string& animName) {
  if (animName != "tap") return;
  ButtonClickSound::PlayPress();
  OnTap.Invoke();
}
