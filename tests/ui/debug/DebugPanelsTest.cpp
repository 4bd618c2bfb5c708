// The debug panels outside their test scenes: with no services, no "Windows", no "GUI Layer" and
// no "TestButton", every button is refused with a logged line, never a crash; the test menu
// tolerates a missing entry; OnPopupEvent logs the popup's id.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "ui/debug/ButtonTestScript.hpp"
#include "ui/debug/DRAFT.hpp"
#include "ui/debug/EMenu.hpp"
#include "ui/debug/EMenuItem.hpp"

namespace {

// Both panels sit on one object in an engine with nothing else in it, so each press finds its
// target missing.
TEST(DebugPanels, EveryButtonWithoutItsServiceOrObjectIsRefusedWithALine) {
  engine::Engine e;
  engine::LogCapture log;
  engine::GameObject* panel = e.CreateObject("Panel");
  auto* draft = panel->AddComponent<DRAFT>();
  auto* windows = panel->AddComponent<ButtonTestScript>();
  // The first frame starts the components; the missing-button line checked below is logged by
  // then, before any button is pressed.
  e.Tick(0.02f);
  EXPECT_EQ(DRAFT::TestButton.Get(), nullptr);
  EXPECT_TRUE(log.Contains("DRAFT: no button on an object named 'TestButton'"));
  struct Case {
    const char* name;
    std::function<void()> press;
  };
  // The lambdas hold the two component pointers by reference, so they may only run while this
  // engine and these locals live.
  const Case cases[] = {
      {"InvokeWaypointEvent", [&] { draft->InvokeWaypointEvent(); }},
      {"InvokeKillEvent", [&] { draft->InvokeKillEvent(); }},
      {"LoadScene", [&] { draft->LoadScene(); }},
      {"ShowPopup", [&] { draft->ShowPopup(); }},
      {"ZoneEvent", [&] { draft->ZoneEvent(); }},
      {"HeroGetItemEvent", [&] { draft->HeroGetItemEvent(); }},
      {"HeroGetMoneyEvent", [&] { draft->HeroGetMoneyEvent(); }},
      {"HeroGetXpEvent", [&] { draft->HeroGetXpEvent(); }},
      {"ShowCharactersTasks", [&] { draft->ShowCharactersTasks(); }},
      {"ShowRateWindow", [&] { draft->ShowRateWindow(); }},
      {"ShowRaidWindow", [&] { draft->ShowRaidWindow(); }},
      {"SendRequest", [&] { draft->SendRequest(); }},
      {"InitiateTutorial", [&] { draft->InitiateTutorial(); }},
      {"updateBalace", [&] { windows->updateBalace(); }},
      {"GameOver", [&] { windows->GameOver(); }},
      {"LevelUp", [&] { windows->LevelUp(); }},
      {"Special", [&] { windows->Special(); }},
  };
  for (const Case& c : cases) {
    // Drops the start-up line and the previous press's line, so the count below belongs to this
    // press alone.
    log.Clear();
    EXPECT_NO_THROW(c.press()) << c.name;
    // Exactly one entry: a silent refusal (0) fails as much as one reported twice (2).
    EXPECT_EQ(log.entries().size(), 1u) << c.name;
  }
}

TEST(DebugPanels, TestTransitionEndsAndDropsItsGroup) {
  engine::Engine e;
  engine::GameObject* panel = e.CreateObject("Panel");
  auto* draft = panel->AddComponent<DRAFT>();
  // Set before the transition begins, so that 0.1 s is about five of the 0.02 s frames run below.
  draft->seconds = 0.1f;
  e.Tick(0.02f);
  draft->TestTransition();
  // No frame has run since the call, so the group must be made inside TestTransition itself.
  EXPECT_EQ(panel->childCount(), 1u);
  for (int i = 0; i < 10; ++i) e.Tick(0.02f);  // 0.2 s
  // Brings the total to 0.22 s, leaving a frame for a removal that takes effect late.
  e.Tick(0.02f);
  EXPECT_EQ(e.Find("Panel/TransitionGroup"), nullptr);
}

TEST(DebugPanels, OnPopupEventLogsThePopupsId) {
  engine::Engine e;
  engine::LogCapture log;
  auto* draft = e.CreateObject("Panel")->AddComponent<DRAFT>();
  auto ev = std::make_shared<PopupEvent>();
  ev->popupID = 7;
  // Called directly, with no bus and no frame run, so the handler must work before the component
  // has started.
  draft->OnPopupEvent(ev);
  EXPECT_EQ(log.Count("POPUP EVENT 7"), 1u);
}

TEST(DebugPanels, TheTestMenuLogsWhenMadeAndEmptiesItsEntrysLabel) {
  struct Case {
    const char* name;
    bool withEntry;
    bool withButton;
    // Null means no line is checked; the emptied label is the evidence instead.
    const char* logged;  // at start
  };
  const Case cases[] = {
      {"entry with button", true, true, nullptr},
      {"entry without button", true, false, "EMenu: 'MenuItem1' has no button label to clear"},
      {"no entry", false, false, "EMenu: no entry 'MenuItem1' to clear"},
  };
  for (const Case& c : cases) {
    // A new engine and capture for each case keep the counts of 1 from adding up across cases.
    engine::Engine e;
    engine::LogCapture log;
    engine::GameObject* menu = e.CreateObject("Menu");
    engine::TextMesh* label = nullptr;
    if (c.withEntry) {
      auto* item = e.CreateObject("MenuItem1", menu)->AddComponent<EMenuItem>();
      if (c.withButton) {
        engine::GameObject* button = e.CreateObject("Button", &item->gameObject());
        item->button = engine::Handle<EButton>(button->AddComponent<EButton>());
        label = e.CreateObject("Label", button)->AddComponent<engine::TextMesh>();
        label->text = "Menu item";
      }
    }
    // Added after the entry is built, because the menu logs as soon as it is added and looks for
    // its entry by the first frame.
    menu->AddComponent<EMenu>();
    EXPECT_EQ(log.Count("TEST MEGA SYSTEM"), 1u) << c.name;
    e.Tick(0.02f);
    // Set only in the first case; the other two are judged by their logged line.
    if (label) {
      EXPECT_EQ(label->text, "") << c.name;
    }
    if (c.logged) {
      EXPECT_EQ(log.Count(c.logged), 1u) << c.name;
    }
  }
}

}  // namespace
