#pragma once
// The survivor's fighting stats from one calculation. Windows show the integer parts of attack,
// speed x 10, shoot and health.
struct statsData {
  float attack = 0;
  float speed = 0;  // the level table holds ten times this
  float shoot = 0;
  float health = 0;  // its integer part is the maximum health
  int food = 0;      // the level's maximum food; items and bonuses leave it
};
