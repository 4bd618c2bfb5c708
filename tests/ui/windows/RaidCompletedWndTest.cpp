// The raid results window from the bundled template, stepped in frames of 10 ms: its rules
// (stars, time text, doubled credit), the opening chain, the prizes tap and the closing.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/RaidScore.hpp"

namespace {

using engine::GameObject;
using Phase = RaidCompletedWnd::Phase;

constexpr float kDt = 0.01f;

struct StarsCase {
  int xp, money, seconds, stars;
};

TEST(RaidScore, StarsPerSecondOfTheRaid) {
  const StarsCase cases[] = {
      {300, 200, 400, 5},  // 500 >= 400
      {50, 50, 400, 2},    // 100, 200, 300 < 400, 400 >= 400
      {0, 0, 400, 0},      // nothing earned
      {300, 200, 0, 0},    // a raid of 0 s
      {300, 200, -60, 0},  // a time below 0 earns nothing either
      {-300, 0, -60, 0},   // not even with a negative total
      {-50, 40, 400, 0},   // a negative total
      // Each star count at its edge and just below it.
      {400, 0, 400, 5}, {399, 0, 400, 4}, {200, 0, 400, 4}, {199, 0, 400, 3}, {0, 134, 400, 3}, {0, 133, 400, 2},
      {100, 0, 400, 2}, {99, 0, 400, 1}, {0, 80, 400, 1}, {0, 79, 400, 0},
      {INT_MAX, INT_MAX, INT_MAX, 5},  // the sum and products beyond int
      {1, 0, INT_MAX, 0},
  };
  for (const StarsCase& c : cases)
    EXPECT_EQ(RaidScore::Stars(c.xp, c.money, c.seconds), c.stars) << c.xp << " + " << c.money << " in " << c.seconds << " s";
}

TEST(RaidScore, TimeTextIsMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},     {9, "00:09"},     {65, "01:05"},   {187, "03:07"},     {599, "09:59"},
      {600, "10:00"},   {765, "12:45"},   {7200, "120:00"}, {-5, "00:00"},     {INT_MIN, "00:00"},
      {INT_MAX, "35791394:07"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RaidScore::TimeText(seconds), text) << seconds;
}

TEST(RaidScore, DoubledSaturates) {
  const std::pair<int, int> cases[] = {{300, 600}, {0, 0}, {-5, -10}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {1 << 30, INT_MAX}};
  for (const auto& [amount, doubled] : cases) EXPECT_EQ(RaidScore::Doubled(amount), doubled) << amount;
}

// The player world with the audio manager, a "GUI Layer" canvas and the bundled window template
// with its star animator.
class RaidWindowTest : public ::testing::Test {
 protected:
  engine::test::ScopedScreen screen{1920, 1080};
  player_test::PlayerWorld w;
  engine::Engine& e = w.world.engine;
  GameObject* gui = nullptr;
  int exp0 = 0;
  double money0 = 0;

  void SetUp() override {
    RegisterUiTypes(e.types());
    for (const char* file : {"RaidWindow/RaidCompletedWnd.json", "Animators/RaidStar.json"}) {
      const auto to = std::filesystem::path(w.world.dir.path()) / "content/resources" / file;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(std::string(VALDRA_CONTENT_DIR) + "/resources/" + file, to);
    }
    w.BootAndStart();
    GameObject* audio = e.CreateObject("Audio", &G::O->gameObject());
    audio->SetActive(false);  // the manager links its clips when it wakes
    audio->AddComponent<engine::AudioSource>();
    auto* sounds = audio->AddComponent<SimpleAudioManager>();
    sounds->audioClips = {engine::AudioClip::Make("slot_machin", 1.5f)};
    audio->SetActive(true);
    G::O->SimpleAudioManager = sounds;
    gui = engine::test::MakeCanvas(e, "GUI Layer");
    exp0 = w.player->exp;
    money0 = w.Variable("wood_rubles");
    engine::PlayedSounds::Get().Clear();
  }

  // What the popup queue does at RaidEnded.
  // `edit` changes the made window before it opens.
  RaidCompletedWnd* Raid(int kills, int hp, int seconds, int xp, int money,
                         const std::function<void(GameObject&)>& edit = nullptr) {
    GameObject* go = e.resources().Instantiate("RaidWindow/RaidCompletedWnd", gui);
    if (edit) edit(*go);
    auto* wnd = go->GetComponent<RaidCompletedWnd>();
    HeroEvent ev;
    ev.status = HeroEvent::Status::RaidEnded;
    ev.killedEnemies = kills;
    ev.wastedHP = hp;
    ev.raidTime = seconds;
    ev.exp = xp;
    ev.money = money;
    wnd->Open(ev);
    return wnd;
  }
  void Run(float seconds) {
    const double end = e.time().time + seconds;
    while (e.time().time + kDt / 2 < end) e.Tick(kDt);
  }
  // Frames until the window reaches `phase` (at most 10 s); the game time it took.
  double RunUntil(RaidCompletedWnd* wnd, Phase phase) {
    const double start = e.time().time;
    engine::Handle<RaidCompletedWnd> h(wnd);
    while (h.Get() && h.Get()->phase() != phase && e.time().time - start < 10.0) e.Tick(kDt);
    return e.time().time - start;
  }
  // The first descendant of that name, pre-order, as the window's name map finds it.
  static GameObject* Below(GameObject* root, const std::string& name) {
    for (std::size_t i = 0; i < root->childCount(); ++i) {
      GameObject* child = root->GetChild(i);
      if (child->name() == name) return child;
      if (GameObject* found = Below(child, name)) return found;
    }
    return nullptr;
  }
  static GameObject* Named(RaidCompletedWnd* wnd, const std::string& name) {
    GameObject* go = Below(&wnd->gameObject(), name);
    if (!go) throw std::runtime_error("no " + name);
    return go;
  }
  static std::string Text(RaidCompletedWnd* wnd, const std::string& name) {
    return Named(wnd, name)->GetComponent<engine::TextMesh>()->text;
  }
  bool TapPrizes(RaidCompletedWnd* wnd) {
    const bool tapped = engine::EventSystem::Of(e).TapObject(*Named(wnd, "PrizesSection"));
    e.Tick(kDt);
    return tapped;
  }
};

TEST_F(RaidWindowTest, CreditsTwiceAtOnceWhileThePrizesShowTheRaidsOwnFigures) {
  RaidCompletedWnd* wnd = Raid(1, 20, 95, 2, 200);
  EXPECT_FALSE(wnd->credited());
  e.Tick(kDt);  // the starting step
  EXPECT_TRUE(wnd->credited());
  EXPECT_EQ(w.player->exp, exp0 + 4);
  EXPECT_EQ(w.Variable("wood_rubles"), money0 + 400);
  EXPECT_EQ(Text(wnd, "XPPrizeValue"), "2");
  EXPECT_EQ(Text(wnd, "MoneyPrizeValue"), "200");
  for (const char* variant : {"PremMoneyPrizeDef", "PremMoneyPrizeActive"})
    EXPECT_EQ(Below(Named(wnd, variant), "MonyePrizeValue")->GetComponent<engine::TextMesh>()->text, "200") << variant;
  for (const char* prize : {"XPPrize", "MoneyPrize", "PremMoneyPrize"})
    EXPECT_EQ(Named(wnd, prize)->transform().localScale(), glm::vec3(0.0f)) << prize;
  EXPECT_FALSE(Named(wnd, "Plus")->activeSelf());

  // The whole showing, tap and closing included, credits nothing more.
  RunUntil(wnd, Phase::WaitingForTap);
  ASSERT_TRUE(TapPrizes(wnd));
  Run(1.0f);
  EXPECT_EQ(w.player->exp, exp0 + 4);
  EXPECT_EQ(w.Variable("wood_rubles"), money0 + 400);
}

// A credit failing part-way credits neither half: the experience written first is rolled back
// in the file and in memory, and no level or money event goes out.
TEST_F(RaidWindowTest, ACreditFailingPartWayCreditsNeither) {
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Variables WHEN NEW.name = 'wood_rubles' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  const int level0 = w.player->level;
  engine::LogCapture log;
  RaidCompletedWnd* wnd = Raid(1, 20, 95, 500, 200);
  e.Tick(kDt);
  EXPECT_EQ(log.Count("not credited"), 1u);
  EXPECT_EQ(w.player->exp, exp0);
  EXPECT_EQ(w.player->level, level0);
  EXPECT_EQ(w.Variable("wood_rubles"), money0);
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT number FROM Variables WHERE name = 'exp'").getInt(), exp0);
  EXPECT_TRUE(wnd->credited());  // credited once or not at all: never again later
}

// 50 + 50 in 400 s: two stars, bouncing one after the other once the 1.5 s count-up is over.
TEST_F(RaidWindowTest, CountsUpThenBouncesTheEarnedStarsInTurnThenShowsThePrizes) {
  RaidCompletedWnd* wnd = Raid(3, 45, 400, 50, 50);
  e.Tick(kDt);
  EXPECT_EQ(wnd->starsNum, 2);
  RunUntil(wnd, Phase::Counting);  // at eventOpen, 0.3 s after Open
  ASSERT_EQ(engine::PlayedSounds::Get().entries().size(), 1u);
  EXPECT_EQ(engine::PlayedSounds::Get().entries()[0].clip, "slot_machin");
  Run(0.75f);  // half way: the figures are on their way up
  EXPECT_GT(std::stoi(Text(wnd, "HPValueDigits")), 0);
  EXPECT_LT(std::stoi(Text(wnd, "HPValueDigits")), 45);
  EXPECT_LT(Text(wnd, "TimeValueDigits"), "06:40");
  // The stars wait the count-up's 1.5 s, not its last step.
  const double counting = RunUntil(wnd, Phase::Stars);
  EXPECT_NEAR(counting, 1.5 - 0.75, 0.02);

  std::vector<bool> gold;
  const auto Gold = [&] {
    gold.clear();
    for (int i = 1; i <= 5; ++i) gold.push_back(Below(Named(wnd, "Star" + std::to_string(i)), "GoldStar")->activeSelf());
  };
  Run(0.2f);  // the first bounce lands 0.3 s into its clip
  Gold();
  EXPECT_EQ(gold, (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(Text(wnd, "KillsValueDigits"), "3");
  EXPECT_EQ(Text(wnd, "HPValueDigits"), "45");
  EXPECT_EQ(Text(wnd, "TimeValueDigits"), "06:40");
  Run(0.15f);
  Gold();
  EXPECT_EQ(gold, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(wnd->phase(), Phase::Stars);
  RunUntil(wnd, Phase::PrizesIn);
  Gold();
  EXPECT_EQ(gold, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_FALSE(Named(wnd, "PrizesSection")->GetComponent<ClickHandler>()->enabled());
  EXPECT_NEAR(RunUntil(wnd, Phase::WaitingForTap), RaidCompletedWnd::kPrizesInSeconds, 0.03);
  for (const char* prize : {"XPPrize", "MoneyPrize", "PremMoneyPrize"}) {
    EXPECT_FLOAT_EQ(Named(wnd, prize)->transform().localScale().x, 1.0f) << prize;
    EXPECT_TRUE(Named(wnd, prize)->GetComponent<engine::Animation>()->isPlaying()) << prize;
  }
  EXPECT_TRUE(Named(wnd, "PrizesSection")->GetComponent<ClickHandler>()->enabled());
  EXPECT_TRUE(Named(wnd, "Plus")->activeSelf());
  EXPECT_TRUE(Named(wnd, "PremMoneyPrize")->activeSelf());
}

// Without stars the prizes come straight after the count-up.
TEST_F(RaidWindowTest, NothingEarnedShowsThePrizesRightAfterTheCountUp) {
  RaidCompletedWnd* wnd = Raid(0, 0, 120, 0, 0);
  RunUntil(wnd, Phase::Counting);
  EXPECT_NEAR(RunUntil(wnd, Phase::PrizesIn), 1.5, 0.02);
  EXPECT_EQ(wnd->starsNum, 0);
  EXPECT_NEAR(RunUntil(wnd, Phase::WaitingForTap), RaidCompletedWnd::kPrizesInSeconds, 0.03);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Below(Named(wnd, "Star" + std::to_string(i)), "GoldStar")->activeSelf()) << i;
  EXPECT_EQ(Text(wnd, "TimeValueDigits"), "02:00");
}

// The clock set back during the raid: the time counts as 0, no stars however much was earned.
TEST_F(RaidWindowTest, ANegativeRaidTimeCountsAsZero) {
  engine::LogCapture log;
  RaidCompletedWnd* wnd = Raid(1, 5, -30, -50, 0);
  EXPECT_EQ(wnd->seconds, 0);
  EXPECT_EQ(log.Count("raid time -30 s counts as 0"), 1u);
  RunUntil(wnd, Phase::WaitingForTap);
  EXPECT_EQ(wnd->starsNum, 0);
  EXPECT_EQ(Text(wnd, "TimeValueDigits"), "00:00");
}

TEST_F(RaidWindowTest, ThePrizesIgnoreTapsUntilTheyHaveScaledIn) {
  RaidCompletedWnd* wnd = Raid(1, 10, 60, 10, 10);
  for (Phase phase : {Phase::Counting, Phase::Stars, Phase::PrizesIn}) {
    RunUntil(wnd, phase);
    TapPrizes(wnd);
    wnd->OnPrizesClick();  // a direct call, as content could make it
    EXPECT_EQ(wnd->phase(), phase);
  }
  RunUntil(wnd, Phase::WaitingForTap);
  EXPECT_EQ(w.sent.Count("RaidEndedClose"), 0);
  ASSERT_TRUE(TapPrizes(wnd));
  EXPECT_EQ(wnd->phase(), Phase::PrizesOut);
}

// A second tap while the prizes scale out must not close the window again.
TEST_F(RaidWindowTest, OneTapClosesOnceRaisesRaidEndedCloseAndTheWindowGoes) {
  RaidCompletedWnd* wnd = Raid(1, 10, 60, 10, 10);
  engine::Handle<GameObject> alive(&wnd->gameObject());
  RunUntil(wnd, Phase::WaitingForTap);
  engine::LogCapture log;
  ASSERT_TRUE(TapPrizes(wnd));
  EXPECT_FALSE(Named(wnd, "PrizesSection")->GetComponent<ClickHandler>()->enabled());
  for (const char* prize : {"XPPrize", "MoneyPrize", "PremMoneyPrize"})
    EXPECT_FALSE(Named(wnd, prize)->GetComponent<engine::Animation>()->isPlaying()) << prize;
  Run(0.1f);
  TapPrizes(wnd);
  wnd->OnPrizesClick();
  Run(0.15f);  // the prizes are out after 0.2 s; the fade-out takes 0.25 s more
  ASSERT_TRUE(alive.Get());
  EXPECT_EQ(wnd->phase(), Phase::Closing);
  EXPECT_EQ(w.sent.Count("RaidEndedClose"), 0);
  Run(0.3f);
  EXPECT_FALSE(alive.Get());
  EXPECT_EQ(w.sent.Count("RaidEndedClose"), 1);
  EXPECT_EQ(log.Count("is already closing"), 0u);
  Run(1.0f);
  EXPECT_EQ(w.sent.Count("RaidEndedClose"), 1);
}

// A count-up time that is no duration, or one that would hold the window for ever.
TEST_F(RaidWindowTest, ACountUpTimeOutsideZeroToSixtySecondsIsLoggedAndTheDefaultUsed) {
  for (float bad : {std::nanf(""), -1.0f, 1e9f}) {
    engine::LogCapture log;
    RaidCompletedWnd* wnd = Raid(1, 10, 60, 0, 0);
    wnd->digitsTimeUpdate = bad;
    RunUntil(wnd, Phase::Counting);
    EXPECT_EQ(log.Count("is outside 0 .. 60 s; 1.5 s is used"), 1u) << bad;
    EXPECT_NEAR(RunUntil(wnd, Phase::PrizesIn), 1.5, 0.02) << bad;
    e.Destroy(&wnd->gameObject());
  }
}

// A template without the prize labels fails its starting step, but never at the raid's cost.
TEST_F(RaidWindowTest, ATemplateMissingAPrizeStillCredits) {
  engine::LogCapture log;
  Raid(1, 10, 60, 3, 70, [](GameObject& go) { Below(&go, "XPPrize")->SetName("Renamed"); });
  e.Tick(kDt);
  EXPECT_TRUE(log.Contains("XPPrize"));
  EXPECT_EQ(w.player->exp, exp0 + 6);
  EXPECT_EQ(w.Variable("wood_rubles"), money0 + 140);
}

}  // namespace
