// The HUD's current-task block: what it shows for a target, when it slides on and off, the task
// button, the slide's landing, and the tutorial finger after popup 24.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "tests/ui/hud/OdinTaskWorld.hpp"

namespace {

using hud_test::OdinTaskWorld;
using Actions = PopupEvent::Actions;

// A story popup with a target closes: the block shows that target.
TEST(OdinTask, APopupWithATargetFillsTheBlockFromTheTargetsOwnRows) {
  const struct {
    int target;
    const char* text;   // on the label afterwards
    const char* icon;   // "" = hidden
    const char* logged; // "" = nothing to say
  } cases[] = {
      {901, "Bring bolts to the workshop", "Equipment/Bolt", ""},  // BringItemToBuilding
      {902, "Kill the bandits", "targets/bandit", ""},             // KillEnemies
      {903, "Reach the lake", "", ""},                              // no icon
      {904, "old text", "Equipment/Rope", "no Targets text 904"},   // FindItem, no text row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    OdinTaskWorld w;
    w.Boot();
    w.AddTarget(c.target, 0, "");
    w.AddTarget(1, 1, "");
    engine::LogCapture log;
    w.odin->updateTaskPopup(w.Popup(Actions::Close, 5, c.target));
    EXPECT_EQ(OdinTaskWorld::Text(w.text), c.text);
    EXPECT_EQ(OdinTaskWorld::Text(w.counter), "1");
    EXPECT_EQ(w.icon->activeSelf(), *c.icon != '\0');
    if (*c.icon) {
      EXPECT_EQ(OdinTaskWorld::Sprite(w.icon), c.icon);
    }
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(OdinTaskWorld::Sprite(w.avatar), "characters/nobody");  // no sender: kept
    EXPECT_FLOAT_EQ(w.odin->taskBlockXto, 560.0f);
    EXPECT_FALSE(w.button->activeSelf());
  }
}

// The senders come from the open rows counted: the later of two gives the avatar, both are
// logged, a done row's sender is not looked at.
TEST(OdinTask, TheLaterOfTwoOpenSendersGivesTheAvatarAndBothAreLogged) {
  OdinTaskWorld w;
  w.Boot();
  w.AddTarget(901, 0, "trader");
  w.AddTarget(902, 0, "hunter");
  w.AddTarget(901, 0, "smith");
  w.AddTarget(901, 1, "miller");
  w.AddTarget(901, 0, "");
  engine::LogCapture log;
  w.odin->updateTaskPopup(w.Popup(Actions::Close, 5, 901));
  EXPECT_EQ(OdinTaskWorld::Sprite(w.avatar), "characters/smith");
  EXPECT_EQ(log.Count("SENDER: trader"), 1u);
  EXPECT_EQ(log.Count("SENDER: smith"), 1u);
  EXPECT_FALSE(log.Contains("SENDER: hunter"));
  EXPECT_FALSE(log.Contains("SENDER: miller"));
  EXPECT_EQ(OdinTaskWorld::Text(w.counter), "4");
}

// A target the static data lacks, from a popup or a completion: logged, and the block neither
// moves nor hides its button.
TEST(OdinTask, ATargetWithoutItsRowLeavesTheBlockWhereItIs) {
  for (const bool completion : {false, true}) {
    SCOPED_TRACE(completion ? "completion" : "popup");
    OdinTaskWorld w;
    w.Boot();
    engine::LogCapture log;
    if (completion) {
      auto ev = std::make_shared<TargetEvent>();
      ev->status = TargetEvent::Status::Completed;
      ev->targetID = 999;
      w.odin->UpdateTasksOnTarget(ev);
    } else {
      w.odin->updateTaskPopup(w.Popup(Actions::Close, 5, 999));
    }
    EXPECT_TRUE(log.Contains("no Targets row 999"));
    EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
    EXPECT_TRUE(w.button->activeSelf());
  }
}

// Every popup event resets the background; only a Close with a target moves the block.
TEST(OdinTask, OnlyAClosedPopupWithATargetChangesTheBlock) {
  const struct {
    Actions action;
    int target;
  } cases[] = {{Actions::Request, 901}, {Actions::Show, 901}, {Actions::Close, 0}, {Actions::Close, -3}};
  for (const auto& c : cases) {
    OdinTaskWorld w;
    w.Boot();
    w.check->SetActive(true);
    w.odin->updateTaskPopup(w.Popup(c.action, 5, c.target));
    EXPECT_FALSE(w.check->activeSelf());
    EXPECT_EQ(OdinTaskWorld::Sprite(w.block), "ui/task-ord");
    EXPECT_EQ(OdinTaskWorld::Text(w.text), "old text");
    EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
    EXPECT_TRUE(w.button->activeSelf());
  }
}

TEST(OdinTask, ACompletedTargetThenAPopupRequestGoesBackToTheOrdinaryBackground) {
  OdinTaskWorld w;
  w.Boot(1.3f);
  w.AddTarget(902, 1, "hunter");
  w.AddTarget(903, 0, "");
  w.odin->UpdateTasksOnTarget(w.Target(TargetEvent::Status::Completed, 902));
  EXPECT_TRUE(w.check->activeSelf());
  EXPECT_EQ(OdinTaskWorld::Sprite(w.block), "ui/task-done");
  EXPECT_EQ(OdinTaskWorld::Text(w.text), "Kill the bandits");
  // The senders are read from the open rows: the done row's leaves the avatar as it was.
  EXPECT_EQ(OdinTaskWorld::Sprite(w.avatar), "characters/nobody");
  EXPECT_EQ(OdinTaskWorld::Text(w.counter), "1");
  EXPECT_FLOAT_EQ(w.odin->taskBlockXto, 560.0f * 1.3f);
  w.odin->updateTaskPopup(w.Popup(Actions::Request, 7, 0));
  EXPECT_FALSE(w.check->activeSelf());
  EXPECT_EQ(OdinTaskWorld::Sprite(w.block), "ui/task-ord");
  EXPECT_FLOAT_EQ(w.odin->taskBlockXto, 560.0f * 1.3f);  // still sliding on
}

TEST(OdinTask, ANewTargetOnlyRefreshesTheCounter) {
  OdinTaskWorld w;
  w.Boot();
  w.AddTarget(901, 0, "trader");
  w.AddTarget(902, 0, "");
  w.odin->UpdateTasksOnTarget(w.Target(TargetEvent::Status::New, 901));
  EXPECT_EQ(OdinTaskWorld::Text(w.counter), "2");
  EXPECT_EQ(OdinTaskWorld::Text(w.text), "old text");
  EXPECT_FALSE(w.check->activeSelf());
  EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
  // A completion without a target id shows the check mark, nothing else.
  w.odin->UpdateTasksOnTarget(w.Target(TargetEvent::Status::Completed, 0));
  EXPECT_TRUE(w.check->activeSelf());
  EXPECT_EQ(OdinTaskWorld::Text(w.text), "old text");
  EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
}

// hideTask has run once the target is the hidden x; the block may still be on its way.
bool Hidden(const OdinTaskWorld& w, float scale) { return w.odin->taskBlockXto == -890.0f * scale; }

TEST(OdinTask, TheBlockSlidesOffAfterFourOrThreeSecondsAndTheButtonReturnsASecondLater) {
  const struct {
    bool completion;
    float stay;
  } cases[] = {{false, 4.0f}, {true, 3.0f}};
  for (const auto& c : cases) {
    OdinTaskWorld w;
    w.Boot(2.0f);
    if (c.completion)
      w.odin->UpdateTasksOnTarget(w.Target(TargetEvent::Status::Completed, 901));
    else
      w.odin->updateTaskPopup(w.Popup(Actions::Close, 5, 901));
    w.Run(c.stay - 0.1f);
    EXPECT_FALSE(Hidden(w, 2.0f));
    EXPECT_FALSE(w.button->activeSelf());
    w.Run(0.2f);
    EXPECT_TRUE(Hidden(w, 2.0f));
    EXPECT_FALSE(w.button->activeSelf());
    w.Run(1.0f);
    EXPECT_TRUE(w.button->activeSelf());
  }
}

// Delayed calls are never cancelled: the first update's hideTask slides off a second update,
// and undoes a tap on the task button.
TEST(OdinTask, ALaterUpdateOrATapIsSlidOffByTheFirstPendingHide) {
  OdinTaskWorld w;
  w.Boot();
  w.odin->updateTaskPopup(w.Popup(Actions::Close, 5, 901));
  w.Run(2.0f);
  w.odin->UpdateTasksOnTarget(w.Target(TargetEvent::Status::Completed, 902));
  w.Run(2.1f);  // 4.1 s after the popup, 2.1 s after the completion
  EXPECT_TRUE(Hidden(w, 1.0f));
  w.odin->showTask();  // a tap while the completion's hideTask waits
  EXPECT_FALSE(w.button->activeSelf());
  EXPECT_FLOAT_EQ(w.odin->taskBlockXto, 560.0f);
  w.Run(1.0f);  // 5.1 s: the completion's hideTask, and the popup's showTaskButton
  EXPECT_TRUE(Hidden(w, 1.0f));
  EXPECT_TRUE(w.button->activeSelf());
}

TEST(OdinTask, TheTaskButtonAtGuiScaleZeroMeansNoMotion) {
  OdinTaskWorld w;
  w.Boot(1.0f);
  w.odin->guiScaleValue = 0.0f;  // before the game-started step
  const glm::vec3 before = w.block->transform().position();
  w.odin->showTask();
  EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
  EXPECT_FALSE(w.button->activeSelf());
  OdinTaskProbe::Step(*w.odin);
  EXPECT_EQ(w.block->transform().position(), before);
}

// The frame step ends the slide only on exact equality, so each step must land on the target:
// a slide on and off ends in a bounded number of frames at any GUI scale and frame time, and
// never passes the target on the way.
TEST(OdinTask, ASlideEndsExactlyOnItsTargetInBoundedFrames) {
  const float scales[] = {0.37f, 1.0f, 1.3f, 2.7f, 1234.5f};
  const float frames[] = {1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.25f};
  for (const float scale : scales) {
    for (const float dt : frames) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", frame " << dt);
      OdinTaskWorld w;
      w.Boot(scale);
      w.engine().time().deltaTime = dt;
      for (const bool on : {true, false}) {
        if (on)
          w.odin->showTask();
        else
          w.odin->hideTask();
        const float target = w.odin->taskBlockXto;
        const float start = w.block->transform().position().x;
        const float y = w.block->transform().position().y;
        int steps = 0;
        bool passed = false;
        while (w.odin->taskBlockXto != 0.0f && steps < 10000) {
          OdinTaskProbe::Step(*w.odin);
          const float x = w.block->transform().position().x;
          passed |= (x - target) * (start - target) < 0.0f;
          ++steps;
        }
        EXPECT_LE(static_cast<float>(steps) * dt, 3.0f + dt) << steps << " steps";
        EXPECT_FALSE(passed);
        EXPECT_NEAR(w.block->transform().position().x, target, 1e-6f * std::fabs(target));
        if (scale == 1.0f) {
          EXPECT_EQ(w.block->transform().position().x, target);  // a place it can hold
        }
        EXPECT_EQ(w.block->transform().position().y, y);
      }
    }
  }
}

// A slide turned back halfway (a completion just after a popup's block left) smooths on from
// where the block is, carrying its velocity, instead of jumping onto the new target.
TEST(OdinTask, ASlideTurnedBackMidwayGoesOnWithoutAJump) {
  for (const float dt : {1.0f / 60.0f, 1e-6f}) {
    SCOPED_TRACE(testing::Message() << "frame " << dt);
    OdinTaskWorld w;
    w.Boot(1.0f);
    w.engine().time().deltaTime = 1.0f / 60.0f;
    w.odin->showTask();
    for (int i = 0; i < 60 * 3 && w.odin->taskBlockXto != 0.0f; ++i) OdinTaskProbe::Step(*w.odin);
    w.odin->hideTask();
    for (int i = 0; i < 6; ++i) OdinTaskProbe::Step(*w.odin);
    const float midway = w.block->transform().position().x;
    ASSERT_GT(midway, -890.0f);
    ASSERT_LT(midway, 560.0f);
    w.odin->showTask();
    w.engine().time().deltaTime = dt;
    OdinTaskProbe::Step(*w.odin);
    EXPECT_NE(w.odin->taskBlockXto, 0.0f);
    EXPECT_LT(std::fabs(w.block->transform().position().x - midway), 100.0f);
    w.engine().time().deltaTime = 1.0f / 60.0f;
    int steps = 0;
    while (w.odin->taskBlockXto != 0.0f && steps < 600) OdinTaskProbe::Step(*w.odin), ++steps;
    EXPECT_LT(steps, 600);
    EXPECT_EQ(w.block->transform().position().x, 560.0f);
  }
}

TEST(OdinTask, ASlideWithoutItsBlockOrWithNoNumberEndsWithALog) {
  OdinTaskWorld w;
  w.Boot();
  engine::LogCapture log;
  w.odin->taskBlockXto = std::numeric_limits<float>::quiet_NaN();
  w.engine().time().deltaTime = 0.02f;
  OdinTaskProbe::Step(*w.odin);
  EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
  EXPECT_FLOAT_EQ(w.block->transform().position().x, -890.0f);
  w.odin->taskBlock = engine::Handle<engine::GameObject>();
  w.odin->showTask();
  OdinTaskProbe::Step(*w.odin);
  EXPECT_EQ(w.odin->taskBlockXto, 0.0f);
  EXPECT_EQ(log.Count("the slide ends"), 2u);
}

TEST(OdinTask, PopupTwentyFourSendsTheFingerToTheUpgradeButtonTapsAndHidesIt) {
  OdinTaskWorld w;
  w.Boot();
  w.odin->PopupStatusListner(w.Popup(Actions::Close, 24, 0));
  ASSERT_TRUE(w.finger->activeSelf());
  EXPECT_EQ(w.finger->transform().localPosition(), glm::vec3(640.0f, -360.0f, 0.0f));
  auto* move = w.finger->GetComponent<SimpleObjectMove>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->targetLocalX, 410);
  EXPECT_EQ(move->targetLocalY, -250);
  EXPECT_FLOAT_EQ(move->smoothTime, 0.5f);
  EXPECT_TRUE(w.odin->IsInvoking("fingerClick"));
  EXPECT_TRUE(w.odin->IsInvoking("fingerHide"));
  auto* animator = w.finger->GetComponent<engine::Animator>();
  w.Run(2.9f);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  w.Run(0.2f);
  EXPECT_EQ(animator->currentStateName(0), "ButtonTapVer2");
  EXPECT_TRUE(w.finger->activeSelf());
  w.Run(0.8f);  // 3.9 s
  EXPECT_TRUE(w.finger->activeSelf());
  w.Run(0.2f);
  EXPECT_FALSE(w.finger->activeSelf());
  EXPECT_EQ(w.finger->transform().localPosition(), glm::vec3(640.0f, -360.0f, 0.0f));
}

TEST(OdinTask, TheFingerWaitsForPopupTwentyFoursCloseAndItsButton) {
  const struct {
    Actions action;
    int popup;
    bool button;
  } cases[] = {{Actions::Request, 24, true}, {Actions::Show, 24, true}, {Actions::Close, 23, true},
               {Actions::Close, 24, false}};
  for (const auto& c : cases) {
    OdinTaskWorld w;
    w.Boot();
    if (!c.button) w.upgrade->SetActive(false);
    w.odin->PopupStatusListner(w.Popup(c.action, c.popup, 0));
    EXPECT_FALSE(w.finger->activeSelf());
    EXPECT_FALSE(w.odin->IsInvoking("fingerHide"));
  }
  OdinTaskWorld w;
  w.Boot();
  w.odin->fingerObj = engine::Handle<engine::GameObject>();
  EXPECT_NO_THROW(w.odin->PopupStatusListner(w.Popup(Actions::Close, 24, 0)));
  EXPECT_FALSE(w.odin->IsInvoking("fingerHide"));
}

}  // namespace
