// The chapter screen as scene exits use it: refusal without energy, the chapter shown first when
// one opens at the current main-story step in the target scene, else the switch at once; a
// switch costs one energy point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

constexpr std::int64_t kLastDate = 4102444800;

// A scene's chapter window under "Windows", on a world with the player state and a loader.
class ChapterWorld {
 public:
  player_test::PlayerWorld w;
  SceneLoader* loader = nullptr;
  ChapterSwitcher* screen = nullptr;
  engine::GameObject *block1 = nullptr, *block2 = nullptr, *social = nullptr, *back = nullptr;

  ChapterWorld() {
    RegisterUiTypes(w.world.engine.types());
    for (const char* s : {"LoadingScene", "Location1", "Base", "SampleScene"})
      w.world.WriteScene(s, R"({"objects": []})");
    // Two rows of one step and scene (the later one counts), and the table's last row.
    w.world.EditDictionary(
        "DELETE FROM Chapters_list;"
        "INSERT INTO Chapters_list (id, main_scenario_id, next_scene_name, pic, chapter_id, chapter_text_id, date) VALUES"
        " (1, 1, 'Location1', '', 1, 1, 0), (2, 1, 'Location1', '', 2, 2, 0), (3, 2, 'Location1', '', 3, 3, 4102444800);");
    w.Boot();
    w.Start();
    loader = w.world.globals->AddComponent<SceneLoader>();
    G::O->SceneLoader = loader;
    engine::Engine& e = w.world.engine;
    auto* windows = e.CreateObject("Windows");
    auto* router = windows->AddComponent<WindowProcessor>();
    auto* chapter = e.CreateObject("ChapterWindow", windows);
    chapter->SetActive(false);
    router->chapterWindow = chapter;
    screen = chapter->AddComponent<ChapterSwitcher>();
    auto child = [&](const char* name) { return e.CreateObject(name, chapter); };
    block1 = child("ChapterBlock1");
    block2 = child("ChapterBlock2");
    social = child("SocialBlock");
    back = child("BackButton");
    screen->chapterBlock1 = block1;
    screen->chapterBlock2 = block2;
    screen->socialBlock = social;
    screen->backButton = back;
  }
  void Energy(int value) { w.player->energy = value; }
  void Step(int main) { w.Progress().SetVariable("main_scenario_id", main); }
  bool Shown() const { return screen->gameObject().activeSelf(); }
  std::string Loading() const { return loader->busy() ? loader->nextSceneName : ""; }
};

class ChapterSwitcherTest : public ::testing::Test, public ChapterWorld {};

TEST(ChapterSwitcherTableTest, GotoSceneTable) {
  struct Case {
    const char* name;
    int energy, step;
    std::string scene;
    bool refused, shown;
    std::string loads;  // at once
    int energyAfter;
  };
  const std::vector<Case> cases{
      {"no energy, an ordinary scene", 0, 1, "Location1", true, false, "", 0},
      {"no energy, SampleScene, free", 0, 1, "SampleScene", false, false, "SampleScene", 0},
      {"a chapter opens", 5, 1, "Location1", false, true, "", 5},
      {"the last chapter opens", 5, 2, "Location1", false, true, "", 5},
      {"no chapter at this step", 5, 3, "Location1", false, false, "Location1", 4},
      {"no chapter in that scene", 1, 1, "Base", false, false, "Base", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChapterWorld one;
    one.Energy(c.energy);
    one.Step(c.step);
    engine::LogCapture log;
    one.screen->gotoScene(c.scene);
    EXPECT_EQ(log.Count("NO ENERGY!"), c.refused ? 1u : 0u);
    EXPECT_EQ(log.Count("gotoScene"), c.refused ? 0u : 1u);
    EXPECT_EQ(one.screen->targetScene, c.refused ? "" : c.scene);
    EXPECT_EQ(one.Shown(), c.shown);
    EXPECT_EQ(one.Loading(), c.loads);
    EXPECT_EQ(one.w.player->energy, c.energyAfter);
  }
}

TEST_F(ChapterSwitcherTest, TheLogLinesAreExact) {
  Energy(0);
  engine::LogCapture log;
  screen->gotoScene("Location1");
  Energy(3);
  Step(3);
  screen->gotoScene("Location1");
  std::vector<std::string> lines;
  for (const auto& e : log.entries())
    if (e.text == "NO ENERGY!" || e.text == "gotoScene") lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"NO ENERGY!", "gotoScene"}));
}

TEST_F(ChapterSwitcherTest, AShownChapterSwitchesOnGoOnAndCostsOnePoint) {
  Energy(5);
  Step(1);
  screen->gotoScene("Location1");
  EXPECT_EQ(screen->chapterNumber, 2);  // the later matching row
  EXPECT_TRUE(block1->activeSelf());
  EXPECT_FALSE(block2->activeSelf());
  EXPECT_FALSE(social->activeSelf());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_EQ(Loading(), "");
  screen->sceneTransfer();
  EXPECT_EQ(w.player->energy, 4);
  EXPECT_EQ(Loading(), "Location1");
}

TEST_F(ChapterSwitcherTest, TheTablesLastRowShowsTheLastChapterBlocksAndItsDate) {
  Energy(5);
  Step(2);
  screen->gotoScene("Location1");
  EXPECT_EQ(screen->chapterNumber, 3);
  EXPECT_EQ(screen->endTime, kLastDate);
  EXPECT_FALSE(block1->activeSelf());
  EXPECT_TRUE(block2->activeSelf());
  EXPECT_TRUE(social->activeSelf());
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(ChapterSwitcherTest, GoOnWithoutATargetDoesNothing) {
  Energy(5);
  screen->sceneTransfer();
  EXPECT_EQ(Loading(), "");
  EXPECT_EQ(w.player->energy, 5);
}

// A switch the loader would drop keeps the point: one is running, or the scene does not exist.
TEST_F(ChapterSwitcherTest, ASwitchTheLoaderWouldDropSpendsNoEnergy) {
  Energy(5);
  Step(3);
  screen->gotoScene("Base");
  ASSERT_EQ(Loading(), "Base");
  ASSERT_EQ(w.player->energy, 4);
  engine::LogCapture log;
  screen->gotoScene("Location1");
  EXPECT_EQ(w.player->energy, 4);
  EXPECT_EQ(Loading(), "Base");
  EXPECT_TRUE(log.Contains("a scene switch is running"));
}

TEST_F(ChapterSwitcherTest, ASwitchToAMissingSceneSpendsNoEnergy) {
  Energy(5);
  Step(3);
  screen->gotoScene("NoSuchScene");
  EXPECT_EQ(w.player->energy, 5);
  EXPECT_EQ(Loading(), "");
}

}  // namespace

namespace {

// Scene exits reach this screen through the router's "Windows" object.
TEST_F(ChapterSwitcherTest, ExitsFindTheRoutersChapterScreen) {
  EXPECT_EQ(FindChapterScreen(w.world.engine), static_cast<IChapterScreen*>(screen));
}

}  // namespace
