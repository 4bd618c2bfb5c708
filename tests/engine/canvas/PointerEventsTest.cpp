/*
 * Feeds queued pointer input through the event system and compares the handler calls it causes, in
 * order, with an expected string. Recorder and PressOnly write into one journal shared by the
 * fixture, so the order between objects shows as well as the order within one. Input calls only
 * queue; a Tick has to run before Take() can return anything from them.
 */
#include <gtest/gtest.h>

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine {
namespace {

// Writes every pointer event it receives as "Name.event".
class Recorder : public Component,
                 public IPointerClickHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  test::Journal* journal = nullptr;
  std::vector<int> clickCounts;
  bool destroyOnDown = false;

  void OnPointerClick(PointerEventData& d) override {
    // The count goes into its own list because the journal text carries only the event's name.
    clickCounts.push_back(d.clickCount);
    Add("click");
  }
  void OnPointerDown(PointerEventData&) override {
    Add("down");
    // This deletes the recorder itself, so it has to stay the last statement: no member may be
    // touched after it.
    if (destroyOnDown) gameObject().engine().DestroyImmediate(&gameObject());
  }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Add("potential"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
  void OnDrop(PointerEventData& d) override { Add("drop(" + (d.pointerDrag ? d.pointerDrag->name() : "?") + ")"); }

 private:
  void Add(const std::string& what) { journal->Add(name() + "." + what); }
};

// Only presses: a button-like object inside something that scrolls.
class PressOnly : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  test::Journal* journal = nullptr;
  void OnPointerDown(PointerEventData&) override { journal->Add(name() + ".down"); }
  void OnPointerUp(PointerEventData&) override { journal->Add(name() + ".up"); }
};

}  // namespace

class PointerEvents : public ::testing::Test {
 protected:
  test::ScopedScreen screen{800, 600};
  Engine e;
  test::Journal journal;
  GameObject* canvas = test::MakeCanvas(e);
  GameObject* icon = Recorded(test::MakeBox(e, canvas, "Icon", {0, 0}, {100, 100}));
  GameObject* slot = Recorded(test::MakeBox(e, canvas, "Slot", {300, 0}, {100, 100}));
  EventSystem& events = EventSystem::Of(e);

  GameObject* Recorded(GameObject* go) {
    go->AddComponent<Recorder>()->journal = &journal;
    return go;
  }
  // Empties the journal as it reads it, so an expectation covers only the events since the
  // previous Take().
  std::string Take() {
    std::string s = journal.Joined();
    journal.calls.clear();
    return s;
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) e.Tick(dt);
  }
};

TEST_F(PointerEvents, InputIsDispatchedFromTheNextTickByPositionOrByObject) {
  events.Tap({50, 50});
  // Nothing has been dispatched yet; the tick that follows delivers the whole tap, press and
  // release, in one frame.
  EXPECT_EQ(Take(), "");
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "Icon.down Icon.potential Icon.up Icon.click");
  EXPECT_TRUE(events.pointerDownThisFrame());
  e.Tick(0.02f);
  EXPECT_FALSE(events.pointerDownThisFrame());

  ASSERT_TRUE(events.TapObject("Canvas/Slot"));
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "Slot.down Slot.potential Slot.up Slot.click");

  ASSERT_TRUE(events.DragObject("Canvas/Icon", "Canvas/Slot", 2));
  // Four ticks are enough for the press, two moves and the release. The first move gives both
  // begin and drag, the second only drag.
  Frames(4);
  EXPECT_EQ(Take(), "Icon.down Icon.potential Icon.begin Icon.drag Icon.drag Icon.up Slot.drop(Icon) Icon.end");

  LogCapture log;
  EXPECT_FALSE(events.TapObject("Canvas/Nothing"));
  EXPECT_TRUE(log.Contains("no such active object"));
  EXPECT_FALSE(events.hasQueuedInput());
}

TEST_F(PointerEvents, DragBeginsPastTheThresholdAndReleasesAsUpDropEnd) {
  events.PointerDown({50, 50});
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "Icon.down Icon.potential");
  events.PointerMove({59, 50});  // 9 px: not yet
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "");
  EXPECT_FALSE(events.pointer().dragging);

  // The refused press leaves the earlier one in force, so the moves continue it and no second
  // "Icon.down" appears in the journal.
  events.Drag({59, 50}, {350, 50}, 3);  // its own down is refused: the pointer is held
  // Capturing can start after the call because the refusal is logged when the queued press is
  // dispatched, inside Frames().
  LogCapture log;
  Frames(5);
  EXPECT_TRUE(log.Contains("pressed again"));
  EXPECT_EQ(Take(), "Icon.begin Icon.drag Icon.drag Icon.drag Icon.up Slot.drop(Icon) Icon.end");
  EXPECT_FALSE(events.pointer().dragging);
  EXPECT_FALSE(events.hasQueuedInput());
}

TEST_F(PointerEvents, NoClickAfterADragEvenWhenReleasedOnThePressedObject) {
  // The 30 pixel move stays within Icon (0..100), so Icon is drag source and drop target at once,
  // and still gets no click.
  events.Drag({50, 50}, {80, 50}, 2);
  Frames(4);
  EXPECT_EQ(Take(), "Icon.down Icon.potential Icon.begin Icon.drag Icon.drag Icon.up Icon.drop(Icon) Icon.end");

  events.PointerDown({50, 50});
  // The release lies over Slot, but the up goes to Icon, which took the press. With no move queued
  // in between, no drag begins despite the 300 pixels.
  events.PointerUp({350, 50});  // released elsewhere: no click either
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "Icon.down Icon.potential Icon.up");
}

TEST_F(PointerEvents, RepeatedPressesOnTheSameObjectWithinMultiClickTimeCount) {
  auto* rec = icon->GetComponent<Recorder>();
  events.Tap({50, 50});
  e.Tick(0.02f);
  events.Tap({60, 60});
  e.Tick(0.25f);  // 0.25 s after the first
  events.Tap({50, 50});
  // The gap is measured from the previous press, not the first: this tap comes 0.54 s after the
  // first one and still counts as the third. Gaps of 0.29 s and 0.31 s fall on either side of the
  // limit.
  e.Tick(0.29f);
  events.Tap({50, 50});
  e.Tick(0.31f);  // too late: counting starts again
  events.TapObject(*slot);
  e.Tick(0.02f);
  events.Tap({50, 50});  // another object was pressed in between
  e.Tick(0.02f);
  // Only Icon's recorder is read, so the tap on Slot adds no entry here; it shows only in the last
  // count being 1 again.
  EXPECT_EQ(rec->clickCounts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(PointerEvents, EventsBubbleToTheFirstHandlingParent) {
  GameObject* glyph = test::MakeBox(e, icon, "Glyph", {10, 10}, {20, 20});  // an image, no handler
  events.Tap({20, 20});
  e.Tick(0.02f);
  EXPECT_EQ(Take(), "Icon.down Icon.potential Icon.up Icon.click");
  // The hit object and the handling object are kept apart: the pointer is over Glyph although Icon
  // received the events.
  EXPECT_EQ(events.pointer().pointerEnter.Get(), glyph);
}

TEST_F(PointerEvents, ADragTakenByAParentEndsTheChildsPressWhenItBegins) {
  GameObject* button = test::MakeBox(e, icon, "Button", {0, 0}, {50, 50});
  button->AddComponent<PressOnly>()->journal = &journal;
  // Button handles no drag events, so the drag goes up to Icon. Button gets its up as soon as the
  // drag begins and therefore none at the release. The end point (25, 85) is above Button (0..50)
  // but inside Icon (0..100), which makes Icon the drop target.
  events.Drag({25, 25}, {25, 85}, 2);
  Frames(4);
  EXPECT_EQ(Take(), "Button.down Icon.potential Icon.begin Button.up Icon.drag Icon.drag Icon.drop(Icon) Icon.end");
}

TEST_F(PointerEvents, AnObjectDestroyedByItsHandlerEndsItsGestureQuietly) {
  icon->GetComponent<Recorder>()->destroyOnDown = true;
  // The moves and the release are still queued when the press destroys Icon. They reach no
  // handler, not even Slot's drop, and the pointer does not stay held.
  events.Drag({50, 50}, {350, 50}, 2);
  Frames(4);
  EXPECT_EQ(Take(), "Icon.down");
  EXPECT_FALSE(events.pointerHeld());
}

}  // namespace engine
