// Which items a death takes, and which scene a restart loads.
#include <gtest/gtest.h>

#include "combat/player/DeathRules.hpp"

namespace {

// Strength 5 alone marks an item as permanent; 4 and 6 stand beside it so that a comparison by "at
// least" or "at most" would fail here.
TEST(DeathRules, TakesTheBackpackKindsUnlessPermanent) {
  for (int placeType = -1; placeType <= 13; ++placeType)
    for (int strength : {0, 1, 4, 5, 6}) {
      const bool backpackKind = placeType == 0 || placeType == 7;
      EXPECT_EQ(DeathRules::TakenAtDeath(placeType, strength), backpackKind && strength != 5) << placeType << " " << strength;
    }
}

// Takes an optional scene because a row may hold no scene at all, which differs from an empty one.
std::shared_ptr<DictTypes::StartZones> Zone(int base, std::optional<std::string> scene) {
  auto z = std::make_shared<DictTypes::StartZones>();
  z->BaseId = base;
  z->Scene_name = std::move(scene);
  return z;
}

TEST(DeathRules, TheSceneOfTheBaseOrOfBaseOne) {
  // Order matters: base 2's first two rows name no scene and are passed over, then "Base2" wins
  // over "Later". The null entry must be tolerated too.
  const std::vector<std::shared_ptr<DictTypes::StartZones>> zones = {
      Zone(2, std::nullopt), Zone(2, ""), Zone(1, "Base"), Zone(2, "Base2"), Zone(2, "Later"), nullptr};
  struct Case {
    int base;
    const char* scene;
    bool fellBack;
  } cases[] = {{1, "Base", false}, {2, "Base2", false}, {3, "Base", true}, {0, "Base", true}, {-4, "Base", true}};
  for (const Case& c : cases) {
    const DeathRules::RestartScene r = DeathRules::SceneFor(zones, c.base);
    EXPECT_EQ(r.scene, c.scene) << c.base;
    EXPECT_EQ(r.fellBack, c.fellBack) << c.base;
  }
  // Nothing for base 1 either.
  const std::vector<std::shared_ptr<DictTypes::StartZones>> only2 = {Zone(2, "Base2")};
  EXPECT_EQ(DeathRules::SceneFor(only2, 3).scene, "");
  // The flag is set only when base 1's scene really stood in for another, so finding nothing
  // leaves it false, as does asking for base 1 itself.
  EXPECT_FALSE(DeathRules::SceneFor(only2, 3).fellBack);
  EXPECT_EQ(DeathRules::SceneFor(only2, 1).scene, "");
  EXPECT_FALSE(DeathRules::SceneFor(only2, 1).fellBack);
  EXPECT_EQ(DeathRules::SceneFor({}, 1).scene, "");
}

}  // namespace
