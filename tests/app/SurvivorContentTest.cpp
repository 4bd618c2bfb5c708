// The survivor's template in the bundled level scenes and the sample character animator: the
// names the characters' code plays and sets exist, and a copy of the template starts and
// raises the game-started signal a second later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

std::shared_ptr<const engine::AnimatorController> ReadController(engine::Engine& e, const std::string& name) {
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return engine::AnimatorController::Read(nlohmann::json::parse(text.str()), name + ".json", e.types());
}

bool HasState(const engine::AnimatorController& c, const std::string& state) {
  for (const auto& layer : c.layers)
    if (layer.FindState(state) >= 0) return true;
  return false;
}

std::vector<std::string> EventsOfState(const engine::AnimatorController& c, const std::string& state) {
  for (const auto& layer : c.layers) {
    int i = layer.FindState(state);
    if (i < 0) continue;
    const int clip = layer.states[static_cast<std::size_t>(i)].clip;
    if (clip < 0) return {};
    std::vector<std::string> out;
    for (const auto& ev : c.clips[static_cast<std::size_t>(clip)].events) out.push_back(ev.function);
    return out;
  }
  return {};
}

class SurvivorContent : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  void SetUp() override { setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1); }
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }
};

TEST_F(SurvivorContent, TheCharacterAnimatorHasWhatTheCharactersPlayAndSet) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  auto c = ReadController(e, "Character");
  for (const char* p : {"isAttacking", "isDead", "KnifeWeaponEquipped", "BluntWeaponEquipped", "StandingUp", "Speed"})
    EXPECT_GE(c->FindParameter(p), 0) << p;
  for (const char* s : {"Idle", "Sad Idle", "Die", "Die2", "Rifle Die", "Rifle Die2", "Lying1", "Lying2", "Lying3", "Lying4"})
    EXPECT_TRUE(HasState(*c, s)) << s;
  // A dead hostile with loot becomes lootable when its death clip ends.
  for (const char* s : {"Die", "Die2", "Rifle Die", "Rifle Die2"}) {
    std::vector<std::string> events = EventsOfState(*c, s);
    EXPECT_NE(std::find(events.begin(), events.end(), "Died"), events.end()) << s;
    EXPECT_NE(std::find(events.begin(), events.end(), "HighlightBody"), events.end()) << s;
  }
  auto p = ReadController(e, "Player");
  for (const char* s : {"Sit Before Inspect", "Up After Inspect", "Free Movement Melee", "Die", "Level Up"})
    EXPECT_TRUE(HasState(*p, s)) << s;
}

TEST_F(SurvivorContent, EachLevelSceneHoldsTheSurvivorsTemplateAndACopyStarts) {
  engine::LogCapture log;
  engine::Engine e;
  RegisterGameTypes(e.types());
  e.scenes().LoadScene("Globals");
  ASSERT_NE(G::O, nullptr);
  for (int frames = 0; frames < 600 && !(e.scenes().activeScene() && e.scenes().activeScene()->name() == "Base"); ++frames)
    e.Tick(1.0f / 60.0f);
  ASSERT_EQ(e.scenes().activeScene()->name(), "Base");

  engine::GameObject* templ = nullptr;
  for (engine::GameObject* root : e.scenes().activeScene()->GetRootGameObjects())
    if (root->name() == "Player" && !root->activeSelf()) templ = root;
  ASSERT_NE(templ, nullptr) << "an inactive root \"Player\"";
  engine::GameObject* main = templ->Find("PlayerMain");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->tag(), "Player");
  EXPECT_EQ(main->layer(), engine::LayerMask::NameToLayer("Player"));
  for (const char* tag : {"Hat", "Armor", "Mask", "Backpack", "Boots", "RightHand", "PlayerPunchCollider"}) {
    bool found = false;
    std::vector<engine::GameObject*> stack{main};
    while (!stack.empty() && !found) {
      engine::GameObject* go = stack.back();
      stack.pop_back();
      found = go->CompareTag(tag);
      for (std::size_t i = 0; i < go->childCount(); ++i) stack.push_back(go->GetChild(i));
    }
    EXPECT_TRUE(found) << tag;
  }

  int ready = 0;
  G::O->EventsServer->AddListener<HeroEvent>(engine::Handle<engine::Object>(G::O), &ready, [&](const auto& ev) {
    if (ev->status == HeroEvent::Status::Ready) ++ready;
  });
  engine::GameObject* copy = e.Instantiate(*templ);
  copy->SetActive(true);
  engine::GameObject* body = copy->Find("PlayerMain");
  auto* survivor = body->GetComponent<PlayerManager>();
  ASSERT_NE(survivor, nullptr);
  ASSERT_NE(body->GetComponent<engine::Rigidbody>(), nullptr);
  ASSERT_NE(body->GetComponent<engine::Outline>(), nullptr);
  engine::GameObject* camera = copy->Find("PlayerCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(camera->GetComponent<engine::AudioListener>(), nullptr);
  ASSERT_NE(camera->GetComponent<engine::FollowCamera>(), nullptr);
  EXPECT_EQ(camera->GetComponent<engine::FollowCamera>()->target.Get(), body);  // the copy's own body
  for (int i = 0; i < 66; ++i) e.Tick(1.0f / 60.0f);
  EXPECT_GE(ready, 1);
  EXPECT_TRUE(survivor->player);
  EXPECT_EQ(survivor->currentWeapon, "hands");
  body->GetComponent<engine::Animator>()->CrossFade("Sit Before Inspect", 0.0f);
  e.Tick(1.0f / 60.0f);
  EXPECT_EQ(body->GetComponent<engine::Animator>()->currentStateName(0), "Sit Before Inspect");

  // Location1 holds the same template.
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/Location1.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  bool inLocation1 = false;
  for (const auto& o : scene["objects"])
    inLocation1 |= o.value("name", "") == "Player" && o.value("active", true) == false;
  EXPECT_TRUE(inLocation1);
}

}  // namespace
