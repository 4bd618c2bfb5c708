#pragma once
// Resource paths of the game's pictures: a sprite path is a folder here followed by the picture
// name of a table row.
#include <array>
#include <string>

struct SpritesCatalog {
  // By a target's danger level (0 neutral, 1 friendship, 2 enmity).
  inline static const std::array<std::string, 3> statusIcons{"other/status-neutral", "other/status-friendship",
                                                             "other/status-enmity"};

  struct Folders {
    inline static const std::string chars = "characters/";
    inline static const std::string loc = "location/";
    inline static const std::string equip = "Equipment/";
    inline static const std::string builds = "buildings/";
    inline static const std::string targets = "targets/";
  };
};
