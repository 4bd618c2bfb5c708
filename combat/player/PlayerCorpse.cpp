/*
 * Turns the body's record into JSON text and back. The reader tests each value's type before
 * converting it, and the first failed test ends the read with its message.
 */
#include "combat/player/PlayerCorpse.hpp"

#include <nlohmann/json.hpp>

std::string PlayerCorpse::ToJson() const {
  nlohmann::json j;
  // Written at its own length: a pos without exactly three entries will not read back.
  j["pos"] = pos;
  j["lootDropItems"] = lootDropItems;
  j["lootDropItemsCount"] = lootDropItemsCount;
  return j.dump();
}

std::optional<PlayerCorpse> PlayerCorpse::FromJson(const std::string& text, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<PlayerCorpse> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The false turns parse exceptions off; malformed text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  PlayerCorpse corpse;
  const auto pos = j.find("pos");
  if (pos == j.end() || !pos->is_array() || pos->size() != 3) return fail("\"pos\" is not three numbers");
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(*pos)[i].is_number()) return fail("\"pos\" is not three numbers");
    corpse.pos[i] = (*pos)[i].get<float>();
  }
  // A missing list reads as empty, so a record with only pos is accepted.
  if (const auto items = j.find("lootDropItems"); items != j.end()) {
    if (!items->is_array()) return fail("\"lootDropItems\" is not a list");
    for (const auto& id : *items) {
      if (!id.is_number_integer()) return fail("\"lootDropItems\" holds a value that is not an item id");
      corpse.lootDropItems.push_back(id.get<int>());
    }
  }
  if (const auto counts = j.find("lootDropItemsCount"); counts != j.end()) {
    if (!counts->is_array()) return fail("\"lootDropItemsCount\" is not a list");
    for (const auto& c : *counts) {
      // Counts are texts: "3" passes, a bare 3 fails.
      if (!c.is_string()) return fail("\"lootDropItemsCount\" holds a value that is not a count text");
      corpse.lootDropItemsCount.push_back(c.get<std::string>());
    }
  }
  // The lists pair by index: ids [4, 7] with counts ["1"] are 2 against 1 and fail.
  if (corpse.lootDropItems.size() != corpse.lootDropItemsCount.size())
    return fail("item and count lists differ in length");
  return corpse;
}
