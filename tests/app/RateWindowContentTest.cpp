// The rating window's template as the bundled content makes it: every name RateGameWnd looks
// up, the slider's arrays as its rule assumes them, the buttons wired to the window's
// operations, the frame's "Bounce", the texts by key, and a listed popup the story shows.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/ui/DraggHandler.hpp"
#include "ui/windows/RateGameWnd.hpp"
#include "ui/windows/RateSlider.hpp"
#include "ui/windows/Window.hpp"

namespace {

using engine::GameObject;
using nlohmann::json;

// Checks the rating window from three sides: the live object made from the template, the
// template's raw JSON, and the databases and "Globals" scene it depends on. The constant serves
// both as the resource name to instantiate and as the file path below "resources", so the first
// two cases look at the same template. Part searches live objects, while Named and ButtonCall
// search the JSON tree.
constexpr const char* kTemplate = "RateWindow/RateGameWnd";

// Searching from a given root matters for names that occur more than once: "ButtonText" is under
// both buttons and "ProblemText" under each item, so those lookups start from the parent found
// first.
GameObject* Part(GameObject* root, const std::string& name) { return MegaBehavior::GetChild(name, root); }

// The object named `name` in a content tree (pre-order, first wins).
const json* Named(const json& o, const std::string& name) {
  // An object without a name counts as "" instead of throwing. The pointer returned leads into the
  // caller's tree, so the tree must outlive it.
  if (o.value("name", "") == name) return &o;
  if (!o.contains("children")) return nullptr;
  for (const auto& c : o["children"])
    if (const json* found = Named(c, name)) return found;
  return nullptr;
}

// Returns the single call wired to the named button. A missing object, no Button, or any number of
// calls other than one gives JSON null, which equals no expected call, so the comparison fails.
json ButtonCall(const json& tree, const std::string& name) {
  const json* o = Named(tree, name);
  if (!o) return nullptr;
  for (const auto& c : (*o)["components"])
    if (c["type"] == "Button" && c["onClick"].size() == 1) return c["onClick"][0];
  return nullptr;
}

TEST(RateWindowContent, TheTemplateHasEveryNameTheWindowUses) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  GameObject* wnd = e.resources().Instantiate(kTemplate);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->GetComponent<Window>(), nullptr);
  auto* rate = wnd->GetComponent<RateGameWnd>();
  ASSERT_NE(rate, nullptr);
  EXPECT_GE(rate->defaultRate, 1);
  EXPECT_LE(rate->defaultRate, 5);
  // Must pass before the loop below indexes the poses, hence the ASSERT.
  ASSERT_FALSE(RateSlider::Unusable(rate->handlePoses, rate->digitsRotation).has_value());
  // Poses are indexed by the rate itself. The loop stops one short of kMaxRate because it reads i
  // + 1.
  for (int i = RateSlider::kMinRate; i < RateSlider::kMaxRate; ++i)
    EXPECT_FLOAT_EQ(rate->handlePoses[i + 1] - rate->handlePoses[i], RateSlider::kStepWidth) << i;

  for (const char* name : {"Background", "Content", "Title", "Digits", "SliderHandle", "Frame", "Slider", "ButtonRate",
                           "ButtonSend", "ProblemsList"})
    EXPECT_NE(Part(wnd, name), nullptr) << name;
  EXPECT_NE(Part(wnd, "Title")->GetComponent<engine::TextMesh>(), nullptr);
  EXPECT_NE(Part(wnd, "SliderHandle")->GetComponent<DraggHandler>(), nullptr);
  EXPECT_TRUE(Part(wnd, "SliderHandle")->GetComponent<engine::Image>()->raycastTarget);
  for (const char* button : {"ButtonRate", "ButtonSend"}) {
    GameObject* label = Part(Part(wnd, button), "ButtonText");
    ASSERT_NE(label, nullptr) << button;
    EXPECT_NE(label->GetComponent<engine::TextMesh>(), nullptr) << button;
  }
  // The window opens with the rate button showing; the send button waits inactive.
  EXPECT_TRUE(Part(wnd, "ButtonRate")->activeSelf());
  EXPECT_FALSE(Part(wnd, "ButtonSend")->activeSelf());

  auto* frame = Part(wnd, "Frame")->GetComponent<engine::Animator>();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->controller(), nullptr);
  EXPECT_TRUE(frame->HasParameter("Bounce"));
  // The parameter alone is not enough: the first layer also needs a state of that name, and a
  // state that is found has an index of 0 or more.
  EXPECT_GE(frame->controller()->layers[0].FindState("Bounce"), 0);

  auto* list = Part(wnd, "ProblemsList")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(list, nullptr);
  // The list starts unseen by its alpha while its object may stay active, so it must also let
  // raycasts through, or it would catch taps meant for what lies behind it.
  EXPECT_EQ(list->alpha, 0.0f);
  EXPECT_FALSE(list->blocksRaycasts);
  for (int i = 1; i <= RateGameWnd::kProblems; ++i) {
    GameObject* item = Part(wnd, "ProblemItem" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    EXPECT_NE(item->GetComponent<engine::Button>(), nullptr) << i;
    ASSERT_NE(Part(item, "ProblemText"), nullptr) << i;
    EXPECT_NE(Part(item, "ProblemText")->GetComponent<engine::TextMesh>(), nullptr) << i;
    ASSERT_NE(Part(item, "ProblemTick"), nullptr) << i;
    // No problem starts out ticked.
    EXPECT_FALSE(Part(item, "ProblemTick")->activeSelf()) << i;
  }
}

TEST(RateWindowContent, ButtonsCallTheWindowsOperations) {
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/resources/" + kTemplate + ".json");
  const json tree = json::parse(in);
  // Builds the whole expected call. The comparison covers the full JSON object, so an extra or
  // missing key fails as well as a wrong operation.
  auto wired = [](const std::string& op) { return json{{"ref", "RateGameWnd"}, {"component", "RateGameWnd"}, {"operation", op}}; };
  EXPECT_EQ(ButtonCall(tree, "ButtonRate"), wired("OnButtonRatePress"));
  EXPECT_EQ(ButtonCall(tree, "ButtonSend"), wired("OnButtonSendPress"));
  for (int i = 1; i <= RateGameWnd::kProblems; ++i) {
    json call = wired("SelectProblemItem");
    // The argument is the item's own number: "ProblemItem3" must call SelectProblemItem with 3.
    call["argument"] = i;
    EXPECT_EQ(ButtonCall(tree, "ProblemItem" + std::to_string(i)), call) << i;
  }
}

TEST(RateWindowContent, TextsExistAndAListedPopupIsShownByTheStory) {
  SQLite::Database texts(std::string(VALDRA_DB_DIR) + "/localization.db", SQLite::OPEN_READONLY);
  // The keys are matched exactly as spelled here, "tittle" included.
  std::vector<std::string> keys{"rate_tittle", "rate_tittle2", "rate_button", "rate_send"};
  for (int i = 1; i <= RateGameWnd::kProblems; ++i) keys.push_back("rate_answer" + std::to_string(i));
  for (const auto& key : keys) {
    SQLite::Statement q(texts, "SELECT English FROM Generic WHERE key = ?");
    q.bind(1, key);
    // No row means the key is missing, and a row with an empty text is caught separately on the
    // next line.
    ASSERT_TRUE(q.executeStep()) << key;
    EXPECT_FALSE(q.getColumn(0).getString().empty()) << key;
  }

  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/Globals.json");
  const json globals = json::parse(in);
  // The search covers the scene's first root object and what is below it, so "Global" must be
  // found there.
  const json* root = Named(globals["objects"][0], "Global");
  ASSERT_NE(root, nullptr);
  std::vector<int> listed;
  for (const auto& c : (*root)["components"])
    if (c["type"] == "Settings") listed = c["rateGameAfterPopups"].get<std::vector<int>>();
  ASSERT_FALSE(listed.empty());
  SQLite::Database dict(std::string(VALDRA_DB_DIR) + "/dictionary.db", SQLite::OPEN_READONLY);
  int zones = 0;
  for (int popup : listed) {
    SQLite::Statement q(dict, "SELECT COUNT(*) FROM OnLevelZone WHERE popups_id = ?");
    q.bind(1, popup);
    // COUNT(*) gives one row even when nothing matches, so a popup without zones simply adds 0.
    // One zone over the whole list is enough.
    q.executeStep();
    zones += q.getColumn(0).getInt();
  }
  EXPECT_GE(zones, 1) << "no zone shows a popup after which the game asks for a rating";
}

}  // namespace
