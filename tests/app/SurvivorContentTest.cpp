// The survivor's template in the bundled level scenes and the sample character animator: the
// names the characters' code plays and sets exist, and the survivor placed in Base starts the
// game a second later.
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
#include "level/manager/GameManager.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

// Reads the controller straight from the content directory; the engine only lends its type
// registry, which the caller fills with the game's types beforehand. A missing file leaves the
// text empty, and the parse then throws, so the test fails here instead of at a later lookup.
std::shared_ptr<const engine::AnimatorController> ReadController(engine::Engine& e, const std::string& name) {
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return engine::AnimatorController::Read(nlohmann::json::parse(text.str()), name + ".json", e.types());
}

// A state may sit on any layer, so each is searched. FindState gives an index, negative when the
// layer lacks the state, so index 0 counts as found.
bool HasState(const engine::AnimatorController& c, const std::string& state) {
  for (const auto& layer : c.layers)
    if (layer.FindState(state) >= 0) return true;
  return false;
}

// Follows indices from the state to its clip and from the clip to its events, on the first layer
// that has the state. An absent state, a state without a clip and a clip without events all give
// an empty list, so a caller looking for an event name fails alike in each case.
std::vector<std::string> EventsOfState(const engine::AnimatorController& c, const std::string& state) {
  for (const auto& layer : c.layers) {
    int i = layer.FindState(state);
    if (i < 0) continue;
    const int clip = layer.states[static_cast<std::size_t>(i)].clip;
    // Tested before the cast below: a negative index turned into size_t would become a huge one.
    if (clip < 0) return {};
    std::vector<std::string> out;
    for (const auto& ev : c.clips[static_cast<std::size_t>(clip)].events) out.push_back(ev.function);
    return out;
  }
  return {};
}

// Each test makes its engine as a local of its body, so the engine comes up after SetUp has set
// the data directory and is gone before TearDown unsets it. Keep it that way: an engine held as a
// member would be built before SetUp runs.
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
  // Parameters are found by index too, so 0 is a valid answer and only a negative one means
  // missing.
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
  // The survivor has a controller of its own, so "Die" has to exist in both files; finding it in
  // Character says nothing about Player.
  auto p = ReadController(e, "Player");
  for (const char* s : {"Sit Before Inspect", "Up After Inspect", "Free Movement Melee", "Die", "Level Up"})
    EXPECT_TRUE(HasState(*p, s)) << s;
}

TEST_F(SurvivorContent, TheSurvivorPlacedInBaseWearsItsHoldersAndStartsTheGame) {
  engine::LogCapture log;
  engine::Engine e;
  RegisterGameTypes(e.types());
  e.scenes().LoadScene("Globals");
  ASSERT_NE(G::O, nullptr);
  int ready = 0;
  // Added before Base is loaded, so a Ready raised during the load would be counted as well. It
  // can't go earlier: G::O is there only once Globals is loaded.
  G::O->EventsServer->AddListener<HeroEvent>(engine::Handle<engine::Object>(G::O), &ready, [&](const auto& ev) {
    if (ev->status == HeroEvent::Status::Ready) ++ready;
  });
  ASSERT_TRUE(app_test::RunUntilScene(e, "Base"));
  engine::GameObject* director = e.FindWithTag("GameManager");
  ASSERT_NE(director, nullptr);
  auto* gm = director->GetComponent<GameManager>();
  ASSERT_NE(gm, nullptr);
  engine::GameObject* templ = gm->player.Get();
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->activeInHierarchy());  // a template, not a player

  // 90 frames of 1/60 s make 1.5 s: past the one-second delay, with half a second left in which a
  // second Ready would show in the count.
  for (int i = 0; i < 90; ++i) e.Tick(1.0f / 60.0f);
  PlayerManager* survivor = gm->playerManager.Get();
  ASSERT_NE(survivor, nullptr);
  engine::GameObject* main = &survivor->gameObject();
  EXPECT_EQ(main->name(), "PlayerMain");
  EXPECT_EQ(main->tag(), "Player");
  EXPECT_EQ(main->layer(), engine::LayerMask::NameToLayer("Player"));
  // The holders are looked up by tag with the survivor's own method, so an object with the right
  // name but the wrong tag fails here.
  for (const char* tag : {"Hat", "Armor", "Mask", "Backpack", "Boots", "RightHand", "PlayerPunchCollider"})
    EXPECT_FALSE(survivor->FindObjectsByTag(main, tag).empty()) << tag;
  EXPECT_NE(main->Find("mixamorig:Hips"), nullptr);
  EXPECT_NE(main->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(main->GetComponent<engine::Outline>(), nullptr);
  // The camera stands beside PlayerMain, not below it, so the search starts from their common
  // parent.
  engine::GameObject* camera = main->parent()->Find("PlayerCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(camera->GetComponent<engine::AudioListener>(), nullptr);
  ASSERT_NE(camera->GetComponent<engine::FollowCamera>(), nullptr);
  EXPECT_EQ(camera->GetComponent<engine::FollowCamera>()->target.Get(), main);  // the copy's own body

  // A second after it was placed the game has started, once.
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(gm->isGameStarted);
  EXPECT_EQ(survivor->player.Get(), main);
  EXPECT_EQ(survivor->currentWeapon, "rifle");  // a new game's active slot 9 holds the rifle
  // With a fade of 0 a single tick is enough for the state to become the current one of layer 0.
  main->GetComponent<engine::Animator>()->CrossFade("Sit Before Inspect", 0.0f);
  e.Tick(1.0f / 60.0f);
  EXPECT_EQ(main->GetComponent<engine::Animator>()->currentStateName(0), "Sit Before Inspect");

  // Location1's director holds the same template.
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/Location1.json");
  // Checks the scene's text without loading it, going down GameManager, Templates, Player,
  // PlayerMain. Unnamed objects read as "" and are passed over; the objects above PlayerMain need
  // a "children" key, as they are indexed without a check.
  const nlohmann::json scene = nlohmann::json::parse(in);
  bool holders = false;
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "GameManager")
      for (const auto& t : o["children"])
        if (t.value("name", "") == "Templates")
          for (const auto& p : t["children"])
            if (p.value("name", "") == "Player")
              for (const auto& m : p["children"])
                if (m.value("name", "") == "PlayerMain" && m.contains("children")) holders = true;
  EXPECT_TRUE(holders);
}

}  // namespace
