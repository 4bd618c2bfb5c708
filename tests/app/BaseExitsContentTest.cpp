// The base warning, bridge repair and chapter screen content of each bundled game scene: the
// router points at the windows, their controllers' fields at the children their code draws,
// the buttons carry their calls, the sprites they name exist; and the static data and texts
// they read: two chapter rows (the first not the last), each chapter's title, the window texts
// by key, the social page addresses on the settings.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using engine::GameObject;

// A null object and one without a Button both count as 0 calls, so a check against 1 fails on
// either with a readable number instead of crashing the test.
std::size_t Wired(GameObject* go) {
  auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
  return b ? b->onClick.wiredCallCount() : 0;
}

// Climbs from go through its parents until it meets root. An object counts as below itself, and a
// null go is below nothing.
bool Below(GameObject* go, GameObject* root) {
  for (GameObject* up = go; up; up = up->parent())
    if (up == root) return true;
  return false;
}

// True only when the field resolves, its object sits in the window's own tree and that object
// carries a T. A field wired to a like-named child of another window therefore fails.
template <class T>
bool Holds(const engine::Handle<GameObject>& field, GameObject* window) {
  GameObject* go = field.Get();
  return go && Below(go, window) && go->GetComponent<T>();
}

// One engine and one loaded scene per test, the scene's name being the test parameter, so what a
// test changes cannot reach the next one.
class BaseExitsContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  engine::Engine e;
  GameObject* windows = nullptr;
  WindowProcessor* router = nullptr;
  void SetUp() override {
    RegisterGameTypes(e.types());
    e.scenes().LoadScene(GetParam());
    for (GameObject* root : e.scenes().activeScene()->GetRootGameObjects())
      if (root->name() == "Windows") windows = root;
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use
    // windows and router without checking them again.
    ASSERT_NE(windows, nullptr);
    router = windows->GetComponent<WindowProcessor>();
    ASSERT_NE(router, nullptr);
  }
};

TEST_P(BaseExitsContentTest, TheBaseWarningWindow) {
  GameObject* w = windows->Find("LeaveBaseWarningWindow");
  ASSERT_NE(w, nullptr);
  // The router's handle is compared with the object found by name, so a handle that resolves to
  // some other window fails too.
  EXPECT_EQ(router->LeaveBaseWarningWindow.Get(), w);
  EXPECT_FALSE(w->activeSelf());
  auto* c = w->GetComponent<LeavingBase>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(w->Find("BackgroundImage"), nullptr);
  EXPECT_TRUE(Holds<engine::Image>(c->typeIcon, w));
  EXPECT_TRUE(Holds<engine::TextMesh>(c->textObject, w));
  EXPECT_TRUE(Holds<engine::TextMesh>(c->buttonTextObjectFood, w));
  EXPECT_TRUE(Holds<engine::TextMesh>(c->buttonTextObjectEnergy, w));
  // The checks above would accept the food and energy labels swapped, as both lie in the window.
  // Here each label must also lie inside its own button.
  EXPECT_TRUE(Below(c->buttonTextObjectFood.Get(), c->buttonObjectFood.Get()));
  EXPECT_TRUE(Below(c->buttonTextObjectEnergy.Get(), c->buttonObjectEnergy.Get()));
  EXPECT_EQ(Wired(c->buttonObjectFood.Get()), 1u);
  EXPECT_EQ(Wired(c->buttonObjectEnergy.Get()), 1u);
  EXPECT_TRUE(e.resources().Exists(c->iconFood)) << c->iconFood;
  EXPECT_TRUE(e.resources().Exists(c->iconEnergy)) << c->iconEnergy;
}

TEST_P(BaseExitsContentTest, TheBridgeRepairWindow) {
  GameObject* w = windows->Find("BridgeRestoreWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(router->BridgeRestoreWindow.Get(), w);
  EXPECT_FALSE(w->activeSelf());
  auto* c = w->GetComponent<RestoreBridge>();
  ASSERT_NE(c, nullptr);
  // The list holds pointers to the controller's fields, so one loop checks each of the three for
  // both its Image and its single wired call.
  for (const auto* picture : {&c->restoreItem1, &c->restoreItem2, &c->restoreButton}) {
    EXPECT_TRUE(Holds<engine::Image>(*picture, w));
    EXPECT_EQ(Wired(picture->Get()), 1u);  // InvestResource 1 / 2, DoRestore
  }
  for (const auto* label : {&c->restoreItemCount1, &c->restoreItemCount2, &c->restoreHeader, &c->restoreButtonText})
    EXPECT_TRUE(Holds<engine::TextMesh>(*label, w));
  // The close button is looked up by its path in the window, as the test reads no controller field
  // for it.
  EXPECT_EQ(Wired(w->Find("Popup/CloseButton")), 1u);
}

TEST_P(BaseExitsContentTest, TheChapterScreen) {
  GameObject* w = windows->Find("ChapterWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(router->chapterWindow.Get(), w);
  auto* c = w->GetComponent<ChapterSwitcher>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(w->Find("ChapterBlock1/ChapterLabel")->GetComponent<engine::TextMesh>(), nullptr);
  EXPECT_NE(w->Find("ChapterBlock1/ChapterTitle")->GetComponent<engine::TextMesh>(), nullptr);
  EXPECT_TRUE(Holds<engine::TextMesh>(c->endTimer, w));
  EXPECT_TRUE(Holds<engine::Image>(c->socialButton, w));
  EXPECT_EQ(Wired(c->socialButton.Get()), 1u);  // goSocial
  EXPECT_TRUE(e.resources().Exists(c->socialVK)) << c->socialVK;
  EXPECT_TRUE(e.resources().Exists(c->socialFB)) << c->socialFB;
}

// Three tests over three scenes make nine runs.
INSTANTIATE_TEST_SUITE_P(GameScenes, BaseExitsContentTest, ::testing::Values("Base", "Location1", "Street"));

// Reads the built databases and the scene file directly, without an engine.
TEST(BaseExitsDataTest, ChaptersTextsAndSocialPages) {
  // Opened read-only, so the test cannot alter the built data, and a missing file throws instead
  // of being created empty.
  SQLite::Database dictionary(std::string(VALDRA_DB_DIR) + "/dictionary.db", SQLite::OPEN_READONLY);
  SQLite::Database texts(std::string(VALDRA_DB_DIR) + "/localization.db", SQLite::OPEN_READONLY);
  // The present chapter is no longer the table's last, so its ordinary screen shows.
  SQLite::Statement rows(dictionary, "SELECT chapter_id FROM Chapters_list ORDER BY id");
  std::vector<int> chapters;
  while (rows.executeStep()) chapters.push_back(rows.getColumn(0).getInt());
  // Fatal, because with an empty list the loop below would pass without checking a single title.
  ASSERT_GE(chapters.size(), 2u);
  for (int id : chapters) {
    // Only the English text is checked for content. Naming Russian in the query still matters: a
    // table without that column makes the statement throw.
    SQLite::Statement title(texts, "SELECT English, Russian FROM Chapters WHERE id = ?");
    title.bind(1, id);
    // executeStep returns false when no row matches, so a chapter without a title row ends the
    // test with its id in the message.
    ASSERT_TRUE(title.executeStep()) << "chapter " << id;
    EXPECT_FALSE(title.getColumn(0).getString().empty()) << "chapter " << id;
  }
  for (const char* key : {"to_campfire", "to_bed", "too_hungry", "too_tired", "required", "restore", "chapter",
                          "days_rod", "hours_rod", "minutes_rod"}) {
    // Finding a row is enough here; the text itself may be empty.
    SQLite::Statement text(texts, "SELECT English FROM Generic WHERE key = ?");
    text.bind(1, key);
    EXPECT_TRUE(text.executeStep()) << key;
  }
  std::ifstream globals(std::string(VALDRA_CONTENT_DIR) + "/scenes/Globals.json");
  const auto scene = nlohmann::json::parse(globals);
  // Without this flag a scene lacking the Global object or its Settings would pass, since the two
  // address checks would never run.
  bool found = false;
  for (const auto& root : scene["objects"])
    if (root["name"] == "Global")
      for (const auto& c : root["components"])
        if (c["type"] == "Settings") {
          found = true;
          // A missing key falls back to "", so an absent address fails just like an empty one.
          EXPECT_FALSE(c.value("socialUrlVK", "").empty());
          EXPECT_FALSE(c.value("socialUrlFB", "").empty());
        }
  EXPECT_TRUE(found);
}

}  // namespace
