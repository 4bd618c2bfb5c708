#pragma once
// The raid results window's arithmetic, apart from the engine so tests drive it directly:
// the stars a raid earns for its experience and money per second, the mm:ss text of its
// time, and the doubled amounts it credits. Every product is taken in 64 bits and saturated
// back to int, so no figure overflows.
#include <string>

class RaidScore {
 public:
  // 0 to 5: five when (xp + money) >= seconds, four when 2 x that >= seconds, ... one when
  // 5 x that >= seconds, else none. A raid of 0 s or less earns none.
  static int Stars(int xp, int money, int seconds);
  // "mm:ss": minutes = seconds / 60 with a leading "0" below 600 s, seconds with a leading
  // "0" below 10 ("03:07", "12:45", "120:00"). Below 0 reads as 0 ("00:00").
  static std::string TimeText(int seconds);
  // 2 x amount, saturated to the int range.
  static int Doubled(int amount);
};
