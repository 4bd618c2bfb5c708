// The HUD's frame step: the map picture scrolls under the arrow, the arrow turns with the
// player, and nothing moves before the level started or while the player is gone.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.hpp"
#include "tests/support/ui/OdinMapWorld.hpp"

namespace {

using ui_test::OdinMapWorld;

// The arrow's world turn about the screen's axis, in degrees (-180, 180].
float ArrowTurn(const engine::GameObject* arrow) {
  const glm::vec3 up = arrow->transform().rotation() * engine::kUp;
  return glm::degrees(std::atan2(-up.x, up.y));
}

TEST(OdinMap, ThePictureMovesWithThePlayerFromTheReferencePoint) {
  OdinMapWorld w;
  w.Boot();
  w.PlayerAt(109.81f - 2.0f, 12.55f + 1.0f);  // 2 west and 1 north of the reference point
  w.Hero();
  w.Frame();
  EXPECT_NEAR(w.odin->playerX, 2.0f, 1e-4);
  EXPECT_NEAR(w.odin->playerY, -1.0f, 1e-4);
  const glm::vec3 at = w.map->transform().localPosition();
  EXPECT_NEAR(at.x, -176.0f - 2.0f * 35.7f, 1e-2);
  EXPECT_NEAR(at.y, -103.0f + 1.0f * 35.7f, 1e-2);
  EXPECT_EQ(at.z, 0.0f);
}

struct TurnCase {
  float heading;  // the player's, degrees about the vertical axis
  float arrow;    // the arrow's, about the screen's axis
};

class OdinArrow : public testing::TestWithParam<TurnCase> {};

// Headings past a quarter turn included: those are where Euler angles fold.
TEST_P(OdinArrow, TurnsToHalfATurnLessTheHeading) {
  OdinMapWorld w;
  w.Boot();
  w.Hero();
  w.body->transform().SetLocalEulerAngles({0.0f, GetParam().heading, 0.0f});
  w.Frame();
  EXPECT_NEAR(std::remainder(ArrowTurn(w.arrow) - GetParam().arrow, 360.0f), 0.0f, 1e-3) << GetParam().heading;
}

INSTANTIATE_TEST_SUITE_P(Map, OdinArrow,
                         testing::Values(TurnCase{0, 180}, TurnCase{90, 90}, TurnCase{135, 45}, TurnCase{-45, -135},
                                         TurnCase{180, 0}));

TEST(OdinMap, NothingMovesBeforeTheFirstHeroEvent) {
  OdinMapWorld w;
  w.Boot();
  w.PlayerAt(100, 10);
  const glm::vec3 before = w.map->transform().localPosition();
  w.Frame();
  w.Frame();
  EXPECT_FALSE(w.odin->isGameStarted);
  EXPECT_EQ(w.map->transform().localPosition(), before);
}

TEST(OdinMap, TheMapAndPinsFreezeOnceThePlayerIsGoneAndFollowAgainWithTheNext) {
  OdinMapWorld w;
  w.Boot();
  w.PlayerAt(100, 10);
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 102, 10);
  w.Hero();
  w.Frame();
  engine::GameObject* pin = OdinMapWorld::PinOf(&raider->gameObject());
  const glm::vec3 map = w.map->transform().localPosition(), pinAt = pin->transform().position();

  w.e().Destroy(w.body->parent());
  w.Frame();
  w.MoveTo(&raider->gameObject(), 104, 12);
  w.Frame();
  EXPECT_EQ(w.map->transform().localPosition(), map);
  EXPECT_EQ(pin->transform().position(), pinAt);

  // A new player body: the next HeroEvent finds it and the map follows it.
  engine::GameObject* player = w.e().CreateObject("Player");
  w.body = w.e().CreateObject("PlayerMain", player);
  w.body->AddComponent<engine::ThirdPersonController>();
  w.PlayerAt(104, 12);
  w.Hero(HeroEvent::Status::GetItem);
  w.Frame();
  EXPECT_NEAR(w.Drawn(pin).x, 0.0f, 1e-4);
  EXPECT_NEAR(w.odin->playerX, 109.81f - 104.0f, 1e-4);
}

}  // namespace
