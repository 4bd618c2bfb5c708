#pragma once
// The record of the survivor's body, kept as JSON in the progress variable
// "player_corpse_position": its position and the items it holds with their count texts.
#include <optional>
#include <string>
#include <vector>

struct PlayerCorpse {
  std::vector<float> pos{0.0f, 0.0f, 0.0f};
  std::vector<int> lootDropItems;
  std::vector<std::string> lootDropItemsCount;

  // {"pos": [x, y, z], "lootDropItems": [...], "lootDropItemsCount": [...]}
  std::string ToJson() const;
  // None for a text that is not such a record (missing keys, wrong types, a position that is
  // not three numbers, or item and count lists of different lengths); `error` says why.
  static std::optional<PlayerCorpse> FromJson(const std::string& text, std::string* error = nullptr);
};
