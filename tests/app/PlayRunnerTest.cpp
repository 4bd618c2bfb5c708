// The runner's fight steps: the stick through the device axes and walk-to steering relative to
// the follow camera on a small world; print fight on the bundled Base, with what came between
// two prints; the play's wall clock; the progress tables' rows and the game-over choice on the
// bundled game; the report's numbers.
#include "app/play/PlayRunner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/play/PlayClock.hpp"
#include "app/play/PlayScript.hpp"
#include "app/play/ProgressRows.hpp"
#include "app/play/ReportText.hpp"
#include "combat/effects/DamageIndicatorPositionUpdate.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/data/records/RecordTypes.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

// The player template's shape: a rig holding the body and, beside it, the follow camera, which
// stands on the body's -X side, so the stick's forward is world +X.
class StickWorld : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* rig = e.CreateObject("Player");
  engine::GameObject* body = e.CreateObject("PlayerMain", rig);
  engine::GameObject* cameraObject = e.CreateObject("PlayerCamera", rig);
  engine::GameObject* post = e.CreateObject("Post");
  engine::ThirdPersonController* controller = body->AddComponent<engine::ThirdPersonController>();
  std::ostringstream report;

  void SetUp() override {
    body->SetTag("Player");
    body->AddComponent<engine::ThirdPersonInput>();
    cameraObject->AddComponent<engine::Camera>();
    auto* follow = cameraObject->AddComponent<engine::FollowCamera>();
    follow->offset = {-5.0f, 4.0f, 0.0f};
    follow->smoothTime = 0.0f;
    follow->Snap();
    post->transform().SetPosition({3.0f, 0.0f, 4.0f});
  }

  bool Run(const std::string& play) {
    play::PlayRunner runner(e, report, kDt);
    return runner.Run(play::ParsePlay(play));
  }
};

TEST_F(StickWorld, TheStickIsHeldForItsSecondsRelativeToTheCameraThenReleased) {
  ASSERT_TRUE(Run("stick 0 1 0.5\nwait 0.5\n")) << report.str();
  // A full stick runs at runSpeed (4 m/s) for 0.5 s along the camera's forward, then stands.
  EXPECT_NEAR(body->transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(body->transform().position().z, 0.0f, 1e-4f);
  EXPECT_EQ(engine::Input::Of(e).GetAxis("Vertical"), 0.0f);
}

TEST_F(StickWorld, WalkToTable) {
  struct Case {
    const char* play;
    bool locked;
    float within;  // of the post at the end; < 0: the body did not move
    const char* failure;
  };
  const Case cases[] = {
      {"walk-to Post", false, 1.0f, nullptr},
      {"walk-to Post WITHIN 0.05", false, 0.05f, nullptr},
      {"walk-to Post WITHIN 6", false, -1.0f, nullptr},  // already there: no frame runs
      {"walk-to Post", true, -1.0f, "! line 1: the survivor did not come within 1 of 'Post' in 30 s (5 away)"},
      {"walk-to Nowhere", false, -1.0f, "! line 1: no object 'Nowhere' to walk to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play);
    report.str("");
    body->transform().SetPosition({0.0f, 0.0f, 0.0f});
    controller->lockMovement = c.locked;
    EXPECT_EQ(Run(c.play), c.failure == nullptr);
    const float distance = glm::length(Flat(post->transform().position() - body->transform().position()));
    if (c.within >= 0) EXPECT_LE(distance, c.within);
    else EXPECT_FLOAT_EQ(distance, 5.0f);
    if (c.failure) {
      EXPECT_NE(report.str().find(c.failure), std::string::npos) << report.str();
    }
    e.Tick(kDt);  // the release reaches the axes
    EXPECT_EQ(engine::Input::Of(e).GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine::Input::Of(e).GetAxis("Vertical"), 0.0f);
  }
}

// A pickup taken at a touch goes before the survivor is within reach of it: the walk ends there
// with a note, not a failure, and lets go of the stick.
class TakenAtATouch : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> survivor;

 protected:
  void Update() override {
    engine::GameObject* body = survivor.Get();
    if (body && glm::distance(body->transform().position(), transform().position()) < 2.0f)
      gameObject().engine().Destroy(&gameObject());
  }
};

TEST_F(StickWorld, AWalkToAnObjectThatGoesOnTheWayEndsThere) {
  body->transform().SetPosition({0.0f, 0.0f, 0.0f});
  post->AddComponent<TakenAtATouch>()->survivor = body;
  EXPECT_TRUE(Run("walk-to Post WITHIN 0.5"));
  EXPECT_NE(report.str().find("  walk ended: 'Post' is gone\n"), std::string::npos) << report.str();
  EXPECT_LT(glm::length(Flat(body->transform().position())), 3.5f);  // stopped short, where it went
  e.Tick(kDt);
  EXPECT_EQ(engine::Input::Of(e).GetAxis("Vertical"), 0.0f);
}

// A button that answers presses, as the attack button does: when its down and up came.
class PressTimes : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  double down = -1, up = -1;
  void OnPointerDown(engine::PointerEventData&) override { down = gameObject().engine().time().time; }
  void OnPointerUp(engine::PointerEventData&) override { up = gameObject().engine().time().time; }
};

TEST(PlayHold, PressesWaitsThenReleases) {
  engine::test::ScopedScreen screen{800, 600};
  engine::Engine e;
  engine::GameObject* canvas = engine::test::MakeCanvas(e, "GUI Layer");
  auto* button = engine::test::MakeBox(e, canvas, "AttackButton", {0, 0}, {100, 100})->AddComponent<PressTimes>();
  std::ostringstream report;
  play::PlayRunner runner(e, report, kDt);
  ASSERT_TRUE(runner.Run(play::ParsePlay("wait 0.5\nhold GUI Layer/AttackButton 1\n"))) << report.str();
  EXPECT_NEAR(button->down, 0.5 + kDt, 1e-6);  // in the first frame after the press
  EXPECT_NEAR(button->up - button->down, 1.0, 1e-6);
}

TEST(PlayClock, StartsAtItsSecondAndFollowsTheGamesUnscaledTime) {
  engine::Engine e;
  const engine::ScopedClock clock(std::make_shared<play::PlayClock>(e));
  EXPECT_EQ(engine::Clock::Current().NowUnix(), 1798761600);
  e.time().timeScale = 0.0f;  // a paused game's wall clock runs on
  for (int i = 0; i < 90; ++i) e.Tick(kDt);
  EXPECT_EQ(engine::Clock::Current().NowUnix(), 1798761601);
  EXPECT_EQ(engine::Clock::Current().LocalOffset(0), 0);
}

// What came between two prints shows in the second and is gone from the third.
TEST(PlayFight, PrintFightShowsWhatCameSinceTheLastPrint) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  ASSERT_TRUE(runner.RunStep(play::ParsePlay("wait 0.5")[0]));
  const play::Step print = play::ParsePlay("print fight")[0];
  ASSERT_TRUE(runner.RunStep(print));

  auto killer = std::make_shared<HeroEvent>();
  killer->status = HeroEvent::Status::Killer;
  killer->victimID = 3;
  killer->isPlayer = true;
  G::O->EventsServer->Invoke(killer);
  auto toast = std::make_shared<InfoShowEvent>();
  toast->text = "Found \"25\"\nrubles";
  G::O->EventsServer->Invoke(toast);
  engine::PlayedSounds::Get().Record({"get-hit-02", engine::SoundKind::OneShot, 1.0f, 0.0});
  engine::GameObject* number = game.e.CreateObject("Damage");
  auto* label = game.e.CreateObject("Label", number)->AddComponent<engine::TextMesh>();
  label->text = "15";
  number->AddComponent<DamageIndicatorPositionUpdate>()->damage = label;
  ASSERT_TRUE(runner.RunStep(play::ParsePlay("wait 0.1")[0]));
  label->text = "16";  // a number is written down once, as first seen
  game.e.Destroy(number);
  ASSERT_TRUE(runner.RunStep(play::ParsePlay("wait 0.1")[0]));
  report.str("");
  ASSERT_TRUE(runner.RunStep(print));
  ASSERT_TRUE(runner.RunStep(print));

  const std::string out = report.str();
  EXPECT_NE(out.find("> print fight\n  fight:\n    survivor: hp "), std::string::npos) << out;
  EXPECT_NE(out.find(", slot "), std::string::npos) << out;
  EXPECT_NE(out.find("    characters (name [tag] actionType hp):\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    raid: off, money 0, exp 0, kills 0, wasted hp 0\n"), std::string::npos) << out;
  const std::string since =
      "    events: Killer victimID=3 isPlayer=1\n"
      "    damage: \"15\"\n"
      "    toasts: \"Found \\\"25\\\"\\nrubles\"\n"
      "    sounds: get-hit-02\n"
      "> print fight\n";
  EXPECT_NE(out.find(since), std::string::npos) << out;
  const std::string nothing =
      "    events: none\n"
      "    damage: none\n"
      "    toasts: none\n"
      "    sounds: none\n";
  EXPECT_EQ(out.substr(out.size() - nothing.size()), nothing) << out;
}

// Rows as the store holds them after a write, in its order, every column named; texts quoted
// and escaped, a NULL text as null; the named variables in declared order with their texts.
TEST(PlayRows, ShowWhatTheStoreHoldsAfterAWrite) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  DataManager& store = *G::O->Metrics;
  auto chest = std::make_shared<MetricsTypes::ChestsOpenTime>();
  chest->id = 7;
  chest->open_time = 1798761630;
  chest->item_id = 45;
  store.AddRowData(chest);
  auto keyed = std::make_shared<MetricsTypes::GenericChestsOpenTime>();
  keyed->open_time = 4'102'444'800;  // after 2038
  keyed->chest_id = "a \"b\"\nc";
  store.AddRowData(keyed);
  store.AddRowData(std::make_shared<MetricsTypes::GenericChestsOpenTime>());  // no key: NULL
  store.SetVariable("player_corpse_scene", "Location1");
  store.SetVariable("wood_rubles", 250.5);

  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  ASSERT_TRUE(runner.Run(play::ParsePlay("rows ChestsOpenTime\nrows GenericChestsOpenTime\nrows Variables\n")))
      << report.str();
  const std::string out = report.str();
  EXPECT_NE(out.find("> rows ChestsOpenTime\n"
                     "  ChestsOpenTime: 1 row\n"
                     "    id=7 open_time=1798761630 item_id=45\n"
                     "> rows GenericChestsOpenTime\n"
                     "  GenericChestsOpenTime: 2 rows\n"
                     "    id=1 open_time=4102444800 item_id=0 chest_id=\"a \\\"b\\\"\\nc\"\n"
                     "    id=2 open_time=0 item_id=0 chest_id=null\n"
                     "> rows Variables\n"),
            std::string::npos)
      << out;
  // One line a declared variable, in declared order.
  const auto& declared = store.dataVariablesDeclaration;
  ASSERT_FALSE(declared.empty());
  EXPECT_NE(out.find("  Variables: " + std::to_string(declared.size()) + " rows\n    " + declared.front().name + "="),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n    wood_rubles=250.5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n    player_corpse_scene=0 \"Location1\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n    player_corpse_position=0 \"\"\n"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - declared.back().name.size() - 7), "    " + declared.back().name + "=0\n") << out;
}

// Every record table of the progress group can be listed, and `rows` knows no other.
TEST(PlayRows, EveryProgressTablePrints) {
  std::vector<std::string> group;
  for (const RecordType& t : RecordTypesIn("MetricsTypes")) group.push_back(t.name);
  group.push_back("Variables");
  EXPECT_EQ(play::ProgressTableNames(), group);

  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  for (const std::string& table : group) {
    report.str("");
    EXPECT_TRUE(runner.RunStep(play::ParsePlay("rows " + table)[0])) << report.str();
    EXPECT_EQ(report.str().rfind("> rows " + table + "\n  " + table + ": ", 0), 0u) << report.str();
  }
}

// What the game-over window's two buttons send reaches a listener of the bus, in order.
TEST(PlayGameOver, RaisesTheChosenStatusOnTheBus) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::vector<GameOverEvent::Status> heard;
  int key = 0;
  const engine::Handle<engine::Object> owner(G::O);
  G::O->EventsServer->AddListener<GameOverEvent>(owner, &key,
                                                 [&heard](const std::shared_ptr<GameOverEvent>& e) { heard.push_back(e->status); });
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_TRUE(runner.Run(play::ParsePlay("gameover withammo\ngameover restart\n"))) << report.str();
  G::O->EventsServer->RemoveListener<GameOverEvent>(owner, &key);
  const std::vector<GameOverEvent::Status> sent{GameOverEvent::Status::RestartWithAmmo, GameOverEvent::Status::Restart};
  EXPECT_EQ(heard, sent);
  EXPECT_EQ(report.str(),
            "> gameover withammo\n  GameOverEvent RestartWithAmmo\n"
            "> gameover restart\n  GameOverEvent Restart\n");
}

// `show` writes one object's state, shown or not; a path with no object fails naming its line.
TEST(PlayShow, WritesTheStateTextSpriteAndFillOfOneObject) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  engine::GameObject* button = game.e.Find("GUI Layer/Swap Button");
  ASSERT_NE(button, nullptr);
  button->transform().SetLocalPosition(glm::vec3(12.5f, -3.0f, 0.0f));
  auto* image = button->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  image->sprite = "targets/pin4";
  image->fillAmount = 0.25f;
  ASSERT_EQ(game.e.Find("Windows/InventoryWindow"), nullptr);  // inactive: path lookups miss it

  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_FALSE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\nshow Windows/InventoryWindow\nshow Nowhere/At All\n")));
  const std::string out = report.str();
  EXPECT_NE(out.find("> show GUI Layer/Swap Button\n  GUI Layer/Swap Button: active, at (12.5, -3, 0)"), std::string::npos) << out;
  EXPECT_NE(out.find(", sprite \"targets/pin4\", fill 0.25\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Windows/InventoryWindow: inactive, at ("), std::string::npos) << out;
  EXPECT_NE(out.find("> show Nowhere/At All\n  ! line 3: no object 'Nowhere/At All' to show\n"), std::string::npos) << out;
}

// Without a game (no global object): both steps fail naming their line, and the play goes on.
TEST(PlayRows, StepsWithoutAGameFailNamingTheirLine) {
  engine::Engine e;
  std::ostringstream report;
  play::PlayRunner runner(e, report, kDt);
  EXPECT_FALSE(runner.Run(play::ParsePlay("rows Inventory\ngameover restart\nwait 0.1\n")));
  EXPECT_EQ(report.str(),
            "> rows Inventory\n  ! line 1: no progress store to read 'Inventory' from\n"
            "> gameover restart\n  ! line 2: no event bus\n"
            "> wait 0.1\n");
  ASSERT_EQ(runner.failures().size(), 2u);
  EXPECT_EQ(runner.failures()[1].line, 2);
}

// A new game's store, with one value changed, saved into a play's folder as a fixture; a play
// starting with `progress` boots from it, one without it from a new game.
TEST(PlayProgress, APlayStartsFromTheFixtureCopiedBeforeTheBoot) {
  constexpr double kWood = 1234;
  engine::test::TempDir playFolder;
  {
    engine::test::TempDir data;
    engine::test::ScopedEnv env("VALDRA_DATA_DIR", data.path().string());
    {
      engine::Engine e;
      RegisterGameTypes(e.types());
      e.scenes().LoadScene("Globals");
      ASSERT_TRUE(app_test::RunUntilScene(e, "Base"));
      ASSERT_NE(G::O->Metrics->GetVariable("wood_rubles").number, kWood);
      G::O->Metrics->SetVariable("wood_rubles", kWood);
      e.Quit();
    }  // the store closed with its engine
    std::filesystem::copy_file(data.path() / "progress.db", playFolder.path() / "start.db");
  }
  auto boot = [](const std::string& play, const std::filesystem::path& folder, std::ostringstream& report) {
    engine::Engine e;
    RegisterGameTypes(e.types());
    play::PlayRunner runner(e, report, kDt);
    runner.UseBoot([&e] { e.scenes().LoadScene("Globals"); }, folder);
    const bool ran = runner.Run(play::ParsePlay(play));
    const double wood = ran && G::O && G::O->Metrics ? G::O->Metrics->GetVariable("wood_rubles").number : -1;
    e.Quit();
    return wood;
  };
  for (const bool fixture : {true, false}) {
    SCOPED_TRACE(fixture ? "from the fixture" : "a new game");
    engine::test::TempDir data;
    engine::test::ScopedEnv env("VALDRA_DATA_DIR", data.path().string());
    std::ostringstream report;
    const double wood = boot(std::string(fixture ? "progress start.db\n" : "") + "until-scene Base\n", playFolder.path(), report);
    if (fixture) {
      EXPECT_EQ(wood, kWood) << report.str();
      EXPECT_EQ(report.str().rfind("> progress start.db\n  progress: start.db as progress.db\n", 0), 0u) << report.str();
    } else {
      EXPECT_NE(wood, kWood) << report.str();
      EXPECT_GE(wood, 0) << report.str();
    }
  }
}

// After the boot, or without the file, `progress` fails naming its line and copies nothing.
TEST(PlayProgress, AMissingFileOrARunningGameFails) {
  engine::test::TempDir data;
  engine::test::ScopedEnv env("VALDRA_DATA_DIR", data.path().string());
  struct Case {
    bool booted;
    const char* play;
    const char* failure;
  };
  const Case cases[] = {
      {false, "progress none.db\n", "no progress database 'none.db' (a regular file) to start from"},
      {false, "progress .\n", "no progress database '.' (a regular file) to start from"},
      {true, "progress PlayRunnerTest.cpp\n", "the game is running already: 'progress' goes before the boot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play);
    engine::Engine e;
    std::ostringstream report;
    play::PlayRunner runner(e, report, kDt);
    bool booted = false;
    if (!c.booted) runner.UseBoot([&booted] { booted = true; }, std::filesystem::path(__FILE__).parent_path());
    EXPECT_FALSE(runner.Run(play::ParsePlay(c.play)));
    ASSERT_EQ(runner.failures().size(), 1u) << report.str();
    EXPECT_EQ(runner.failures()[0].line, 1);
    EXPECT_EQ(runner.failures()[0].what, c.failure);
    EXPECT_EQ(booted, !c.booted);  // the boot still comes, after the steps before it
    EXPECT_FALSE(std::filesystem::exists(data.path() / "progress.db"));
  }
}

// `restart` quits the game, boots a new one on the same data folder and clock, and the play
// goes on in it: what the store held and the game's start are there, the clock's second kept.
TEST(PlayRestart, BootsAgainOnTheSameStoreAndClock) {
  engine::test::TempDir data;
  engine::test::ScopedEnv env("VALDRA_DATA_DIR", data.path().string());
  auto game = std::make_unique<engine::Engine>();
  const auto clock = std::make_shared<play::PlayClock>(*game);
  const engine::ScopedClock installed(clock);
  RegisterGameTypes(game->types());
  std::ostringstream report;
  play::PlayRunner runner(*game, report, kDt);
  runner.UseClock(clock.get());
  int boots = 0;
  runner.UseBoot([&] {
    ++boots;
    game->scenes().LoadScene("Globals");
  }, data.path());
  const engine::Engine* quit = nullptr;
  runner.UseRestart([&]() -> engine::Engine& {
    quit = game->quitting() ? game.get() : nullptr;
    game.reset();
    game = std::make_unique<engine::Engine>();
    RegisterGameTypes(game->types());
    ++boots;
    game->scenes().LoadScene("Globals");
    return *game;
  });
  ASSERT_TRUE(runner.Run(play::ParsePlay("until-scene Base\nclock +100\n"))) << report.str();
  const engine::Engine* first = game.get();
  G::O->Metrics->SetVariable("wood_rubles", 777);
  const double started = G::O->Metrics->GetVariable("game_start_time").number;
  const std::int64_t before = clock->NowUnix();
  ASSERT_TRUE(runner.Run(play::ParsePlay("restart\n"))) << report.str();
  EXPECT_EQ(quit, first);  // the old game went through its quit phase
  EXPECT_EQ(clock->NowUnix(), before);
  EXPECT_NE(report.str().find("> restart\n  restart: quit and booted again, clock "), std::string::npos) << report.str();
  ASSERT_TRUE(runner.Run(play::ParsePlay("until-scene Base\nwait 2\n"))) << report.str();
  EXPECT_EQ(boots, 2);
  EXPECT_EQ(G::O->Metrics->GetVariable("wood_rubles").number, 777);
  EXPECT_EQ(G::O->Metrics->GetVariable("game_start_time").number, started);
  // The clock goes on from the kept second with the new game's time.
  EXPECT_EQ(clock->NowUnix(), before + static_cast<std::int64_t>(std::floor(game->time().unscaledTime)));
  game->Quit();
}

TEST(ReportText, FiguresAreFixedWithAtMostTwoDecimals) {
  struct Case {
    double value;
    std::string text;
  };
  const Case cases[] = {
      {97.5, "97.5"},
      {110.0, "110"},
      {99.4833, "99.48"},
      {-0.001, "0"},
      {1798761600.0, "1798761600"},
      // Past 64 digits: written in full, not cut off.
      {std::ldexp(1.0, 256), "115792089237316195423570985008687907853269984665640564039457584007913129639936"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(play::Figure(c.value), c.text) << c.value;
  // The largest double: all its 309 digits.
  const std::string largest = play::Figure(-std::numeric_limits<double>::max());
  EXPECT_EQ(largest.size(), 310u);
  EXPECT_EQ(largest.rfind("-17976931348623157081", 0), 0u) << largest;
}

}  // namespace
