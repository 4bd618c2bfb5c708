#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {
namespace {

Routine Ticker(Journal* j, std::string label) {
  for (;;) {
    co_await WaitForSeconds{1.0f};
    j->Add(label);
  }
}

Routine StopsItself(Journal* j, Behaviour* owner) {
  j->Add("begin");
  owner->StopRoutine("self");
  co_await NextFrame{};
  j->Add("never");
}

class RoutineByName : public ::testing::Test {
 protected:
  Journal j;
  Engine e;
  Probe* a = e.CreateObject("A")->AddComponent<Probe>();
  Probe* b = e.CreateObject("B")->AddComponent<Probe>();
  void SetUp() override { e.SetMaxFrameTime(10.0f); }  // waits of whole seconds in one frame
};

TEST_F(RoutineByName, StopByNameStopsEveryRoutineOfThatNameOnThatBehaviourOnly) {
  a->StartRoutine("timeTicker", Ticker(&j, "a1"));
  a->StartRoutine("timeTicker", Ticker(&j, "a2"));
  a->StartRoutine("hideEnemyHP", Ticker(&j, "hide"));
  b->StartRoutine("timeTicker", Ticker(&j, "b"));
  RoutineId unnamed = a->StartRoutine(Ticker(&j, "plain"));
  e.Tick(1.0f);
  EXPECT_EQ(j.Joined(), "a1 a2 hide b plain");
  EXPECT_TRUE(a->IsRoutineRunning("timeTicker"));
  a->StopRoutine("timeTicker");
  EXPECT_FALSE(a->IsRoutineRunning("timeTicker"));
  EXPECT_TRUE(b->IsRoutineRunning("timeTicker"));
  EXPECT_TRUE(a->IsRoutineRunning(unnamed));
  j.calls.clear();
  e.Tick(1.0f);
  EXPECT_EQ(j.Joined(), "hide b plain");
}

TEST_F(RoutineByName, RestartByNameRestartsTheWait) {
  // The enemy block's hide: each hit stops the running one and starts it again.
  a->StartRoutine("hideEnemyHP", Ticker(&j, "hide"));
  e.Tick(0.6f);
  a->StopRoutine("hideEnemyHP");
  a->StartRoutine("hideEnemyHP", Ticker(&j, "hide"));
  e.Tick(0.6f);
  EXPECT_EQ(j.Joined(), "");  // 1.2 s since the first start, 0.6 since the restart
  e.Tick(0.5f);
  EXPECT_EQ(j.Joined(), "hide");
}

TEST_F(RoutineByName, EdgeCases) {
  LogCapture log;
  EXPECT_FALSE(a->StartRoutine("", Ticker(&j, "x")));
  EXPECT_TRUE(log.Contains("needs a name"));
  a->StopRoutine("nothing");  // stopping a name that never ran is harmless
  EXPECT_FALSE(a->IsRoutineRunning(""));
  // Stopped inside its own first step.
  EXPECT_FALSE(a->StartRoutine("self", StopsItself(&j, a)));
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "begin");
  // Refused on an inactive object.
  a->gameObject().SetActive(false);
  EXPECT_FALSE(a->StartRoutine("late", Ticker(&j, "late")));
  // Deactivation ends named routines like any other.
  b->StartRoutine("timeTicker", Ticker(&j, "b"));
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->IsRoutineRunning("timeTicker"));
}

}  // namespace
}  // namespace engine::test
