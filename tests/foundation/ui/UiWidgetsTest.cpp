/*
 * Checks a set of small UI behaviours on one canvas: pointer adapters, a draggable icon, a timed
 * toast, button sounds and an image scaler. Gestures are handed to the EventSystem and play out as
 * Frames steps the engine, so a test has to run enough frames before it looks at the outcome.
 * Listeners note what they receive in heard, in order of arrival, while sounds are read back from
 * PlayedSounds. Tests about sound call WithSound first, which clears that record and sets up the
 * sound manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/ui/ButtonClickSound.hpp"
#include "foundation/ui/ButtonController.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "foundation/ui/DraggHandler.hpp"
#include "foundation/ui/Draggable.hpp"
#include "foundation/ui/DropHandler.hpp"
#include "foundation/ui/ImageScaler.hpp"
#include "foundation/ui/InfoItem.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace {

using engine::GameObject;
using Phase = DraggHandler::DragPhase;

// The initialisers of canvas and events both use e, so e has to stay declared above them.
class UiWidgetsTest : public ::testing::Test {
 protected:
  engine::test::ScopedScreen screen{800, 600};
  engine::Engine e;
  GameObject* canvas = engine::test::MakeCanvas(e);
  engine::EventSystem& events = engine::EventSystem::Of(e);
  std::vector<std::string> heard;

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) e.Tick(dt);
  }
  // The global sound manager, with the press sound.
  void WithSound() {
    // The record is reached through a global accessor and can hold sounds from an earlier test;
    // the exact lists compared later need it empty.
    engine::PlayedSounds::Get().Clear();
    GameObject* globals = e.CreateObject("Global");
    // Kept inactive until the clips and the Global's manager field are set, so the components
    // don't wake half configured.
    globals->SetActive(false);
    globals->AddComponent<engine::AudioSource>();
    auto* audio = globals->AddComponent<SimpleAudioManager>();
    audio->audioClips = {engine::AudioClip::Make("button-press", 0.1f)};
    globals->AddComponent<Global>()->SimpleAudioManager = audio;
    globals->SetActive(true);
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& p : engine::PlayedSounds::Get().entries()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(UiWidgetsTest, PointerAdaptersRaiseTheirEventsUnlessDisabled) {
  for (bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "disabled" : "enabled");
    heard.clear();
    GameObject* icon = engine::test::MakeBox(e, canvas, "Icon", {0, 0}, {100, 100});
    GameObject* cell = engine::test::MakeBox(e, canvas, "Cell", {300, 0}, {100, 100});
    auto* click = icon->AddComponent<ClickHandler>();
    auto* drag = icon->AddComponent<DraggHandler>();
    auto* drop = cell->AddComponent<DropHandler>();
    // One flag for the three adapters, so the second pass sends the same gestures and expects
    // silence.
    click->disableHandler = drag->disableHandler = drop->disableHandler = disabled;
    click->onClick.AddListener([this](engine::PointerEventData&) { heard.push_back("click"); });
    drag->onDrag.AddListener([this](engine::PointerEventData&, Phase p) { heard.push_back("drag" + std::to_string(int(p))); });
    drop->onDrop.AddListener([this](engine::PointerEventData& d) {
      // The drop names the object being dragged, which shows that the cell learns what landed on
      // it; "?" stands in when there is none.
      heard.push_back("drop(" + (d.pointerDrag ? d.pointerDrag->name() : std::string("?")) + ")");
    });

    ASSERT_TRUE(events.TapObject(*icon));
    Frames(1);
    ASSERT_TRUE(events.DragObject(*icon, *cell, 2));
    Frames(4);
    // The tap accounts for the first "drag0" and the click: pressing reports phase 0 even if no
    // drag follows. The gesture then gives phases 0 and 1, phase 2 once per step, the drop, and
    // phase 3 last. The drop thus arrives before the drag ends, and the drag leaves no click
    // behind.
    if (disabled)
      EXPECT_TRUE(heard.empty());
    else
      EXPECT_EQ(heard, (std::vector<std::string>{"drag0", "click", "drag0", "drag1", "drag2", "drag2",
                                                  "drop(Icon)", "drag3"}));
    // Removed so that the next pass, which places its boxes at the same spots, doesn't hit these.
    e.DestroyImmediate(icon);
    e.DestroyImmediate(cell);
  }
}

TEST_F(UiWidgetsTest, DraggableFollowsThePointerOnTopAndLetsTheDropThrough) {
  GameObject* cell = engine::test::MakeBox(e, canvas, "Cell", {300, 0}, {100, 100});
  GameObject* icon = engine::test::MakeBox(e, canvas, "Icon", {0, 0}, {100, 100});
  GameObject* other = engine::test::MakeBox(e, canvas, "Other", {600, 0}, {50, 50});
  auto* group = icon->AddComponent<engine::CanvasGroup>();
  icon->AddComponent<Draggable>();
  icon->AddComponent<DraggHandler>()->onDrag.AddListener([&](engine::PointerEventData&, Phase p) {
    // Sampled during the drag itself, because the group blocks raycasts again once the drag is
    // over. While it doesn't, the pointer reaches the cell beneath the icon.
    if (p == Phase::Drag) heard.push_back(group->blocksRaycasts ? "blocking" : "see-through");
  });
  cell->AddComponent<DropHandler>()->onDrop.AddListener([this](engine::PointerEventData&) { heard.push_back("drop"); });

  // Starts inside Icon and ends inside Cell. The end differs from the start in y as well, so
  // following only x would be noticed.
  events.Drag({50, 50}, {350, 60}, 2);
  Frames(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"see-through", "see-through", "drop"}));
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(icon->transform().position().x, 350.0f);
  EXPECT_EQ(icon->transform().position().y, 60.0f);
  // Icon was created before Other, yet ends as the last child of the canvas, where it is drawn on
  // top; Other moves down to second last.
  EXPECT_EQ(icon->GetSiblingIndex(), canvas->childCount() - 1);
  EXPECT_EQ(other->GetSiblingIndex(), canvas->childCount() - 2);
}

TEST_F(UiWidgetsTest, InfoItemLivesUntilItsFrameTimesReachItsLifetime) {
  struct Case {
    float lifeTime, dt;
    int frames;  // the frame in which it goes
  };
  e.SetMaxFrameTime(1.0f);  // frames slower than the default bound
  // Times that add up exactly count as reached: 6 x 0.5 = 3. Otherwise the toast goes in the first
  // frame past its lifetime: three frames of 0.3 make 0.9, the fourth 1.2. A lifetime of 0 still
  // lasts until the first frame.
  for (const Case& c : std::vector<Case>{{3.0f, 0.5f, 6}, {3.0f, 0.75f, 4}, {1.0f, 0.3f, 4}, {0.0f, 0.1f, 1}}) {
    SCOPED_TRACE(std::to_string(c.lifeTime) + " s at " + std::to_string(c.dt));
    GameObject* toast = e.CreateObject("Toast");
    auto* item = toast->AddComponent<InfoItem>();
    item->lifeTime = c.lifeTime;
    engine::Handle<GameObject> alive(toast);
    Frames(c.frames - 1, c.dt);
    EXPECT_TRUE(alive);
    Frames(1, c.dt);
    EXPECT_FALSE(alive);
  }
}

TEST_F(UiWidgetsTest, ButtonSoundsAndAnimationTap) {
  WithSound();
  GameObject* button = engine::test::MakeBox(e, canvas, "Button", {0, 0}, {100, 100});
  button->AddComponent<ButtonClickSound>();
  auto* controller = button->AddComponent<ButtonController>();
  int taps = 0;
  controller->OnTap.AddListener([&taps] { ++taps; });

  ASSERT_TRUE(events.TapObject(*button));
  Frames(1);
  EXPECT_EQ(Played(), std::vector<std::string>{"button-press"});

  // The four calls together may add only one tap and one press sound to what the pointer tap
  // played. Case matters: were it ignored, "Tap" and "tap" would count twice.
  for (const char* name : {"Tap", "press", "", "tap"}) controller->OnButtonAnimation(name);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"button-press", "button-press"}));
}

// Content wires a button to the controller's animation call with its argument.
TEST_F(UiWidgetsTest, ContentCallsOnButtonAnimationWithItsName) {
  WithSound();
  // The tree names its components by type, so the types have to be registered before Build reads
  // it.
  RegisterFoundationTypes(e.types());
  const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Tap", "components": [
      {"type": "ButtonController"},
      {"type": "Button", "onClick": [
        {"ref": "Tap", "component": "ButtonController", "operation": "OnButtonAnimation", "argument": "tap"},
        {"ref": "Tap", "component": "ButtonController", "operation": "OnButtonAnimation", "argument": "Tap"}]}]})");
  auto roots = e.scenes().Build(tree, "resources/Tap.json", e.scenes().EnsureActiveScene(), canvas);
  ASSERT_EQ(roots.size(), 1u);
  int taps = 0;
  roots[0]->GetComponent<ButtonController>()->OnTap.AddListener([&taps] { ++taps; });
  // Invoked directly, with no pointer and no ButtonClickSound on the object, so the one sound must
  // come from the controller. The button makes two calls whose arguments differ only in case, and
  // just one may count.
  roots[0]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"button-press"});
}

TEST_F(UiWidgetsTest, ImageScalerFitsToTheGuiLayerElseToTheCanvas) {
  struct Case {
    bool guiLayer;
    glm::vec3 scale;
  };
  // Against the 200 x 100 layer both ratios are 2. Against the 800 x 600 canvas they are 800 / 100
  // = 8 and 600 / 50 = 12; the larger one is used on both axes, so the picture covers the area and
  // keeps its proportions, with z left at 1.
  for (const Case& c : std::vector<Case>{{true, {2.0f, 2.0f, 1.0f}}, {false, {12.0f, 12.0f, 1.0f}}}) {
    SCOPED_TRACE(c.guiLayer ? "GUI Layer" : "canvas");
    GameObject* layer = c.guiLayer ? engine::test::MakeBox(e, canvas, "GUI Layer", {0, 0}, {200, 100}, false) : nullptr;
    GameObject* picture = engine::test::MakeBox(e, canvas, "Picture", {0, 0}, {100, 50});
    picture->AddComponent<ImageScaler>();
    Frames(1);
    EXPECT_EQ(picture->transform().localScale(), c.scale);
    e.DestroyImmediate(picture);
    // The layer has to go before the second case, which expects the scaler to find none and turn
    // to the canvas.
    if (layer) e.DestroyImmediate(layer);
  }
}

}  // namespace
