// The floating damage number: the label ShowDamage writes, its rise, fade (in the label's 8-bit
// steps), turn to the camera and end, the experience form, and the camera of a started game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "combat/effects/DamageIndicatorPositionUpdate.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/view/Camera.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

class DamageNumber : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  CharacterManager* bandit = nullptr;
  engine::GameObject* camera = nullptr;

  void SetUp() override {
    w.Boot();
    w.AddDirector();
    const std::filesystem::path fx = w.pw.world.dir.path() / "content/resources/FX";
    std::filesystem::create_directories(fx);
    std::ofstream(fx / "Number.json") << R"({"parameters": [{"name": "SpeedMultiplier", "type": "float", "default": 1}],
      "clips": [{"name": "Pop", "length": 1}],
      "layers": [{"name": "Base Layer", "defaultState": "Pop", "states": [{"name": "Pop", "clip": "Pop"}]}]})";
    std::ofstream(fx / "Damage.json") << R"({"name": "Damage", "scale": [2, 2, 2],
      "components": [{"type": "DamageIndicatorPositionUpdate", "damage": {"ref": "Damage/Label", "component": "TextMesh"}}],
      "children": [{"name": "Label", "components": [{"type": "TextMesh", "color": [1, 0.5, 0.25, 1]},
                                                     {"type": "Animator", "controller": "FX/Number"}]}]})";
    camera = w.engine().CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.5f, 10});
    camera->AddComponent<engine::Camera>();
    bandit = w.AddCharacter("Bandit", "Enemy", {0, 0, 0});
    bandit->damagePrefab = "FX/Damage";
  }
  // The number the last ShowDamage made.
  DamageIndicatorPositionUpdate* Last() {
    engine::GameObject& go = bandit->gameObject();
    for (std::size_t i = go.childCount(); i-- > 0;)
      if (auto* n = go.GetChild(i)->GetComponent<DamageIndicatorPositionUpdate>()) return n;
    return nullptr;
  }
  // How far the number's forward is from pointing at the camera, in degrees.
  float OffCamera(DamageIndicatorPositionUpdate* n) {
    engine::Transform& t = n->gameObject().transform();
    const glm::vec3 forward = t.rotation() * engine::kForward;
    const glm::vec3 to = glm::normalize(camera->transform().position() - t.position());
    return glm::degrees(std::acos(std::clamp(glm::dot(forward, to), -1.0f, 1.0f)));
  }
};

// The label: rounded up, digits only, saturated; a kill's number followed by "XP".
TEST_F(DamageNumber, TheLabelShowsTheDamageRoundedUp) {
  struct Case {
    float damage;
    bool exp;
    const char* text;
  } cases[] = {
      {12, false, "12"},
      {12.01f, false, "13"},
      {0, false, "0"},
      {-2.5f, false, "-2"},
      {1e12f, false, "2147483647"},
      {std::numeric_limits<float>::quiet_NaN(), false, "0"},
      {25, true, "25XP"},
      {7.5f, true, "8XP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bandit->ShowDamage(c.damage, c.exp);
    DamageIndicatorPositionUpdate* n = Last();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->damage->text, c.text);
    EXPECT_FLOAT_EQ(n->duration, c.exp ? 4.5f : 1.5f);
    // ShowDamage's scale (0.7 of the template's 2), or the experience number's own half.
    EXPECT_FLOAT_EQ(n->gameObject().transform().localScale().x, c.exp ? 0.5f : 1.4f);
  }
}

// A new number is opaque and knows the main camera; each frame it rises by scroll times the
// frame time, fades by frame time over duration, keeps its colour with the opacity in 1/255
// steps, and turns to the camera, also after the camera moved.
TEST_F(DamageNumber, ItRisesFadesAndFacesTheCamera) {
  bandit->ShowDamage(10, false);
  DamageIndicatorPositionUpdate* n = Last();
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->alpha, 1.0f);
  EXPECT_EQ(n->gameCamera.Get(), camera->GetComponent<engine::Camera>());
  const float y0 = n->gameObject().transform().position().y;
  camera->transform().SetPosition({10, 1.5f, 0});
  struct Step {
    float dt;
    float alpha;
    float colourAlpha;  // a whole number of 255ths
  } steps[] = {{0.1f, 1 - 0.1f / 1.5f, 238 / 255.0f}, {0.2f, 1 - 0.3f / 1.5f, 204 / 255.0f},
               {0.06f, 1 - 0.36f / 1.5f, 194 / 255.0f}};
  float elapsed = 0;
  for (const Step& s : steps) {
    w.Frames(1, s.dt);
    elapsed += s.dt;
    SCOPED_TRACE(elapsed);
    EXPECT_NEAR(n->alpha, s.alpha, 1e-5f);
    EXPECT_FLOAT_EQ(n->damage->color.a, s.colourAlpha);
    EXPECT_FLOAT_EQ(n->damage->color.r, 1.0f);
    EXPECT_FLOAT_EQ(n->damage->color.g, 0.5f);
    EXPECT_FLOAT_EQ(n->damage->color.b, 0.25f);
    EXPECT_NEAR(n->gameObject().transform().position().y - y0, 0.05f * elapsed, 1e-5f);
    EXPECT_LT(OffCamera(n), 0.01f);
  }
}

// A number lasts its duration and goes in the first frame after it; an experience number
// lasts three times as long, green, with its animation slowed.
TEST_F(DamageNumber, ItGoesInTheFirstFrameAfterItsDuration) {
  struct Case {
    bool exp;
    float dt;
    int lastFrame;  // the frame in which its time is up: it still stands after it
  } cases[] = {{false, 0.1f, 15}, {false, 0.25f, 6}, {true, 0.1f, 45}, {true, 0.25f, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.exp ? "experience" : "damage") << " at " << c.dt);
    bandit->ShowDamage(25, c.exp);
    engine::Handle<DamageIndicatorPositionUpdate> n(Last());
    if (c.exp) {
      EXPECT_EQ(n->damage->color, (engine::Color{0, 1, 0, 1}));
      EXPECT_FLOAT_EQ(n->damage->gameObject().GetComponent<engine::Animator>()->GetFloat("SpeedMultiplier"), 0.2f);
    }
    w.Frames(c.lastFrame, c.dt);
    ASSERT_TRUE(n);
    EXPECT_LE(n->alpha, 1e-5f) << std::hexfloat << n->alpha;
    w.Frames(1, c.dt);
    EXPECT_FALSE(n);
  }
}

// An opacity or a duration changed from outside: the fade goes on from there at the new pace.
TEST_F(DamageNumber, ItFadesOnFromAnOpacityOrDurationSetFromOutside) {
  bandit->ShowDamage(10, false);
  DamageIndicatorPositionUpdate* n = Last();
  w.Frames(1, 0.1f);
  n->alpha = 0.5f;
  w.Frames(1, 0.15f);
  EXPECT_NEAR(n->alpha, 0.4f, 1e-6f);
  n->duration = 3.0f;
  w.Frames(1, 0.3f);
  EXPECT_NEAR(n->alpha, 0.3f, 1e-6f);
}

// The game start points numbers at the main camera of that moment; other hero events do not.
TEST_F(DamageNumber, ItTakesTheCameraOfAStartedGame) {
  bandit->ShowDamage(10, false);
  DamageIndicatorPositionUpdate* n = Last();
  engine::GameObject* other = w.engine().CreateObject("Other camera");
  other->transform().SetPosition({-10, 0, 0});
  other->AddComponent<engine::Camera>();
  camera->SetTag("Untagged");
  other->SetTag("MainCamera");
  struct Case {
    HeroEvent::Status status;
    engine::GameObject* camera;
  } cases[] = {{HeroEvent::Status::Killer, camera}, {HeroEvent::Status::Ready, other}};
  for (const Case& c : cases) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = c.status;
    w.Bus().Invoke(ev);
    EXPECT_EQ(n->gameCamera.Get(), c.camera->GetComponent<engine::Camera>());
  }
  w.Frames(1, 0.1f);
  camera = other;
  EXPECT_LT(OffCamera(n), 0.01f);
  // Gone, it hears no more.
  engine::Handle<DamageIndicatorPositionUpdate> gone(n);
  w.engine().Destroy(&n->gameObject());
  w.Frames(1, 0.1f);
  ASSERT_FALSE(gone);
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  EXPECT_NO_THROW(w.Bus().Invoke(ready));
}

// Content with a duration of 0 or less: logged, and the number goes at the next frame.
TEST_F(DamageNumber, ANumberWithoutDurationGoesAtOnce) {
  std::ofstream(w.pw.world.dir.path() / "content/resources/FX/Flat.json")
      << R"({"name": "Flat", "components": [{"type": "DamageIndicatorPositionUpdate", "duration": 0}]})";
  bandit->damagePrefab = "FX/Flat";
  bandit->ShowDamage(3, false);
  engine::Handle<DamageIndicatorPositionUpdate> n(Last());
  ASSERT_TRUE(n);
  EXPECT_TRUE(log.Contains("not above 0"));
  w.Frames(2, 0.1f);
  EXPECT_FALSE(n);
}

}  // namespace
