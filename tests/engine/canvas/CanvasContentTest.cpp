/*
 * Loads UI from JSON content and checks that a button's onClick entries reach operations of a
 * component, and that wrong entries fail the load with a message naming the place. The fixture
 * registers a Shop component whose operations write to a journal; a test writes a scene with one
 * button, loads it, gives the Shop its journal and then clicks. The last test makes a template
 * under a parent and checks where its anchors put it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/engine/core/Probe.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine {
namespace {

class Shop : public Component {
 public:
  // Null after a load, since the scene creates the component. A test must set it before an
  // operation runs, as the operations use it unchecked.
  test::Journal* journal = nullptr;
  void Open() { journal->Add("Shop.Open"); }
  void Say(const std::string& text) { journal->Add("Say(" + text + ")"); }
  void SelectTab(int index) { journal->Add("SelectTab(" + std::to_string(index) + ")"); }
  // std::to_string prints a float with six decimals, hence "Fade(0.500000)" in the table.
  void Fade(float seconds) { journal->Add("Fade(" + std::to_string(seconds) + ")"); }
  void Redraw(int type, int building) {
    journal->Add("Redraw(" + std::to_string(type) + "," + std::to_string(building) + ")");
  }
};

}  // namespace

class CanvasContent : public ::testing::Test {
 protected:
  // Sets the size that the canvas and the expected rectangles are based on. Members are destroyed
  // in reverse order, so the engine goes first, while the journal and the directory still exist.
  test::ScopedScreen screen{800, 600};
  test::TempDir dir;
  test::Journal journal;
  Engine e;

  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "resources");
    e.scenes().SetContentRoot(dir.path().string());
    RegisterEngineTypes(e.types());
    // Content can call just the operations registered here, by these strings. The member
    // function's parameters decide which "argument" the JSON must give.
    e.types().Register<Shop>("Shop").Operation("Open", &Shop::Open).Operation("Say", &Shop::Say)
        .Operation("SelectTab", &Shop::SelectTab).Operation("Fade", &Shop::Fade)
        .Operation("Redraw", &Shop::Redraw);
  }
  // onClick is raw JSON put into the button unchanged. The button hangs in the bottom-right
  // corner: its right edge is at 800 - 10 = 790, so at 100 wide it starts at x = 690, and at y =
  // 10.
  void Write(const std::string& scene, const std::string& onClick) {
    std::ofstream(dir.path() / "scenes" / (scene + ".json")) << R"({"objects": [
      {"name": "Shop", "components": [{"type": "Shop"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "anchoredPosition": [-10, 10], "sizeDelta": [100, 40]},
          {"type": "Image", "color": [1, 1, 1, 0.5]},
          {"type": "Button", "onClick": )" + onClick + R"(}]}]}]})";
  }
};

TEST_F(CanvasContent, ClickCallsTheWiredOperationThenCodeListenersWhileInteractable) {
  Write("Menu", R"([{"ref": "Shop", "component": "Shop", "operation": "Open"}])");
  e.scenes().LoadScene("Menu");
  // Has to come after LoadScene, which creates the Shop, and before the tap.
  e.Find("Shop")->GetComponent<Shop>()->journal = &journal;
  GameObject* ok = e.Find("Canvas/Ok");
  ASSERT_NE(ok, nullptr);
  // Placed from the bottom-right corner of the screen-sized canvas.
  EXPECT_EQ(ok->GetComponent<RectTransform>()->GetWorldRect(), (Rect{690, 10, 100, 40}));
  auto* button = ok->GetComponent<Button>();
  // Added after the wired call from the content, and called after it.
  button->onClick.AddListener([&] { journal.Add("listener"); });

  EventSystem::Of(e).TapObject(*ok);
  e.Tick(0.02f);
  EXPECT_EQ(journal.Joined(), "Shop.Open listener");

  journal.calls.clear();
  // The group sits on the canvas, not on the button, and still blocks the click: being
  // interactable depends on the parents too.
  e.Find("Canvas")->AddComponent<CanvasGroup>()->interactable = false;
  EventSystem::Of(e).TapObject(*ok);
  e.Tick(0.02f);
  EXPECT_EQ(journal.Joined(), "");
}

// Wiring is checked when the scene loads, not at the click. The message must name the file, the
// index in the list and the operation, so that the author of the content can find the entry.
TEST_F(CanvasContent, AWiredCallToAMissingOperationFailsTheLoadNamingThePlace) {
  Write("Broken", R"([{"ref": "Shop", "component": "Shop", "operation": "Close"}])");
  try {
    e.scenes().LoadScene("Broken");
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("Broken.json"), std::string::npos) << what;
    EXPECT_NE(what.find("onClick[0]"), std::string::npos) << what;
    EXPECT_NE(what.find("no operation 'Close'"), std::string::npos) << what;
  }
}

// Content passes one argument to an operation that takes a text, an int or a float (a tab its
// index), or two ints as an array (a building type and a building); an argument that does not
// fit the operation fails the load.
TEST_F(CanvasContent, WiredCallsWithOneArgumentTable) {
  struct Case {
    // The rest of the JSON entry after "component", so a case can leave out the argument or
    // misspell its key.
    const char* call;
    const char* journal;  // nullptr: the load fails
    // A part of the expected message; "" for the cases that load.
    const char* error;
  };
  // Pairs of cases mark the limits: 2147483647 is the largest 32-bit int and passes, one more is
  // out of range. A float operation takes the integer 2, but an int operation refuses 2.5 and the
  // text "2".
  const std::vector<Case> cases{
      {R"("operation": "Say", "argument": "tap")", "Say(tap)", ""},
      {R"("operation": "SelectTab", "argument": 2)", "SelectTab(2)", ""},
      {R"("operation": "Fade", "argument": 0.5)", "Fade(0.500000)", ""},
      {R"("operation": "Fade", "argument": 2)", "Fade(2.000000)", ""},
      {R"("operation": "SelectTab", "argument": 2.5)", nullptr, "expected an integer"},
      {R"("operation": "SelectTab", "argument": 2147483648)", nullptr, "out of range"},
      {R"("operation": "SelectTab", "argument": "2")", nullptr, "expected an integer"},
      {R"("operation": "Say", "argument": 1)", nullptr, "takes a text"},
      {R"("operation": "Say")", nullptr, "needs an \"argument\""},
      {R"("operation": "Open", "argument": "x")", nullptr, "takes no argument"},
      {R"("operation": "Open", "args": "x")", nullptr, "unknown key 'args'"},
      {R"("operation": "Redraw", "argument": [1, 0])", "Redraw(1,0)", ""},
      {R"("operation": "Redraw", "argument": [-6, 2147483647])", "Redraw(-6,2147483647)", ""},
      {R"("operation": "Redraw", "argument": [1])", nullptr, "takes two ints as [a, b]"},
      {R"("operation": "Redraw", "argument": [1, 0, 2])", nullptr, "takes two ints as [a, b]"},
      {R"("operation": "Redraw", "argument": 1)", nullptr, "takes two ints as [a, b]"},
      {R"("operation": "Redraw", "argument": [1, 0.5])", nullptr, "expected an integer"},
      {R"("operation": "Redraw", "argument": [1, "0"])", nullptr, "expected an integer"},
      {R"("operation": "Redraw", "argument": [2147483648, 0])", nullptr, "out of range"},
      {R"("operation": "Redraw")", nullptr, "needs an \"argument\""},
      {R"("operation": "SelectTab", "argument": [1, 0])", nullptr, "expected an integer"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A scene name of its own for each case: Call0, Call1 and so on.
    const std::string scene = "Call" + std::to_string(n++);
    Write(scene, std::string(R"([{"ref": "Shop", "component": "Shop", )") + c.call + "}]");
    journal.calls.clear();
    try {
      e.scenes().LoadScene(scene);
      // A case that should have failed stops the test here, before its null journal text is
      // compared.
      ASSERT_NE(c.journal, nullptr) << c.call << ": loaded";
      // Set again for each case, because every load makes a new Shop.
      e.Find("Shop")->GetComponent<Shop>()->journal = &journal;
      // Calls the event directly, without a tap or a tick, as the argument passing is what matters
      // here.
      e.Find("Canvas/Ok")->GetComponent<Button>()->onClick.Invoke();
      EXPECT_EQ(journal.Joined(), c.journal) << c.call;
    } catch (const ContentError& error) {
      const std::string what = error.what();
      // Catches the opposite mistake, a good case that failed to load, and prints its message.
      EXPECT_EQ(c.journal, nullptr) << c.call << ": " << what;
      EXPECT_NE(what.find(c.error), std::string::npos) << c.call << ": " << what;
      EXPECT_NE(what.find("onClick[0]"), std::string::npos) << what;
    }
  }
}

TEST_F(CanvasContent, ATemplatesAnchoredPositionIsMeasuredInTheParentItIsMadeUnder) {
  std::ofstream(dir.path() / "resources" / "Badge.json") << R"({"name": "Badge", "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
     "anchoredPosition": [-5, -5], "sizeDelta": [10, 10]}]})";
  GameObject* canvas = test::MakeCanvas(e);
  GameObject* cell = test::MakeBox(e, canvas, "Cell", {100, 100}, {60, 40}, false);
  // The parent is given at creation, so the anchors refer to the cell and not to the canvas.
  GameObject* badge = e.resources().Instantiate("Badge", cell);
  ASSERT_NE(badge, nullptr);
  // The cell's top-right corner is (160, 140); 5 inward gives (155, 135) for the badge's own
  // top-right corner, and its size of 10 puts the origin at (145, 125). Measured in the canvas it
  // would be (785, 585).
  EXPECT_EQ(badge->GetComponent<RectTransform>()->GetWorldRect(), (Rect{145, 125, 10, 10}));
}

}  // namespace engine
