#pragma once
// The raid results window, made by the popup queue under "GUI Layer" from the template
// "RaidWindow/RaidCompletedWnd" at every RaidEnded. So far it keeps the raid's figures and runs
// the window base's opening; its stars, count-ups, crediting and closing come with the game's
// windows, and until then it stays open (its backdrop catches no touches).
#include "foundation/events/HeroEvent.hpp"
#include "ui/windows/Window.hpp"

class RaidCompletedWnd : public Window {
 public:
  float digitsTimeUpdate = 1.5f;  // seconds of the count-up
  int starsNum = 0;
  int kills = 0;
  int hp = 0;       // health lost
  int seconds = 0;  // raid time
  int xp = 0;
  int money = 0;

  // Keeps the raid's figures, then opens (Window::Open).
  void Open(const HeroEvent& props);
};
