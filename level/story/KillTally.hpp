#pragma once
// The kills counted for one kill target: the enemy types in the order of their first kill and a
// count for each, kept as two JSON arrays in the progress row's text columns.
//
// Lists that do not parse read as empty; when the two differ in length the shorter is padded
// with 0, so no count already made is lost.
#include <optional>
#include <string>

#include <vector>

class KillTally {
 public:
  KillTally(const std::optional<std::string>& enemiesId, const std::optional<std::string>& enemiesNumber);

  // One more death of `enemyType`: its count goes up, or it is appended with a count of 1.
  void Count(int enemyType);
  // The sum of the counts.
  int Total() const;

  std::string IdsJSON() const;
  std::string NumbersJSON() const;

 private:
  std::vector<int> ids_;
  std::vector<int> numbers_;
};
