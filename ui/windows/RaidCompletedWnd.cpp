#include "ui/windows/RaidCompletedWnd.hpp"

void RaidCompletedWnd::Open(const HeroEvent& props) {
  kills = props.killedEnemies;
  hp = props.wastedHP;
  seconds = props.raidTime;
  xp = props.exp;
  money = props.money;
  Window::Open();
}
