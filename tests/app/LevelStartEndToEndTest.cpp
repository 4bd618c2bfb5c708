// The bundled game from its start-up scene: the player starts at base 1's spawn point in Base,
// walks with the stick into Base's exit (through the chapter screen when the story's step has
// one), arrives in Location1 at the exit back to Base, and route 1's two bandits appear at
// Waypoint5, tagged "Enemy", 8 s and 24 s after Location1's level start, with their hit points
// and a loot drawn from the seeded source (the same on a second run).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/characters/CharacterManager.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Global.hpp"
#include "level/manager/GameManager.hpp"
#include "level/world/ExitZone.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

struct Bandit {
  double appearedAt = 0.0;  // seconds after Location1's level start
  glm::vec3 at{0.0f};
  std::string tag;
  float hp = 0.0f, dictHP = 0.0f;
  int moneyDrop = 0;
  std::vector<std::pair<int, int>> loot;  // (item_id, placement)
};

struct Journey {
  bool startedAtSpawn = false;
  bool sawChapter = false;
  bool arrivedAtExitBack = false;
  int level = 0;
  std::vector<Bandit> bandits;
  std::vector<std::string> errors;
};

constexpr float kDt = 1.0f / 60.0f;

class LevelStartEndToEnd : public ::testing::Test {
 protected:
  Journey Play() {
    engine::LogCapture log;
    Journey j;
    {
      app_test::BootedGame game;
      engine::Engine& e = game.e;
      auto active = [&] { return app_test::ActiveScene(e); };
      game.RunUntilScene("Base");
      for (int i = 0; i < 120; ++i) e.Tick(kDt);  // the loading screen goes, the game starts
      EXPECT_EQ(active(), "Base");
      EXPECT_TRUE(app_test::TapPopupAway(e));  // the story's first popup stands over the windows

      engine::GameObject* body = e.FindWithTag("Player");
      engine::GameObject* spawn = e.FindWithTag("PlayerSpawnPoint");
      if (body && spawn) {
        const glm::vec3 d = body->transform().position() - spawn->transform().position();
        j.startedAtSpawn = glm::length(glm::vec3(d.x, 0.0f, d.z)) < 0.1f;
      }

      // Walk north into the exit; a chapter screen, when shown, is gone through with its button.
      auto& input = engine::Input::Of(e);
      input.SetAxis("Vertical", 1.0f);
      for (int i = 0; i < 60 * 20 && active() == "Base"; ++i) {
        e.Tick(kDt);
        engine::GameObject* windows = e.Find("Windows");
        auto* router = windows ? windows->GetComponent<WindowProcessor>() : nullptr;
        engine::GameObject* chapter = router ? router->chapterWindow.Get() : nullptr;
        if (chapter && chapter->activeInHierarchy() && !j.sawChapter) {
          j.sawChapter = true;
          input.SetAxis("Vertical", 0.0f);
          for (int k = 0; k < 60; ++k) e.Tick(kDt);  // the screen opens
          // A tap goes through the UI's pointer pipeline (device touches feed the stick only).
          engine::EventSystem::Of(e).TapObject(*chapter->Find("GoOnButton"));
          e.Tick(kDt);
        }
      }
      input.SetAxis("Vertical", 0.0f);

      // Location1: find its level start's frame, then watch route 1 for 10 s.
      double startedAt = -1.0;
      std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
      for (int i = 0; i < 60 * 40 && (startedAt < 0 || e.time().time - startedAt < 26.0); ++i) {
        e.Tick(kDt);
        if (active() != "Location1") continue;
        engine::GameObject* director = e.FindWithTag("GameManager");
        GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
        if (!gm || !gm->playerInstance.Get()) continue;
        if (startedAt < 0) {
          startedAt = e.time().time;
          engine::GameObject* exitBack = e.Find("Location1World/ExitToBase");
          engine::GameObject* player = gm->playerInstance.Get();
          if (exitBack && player) {
            const glm::vec3 d = player->transform().position() - exitBack->transform().position();
            j.arrivedAtExitBack = glm::length(d) < 0.1f && exitBack->GetComponent<ExitZone>()->enteredScene;
          }
        }
        for (auto* c : e.FindObjectsOfType<CharacterManager>()) {
          if (c->routeID != 1 || c->routeType != 2 || !seen.insert({c->id().index, c->id().generation}).second) continue;
          Bandit b;
          b.appearedAt = e.time().time - startedAt;
          b.at = c->gameObject().transform().position();
          b.tag = c->gameObject().tag();
          b.hp = c->hp;
          b.dictHP = c->dictHP;
          b.moneyDrop = c->moneyDrop;
          for (const auto& row : *c->lootDrop) b.loot.emplace_back(row->item_id, row->placement);
          j.bandits.push_back(b);
        }
      }
      if (G::O && G::O->PlayerData) j.level = G::O->PlayerData->getPlayerLevel();
      for (const auto& entry : log.entries())
        if (entry.level == engine::LogLevel::Error) j.errors.push_back(entry.text);
    }
    return j;
  }
};

TEST_F(LevelStartEndToEnd, FromBaseIntoLocation1WhereRouteOnesBanditsAppear) {
  const Journey j = Play();
  EXPECT_TRUE(j.startedAtSpawn);
  EXPECT_TRUE(j.sawChapter);  // the story's first step has chapter 1 before Location1
  EXPECT_TRUE(j.arrivedAtExitBack);
  ASSERT_EQ(j.bandits.size(), 2u);
  const double expected[] = {8.0, 24.0};
  for (std::size_t i = 0; i < 2; ++i) {
    const Bandit& b = j.bandits[i];
    SCOPED_TRACE("bandit " + std::to_string(i));
    EXPECT_NEAR(b.appearedAt, expected[i], 2.5 * kDt);
    EXPECT_EQ(b.tag, "Enemy");
    EXPECT_NEAR(b.at.x, -6.0f, 0.01f);  // Waypoint5
    EXPECT_NEAR(b.at.z, 0.0f, 0.01f);
    // The bandit type's 60 plus 0.1 x 60 x the player's level.
    ASSERT_GE(j.level, 1);
    EXPECT_FLOAT_EQ(b.hp, 60.0f + 0.1f * 60.0f * static_cast<float>(j.level));
    EXPECT_FLOAT_EQ(b.dictHP, b.hp);
    EXPECT_GE(b.moneyDrop, 5);
    EXPECT_LE(b.moneyDrop, 50);
    // Item, money, item over the pool 21, 22, 80; at most three rows.
    ASSERT_LE(b.loot.size(), 3u);
    std::set<int> items;
    for (std::size_t k = 0; k < b.loot.size(); ++k) {
      const auto [item, placement] = b.loot[k];
      if (k == 1) {
        EXPECT_EQ(item, 0);
        EXPECT_GE(placement, 5);
        EXPECT_LE(placement, 50);
      } else {
        EXPECT_TRUE(item == 21 || item == 22 || item == 80) << item;
        EXPECT_EQ(placement, 0);
        EXPECT_TRUE(items.insert(item).second) << "an item twice";
      }
    }
  }
  for (const auto& e : j.errors) ADD_FAILURE() << "logged error: " << e;

  // The same seed, the same game: the loot and money come again.
  const Journey again = Play();
  ASSERT_EQ(again.bandits.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(again.bandits[i].loot, j.bandits[i].loot);
    EXPECT_EQ(again.bandits[i].moneyDrop, j.bandits[i].moneyDrop);
  }
  EXPECT_EQ(again.sawChapter, j.sawChapter);
}

}  // namespace
