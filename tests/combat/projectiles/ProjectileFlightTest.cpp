// The shot's flight: an unscaled fixed step per frame, its lifetime, a zero direction, and its
// end when the projectile goes some other way.
#include <gtest/gtest.h>

#include "combat/projectiles/ProjectileFlight.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"

namespace {

class Shooter : public engine::Behaviour {};

struct Flight {
  engine::Engine e;
  Shooter* shooter = e.CreateObject("Shooter")->AddComponent<Shooter>();
  engine::GameObject* shot = e.CreateObject("Shot");
  engine::RoutineId id;
  explicit Flight(glm::vec3 direction) { id = shooter->StartRoutine(ProjectileFlight::Fly(shot, direction)); }
};

// 1.5 a frame whatever the frame time: the same way after the same frames at 60 and 20 Hz.
TEST(ProjectileFlight, StepsOneAndAHalfAFrameAtAnyFrameRate) {
  for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
    SCOPED_TRACE(dt);
    Flight f({0, 0, 2});
    for (int i = 1; i <= 10; ++i) {
      f.e.Tick(dt);
      EXPECT_NEAR(f.shot->transform().position().z, 1.5f * i, 1e-4f);
    }
    EXPECT_EQ(f.shot->transform().position().x, 0.0f);
  }
}

// Gone after 3 s of flight; the routine ends with it.
TEST(ProjectileFlight, TheProjectileGoesAfterThreeSeconds) {
  Flight f({1, 0, 0});
  engine::Handle<engine::GameObject> shot(f.shot);
  f.e.Tick(0.1f);
  for (int i = 0; i < 29; ++i) f.e.Tick(0.1f);
  EXPECT_TRUE(shot);  // 2.9 s flown
  f.e.Tick(0.1f);
  f.e.Tick(0.1f);
  EXPECT_FALSE(shot);
  f.e.Tick(0.1f);
  EXPECT_FALSE(f.shooter->IsRoutineRunning(f.id));
}

// A zero or non-finite direction moves nothing; the lifetime still ends the projectile.
TEST(ProjectileFlight, ANullDirectionMovesNothing) {
  for (glm::vec3 d : {glm::vec3(0), glm::vec3(NAN, 0, 0), glm::vec3(INFINITY, 1, 0)}) {
    Flight f(d);
    engine::Handle<engine::GameObject> shot(f.shot);
    for (int i = 0; i < 20; ++i) f.e.Tick(0.1f);
    EXPECT_EQ(f.shot->transform().position(), glm::vec3(0));
    for (int i = 0; i < 15; ++i) f.e.Tick(0.1f);
    EXPECT_FALSE(shot);
  }
}

// Destroyed by its hit (or anybody): the flight ends in that frame's routines.
TEST(ProjectileFlight, EndsWhenTheProjectileIsDestroyedElsewhere) {
  Flight f({0, 0, 1});
  f.e.Tick(0.1f);
  f.e.Tick(0.1f);
  EXPECT_TRUE(f.shooter->IsRoutineRunning(f.id));
  f.e.Destroy(f.shot);
  f.e.Tick(0.1f);
  EXPECT_FALSE(f.shooter->IsRoutineRunning(f.id));
}

}  // namespace
