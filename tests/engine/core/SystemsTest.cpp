/*
 * Tests the order of an engine frame, the quit sequence, which engine is current, and the lists of
 * per-frame hooks. Recording systems and probe behaviours write into one journal, so a single
 * string shows how engine phases and behaviour hooks interleave. Most tests use a bare engine, to
 * which they add just the systems they need. Objects are made and wired to the journal first, a
 * warm-up tick may run their start, and the journal is then cleared before the tick under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {
namespace {

// Records every phase it takes part in, with the behaviours' hooks in the same journal.
class RecordingSystem : public System {
 public:
  // The journal is held by reference and must outlive the engine that owns this system, so tests
  // declare it first.
  explicit RecordingSystem(Journal& j, std::string label = "sys") : j_(j), label_(std::move(label)) {}
  std::vector<ObjectId> destroyed;
  void PreFrame() override { j_.Add(label_ + ".PreFrame"); }
  void FixedStep(float) override { j_.Add(label_ + ".FixedStep"); }
  void AfterFixed() override { j_.Add(label_ + ".AfterFixed"); }
  void AfterUpdate() override { j_.Add(label_ + ".AfterUpdate"); }
  void Animate(float) override { j_.Add(label_ + ".Animate"); }
  void Late() override { j_.Add(label_ + ".Late"); }
  void Poll() override { j_.Add(label_ + ".Poll"); }
  void Destroyed(std::span<const ObjectId> ids) override {
    j_.Add(label_ + ".Destroyed");
    // The span is just a view, so the ids are copied; assigning also replaces those of the
    // previous flush.
    destroyed.assign(ids.begin(), ids.end());
  }
  void Quit() override { j_.Add(label_ + ".Quit"); }

 private:
  Journal& j_;
  std::string label_;
};
// An engine takes one system of a given type, so a second recorder in the same engine needs a type
// of its own.
class OtherRecordingSystem : public RecordingSystem {
  using RecordingSystem::RecordingSystem;
};

// The first phase is wrapped by hand so that the chain of | works on masks. A system is called for
// the phases in its mask, whatever hooks it overrides.
const PhaseMask kAll = PhaseMask{Phase::PreFrame} | Phase::FixedStep | Phase::AfterFixed | Phase::AfterUpdate |
                       Phase::Animate | Phase::Late | Phase::Poll | Phase::Destroyed | Phase::Quit;

class FrameProbe : public Behaviour {
 public:
  Journal* j = nullptr;
  void FixedUpdate() override { j->Add("FixedUpdate"); }
  void Update() override { j->Add("Update"); }
  void LateUpdate() override { j->Add("LateUpdate"); }
  void OnApplicationQuit() override { j->Add("OnApplicationQuit"); }
  void OnDestroy() override { j->Add("OnDestroy"); }
};

TEST(Systems, OneTickRunsThePhasesInTheFrameOrder) {
  Journal j;
  Engine e(Engine::Bare{});
  e.time().fixedDeltaTime = 0.02f;
  e.AddSystem<RecordingSystem>(kAll, 0, j);
  auto* probe = e.CreateObject("P")->AddComponent<FrameProbe>();
  // The hooks use this pointer without a check, so it has to be set before the first tick or quit.
  probe->j = &j;
  e.Tick(0.0f);  // Start runs; no fixed step yet
  j.calls.clear();
  // Equal to the fixed step of 0.02 s, so exactly one fixed step falls in this frame, ahead of
  // Update.
  e.Tick(0.02f);
  EXPECT_EQ(j.Joined(),
            "sys.PreFrame FixedUpdate sys.FixedStep sys.AfterFixed Update sys.AfterUpdate sys.Animate LateUpdate "
            "sys.Late sys.Poll");
  j.calls.clear();
  e.Quit();
  e.Quit();  // once only
  EXPECT_EQ(j.Joined(), "OnApplicationQuit sys.Quit");
}

// Records its frame hooks and quit; asks for the quit from the hook named in `quitIn`.
class QuitProbe : public Behaviour {
 public:
  Journal* j = nullptr;
  std::string label;
  std::string quitIn;
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnApplicationQuit() override { j->Add(label + ".OnApplicationQuit"); }

 private:
  // Records before asking for the quit, so the journal shows the hook that asked as well as what
  // still ran after it.
  void Hook(const std::string& what) {
    j->Add(label + "." + what);
    if (what == quitIn) gameObject().engine().Quit();
  }
};

// The expected text is the same for both hooks: B's turn, the later hooks and the system phases
// still run, and the quit hooks follow after Poll.
TEST(Systems, AQuitAskedInsideAFrameRunsOnceAtItsEnd) {
  for (const char* where : {"Update", "LateUpdate"}) {
    SCOPED_TRACE(where);
    Journal j;
    Engine e(Engine::Bare{});
    e.AddSystem<RecordingSystem>(PhaseMask{Phase::Late} | Phase::Poll | Phase::Quit, 0, j);
    auto* a = e.CreateObject("A")->AddComponent<QuitProbe>();
    auto* b = e.CreateObject("B")->AddComponent<QuitProbe>();
    a->j = b->j = &j;
    a->label = "A";
    b->label = "B";
    // This warm-up comes before quitIn is set, so the quit is asked in the measured frame and not
    // here.
    e.Tick(0.0f);
    j.calls.clear();
    a->quitIn = where;
    e.Tick(0.1f);
    EXPECT_EQ(j.Joined(),
              "A.Update B.Update A.LateUpdate B.LateUpdate sys.Late sys.Poll A.OnApplicationQuit B.OnApplicationQuit "
              "sys.Quit");
    EXPECT_TRUE(e.quitting());
    j.calls.clear();
    // Taken after the quit, to show that a later tick does not even count as a frame.
    const auto frames = e.time().frameCount;
    e.Tick(0.1f);  // after the quit nothing moves
    e.Quit();
    EXPECT_EQ(j.Joined(), "");
    EXPECT_EQ(e.time().frameCount, frames);
  }
}

TEST(Systems, OrderWithinAPhaseFollowsTheirPlaceNotTheirAdding) {
  Journal j;
  Engine e(Engine::Bare{});
  // Added first with place 200, yet it runs after the one added second with place 100.
  e.AddSystem<RecordingSystem>(Phase::Poll, 200, j, "late");
  e.AddSystem<OtherRecordingSystem>(Phase::Poll, 100, j, "early");
  e.Tick(0.0f);
  EXPECT_EQ(j.Joined(), "early.Poll late.Poll");
  EXPECT_NE(e.FindSystem<OtherRecordingSystem>(), nullptr);
  // A recorder of this very type is already present, so the add throws, although the place 0 is
  // free.
  EXPECT_THROW(e.AddSystem<RecordingSystem>(Phase::Poll, 0, j), std::logic_error);
}

TEST(Systems, DestroyedSeesEveryFreedObjectAndComponentOncePerFlush) {
  Journal j;
  Engine e(Engine::Bare{});
  auto& sys = e.AddSystem<RecordingSystem>(Phase::Destroyed, 0, j);
  GameObject* parent = e.CreateObject("Parent");
  GameObject* child = e.CreateObject("Child", parent);
  auto* c = child->AddComponent<Probe>();
  // Ids are read now because the pointers dangle after the flush. The order runs from the leaves
  // up: the component, the child that held it, then the parent.
  const std::vector<ObjectId> expected{c->id(), child->id(), parent->id()};
  e.Destroy(parent);
  e.Tick(0.0f);
  // Three things died, but they arrive together in one call.
  EXPECT_EQ(j.Joined(), "sys.Destroyed");
  EXPECT_EQ(sys.destroyed, expected);
  j.calls.clear();
  e.Tick(0.0f);  // nothing died: no call
  EXPECT_EQ(j.Joined(), "");
}

TEST(Systems, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
  struct Throwing : System {
    void AfterUpdate() override { throw std::runtime_error("broken system"); }
  };
  Journal j;
  Engine e(Engine::Bare{});
  LogCapture log;
  // Place 0 puts the throwing system ahead of the recorder at place 1; the recorder's entry then
  // proves that the phase went on past the exception.
  e.AddSystem<Throwing>(Phase::AfterUpdate, 0);
  e.AddSystem<RecordingSystem>(Phase::AfterUpdate, 1, j);
  e.Tick(0.0f);
  EXPECT_TRUE(log.Contains("broken system"));
  EXPECT_EQ(j.Joined(), "sys.AfterUpdate");
}

TEST(Systems, ABareEngineHasNoStandardSystems) {
  Engine bare(Engine::Bare{});
  EXPECT_THROW(bare.scenes(), std::logic_error);
  EXPECT_THROW(bare.http(), std::logic_error);
  Engine full;
  EXPECT_NO_THROW(full.scenes());
  EXPECT_NO_THROW(full.http());
  EXPECT_NO_THROW(full.resources());
}

TEST(Quit, SavesRunBeforeAnythingIsDestroyedAndTeardownQuitsWhenNobodyDid) {
  // Outside the engine's scope, because the engine's destructor is what writes to it here.
  Journal j;
  {
    Engine e;
    GameObject* a = e.CreateObject("A");
    a->AddComponent<FrameProbe>()->j = &j;
    e.CreateObject("B", a)->AddComponent<FrameProbe>()->j = &j;
  }
  // Both quit hooks come before the first destroy hook. Tearing objects down one at a time would
  // have mixed the two kinds.
  EXPECT_EQ(j.Joined(), "OnApplicationQuit OnApplicationQuit OnDestroy OnDestroy");
}

TEST(Quit, AQuitHookThatDestroysAnotherSkipsIt) {
  struct Killer : Behaviour {
    Handle<GameObject> victim;
    void OnApplicationQuit() override { gameObject().engine().Destroy(victim.Get()); }
  };
  Journal j;
  Engine e;
  // Made before the victim, so its quit hook runs first and can still prevent the victim's.
  auto* killer = e.CreateObject("Killer")->AddComponent<Killer>();
  GameObject* victim = e.CreateObject("Victim");
  victim->AddComponent<FrameProbe>()->j = &j;
  killer->victim = victim;
  e.Quit();
  // Empty also means that OnDestroy has not run yet: the victim is pending destruction when Quit
  // returns, and is freed later.
  EXPECT_EQ(j.Joined(), "");
}

TEST(EngineCurrent, IsTheNewestLiveEngineAndNeverAFreedOne) {
  // Needs a process with no live engine, so an engine leaked by an earlier test would show up
  // here.
  EXPECT_FALSE(Engine::HasCurrent());
  EXPECT_THROW(Engine::Current(), std::logic_error);
  auto older = std::make_unique<Engine>();
  {
    auto newer = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), newer.get());
    // The older one dies first: the newer stays current.
    older.reset();
    EXPECT_EQ(&Engine::Current(), newer.get());
  }
  // With the newer engine gone there is no falling back to the older one, which was freed before
  // it.
  EXPECT_FALSE(Engine::HasCurrent());
}

TEST(FrameHooks, AComponentWithoutAHookLeavesItsListAndOthersKeepTheirOrder) {
  Journal j;
  Engine e(Engine::Bare{});
  e.CreateObject("Idle")->AddComponent<Behaviour>();
  auto* first = e.CreateObject("First")->AddComponent<Probe>();
  first->journal = &j;
  // Sits between the two probes, so dropping the hookless components from the list must not
  // disturb the order of their neighbours.
  e.CreateObject("Idle2")->AddComponent<Behaviour>();
  auto* second = e.CreateObject("Second")->AddComponent<Probe>();
  second->journal = &j;
  for (int i = 0; i < 3; ++i) e.Tick(0.1f);
  EXPECT_EQ(first->updates, 3);
  EXPECT_EQ(second->updates, 3);
  // Within the first frame both starts come before either update.
  EXPECT_EQ(j.Joined(),
            "First.Start Second.Start First.Update Second.Update First.Update Second.Update First.Update "
            "Second.Update");
}

TEST(FrameHooks, AThrowAbandonsOnlyThatCallAndTheComponentRunsAgainNextFrame) {
  Engine e(Engine::Bare{});
  LogCapture log;
  auto* a = e.CreateObject("A")->AddComponent<Probe>();
  auto* bad = e.CreateObject("Bad")->AddComponent<Probe>();
  bad->throwInUpdate = true;
  auto* c = e.CreateObject("C")->AddComponent<Probe>();
  e.Tick(0.1f);
  e.Tick(0.1f);
  EXPECT_EQ(a->updates, 2);
  // The failing hook was entered in both frames: its counter rises even though the call ends in a
  // throw, and one failure does not take it off the list.
  EXPECT_EQ(bad->updates, 2);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(log.Count("Bad: Update: boom"), 2u);
}

TEST(FrameHooks, ADisabledOrInactiveComponentKeepsItsPlaceForWhenItComesBack) {
  Engine e(Engine::Bare{});
  GameObject* go = e.CreateObject("P");
  auto* p = go->AddComponent<Probe>();
  e.Tick(0.1f);
  p->SetEnabled(false);
  e.Tick(0.1f);
  go->SetActive(false);
  e.Tick(0.1f);
  go->SetActive(true);
  p->SetEnabled(true);
  e.Tick(0.1f);
  // The first and last ticks count. In the second the component is disabled, in the third its
  // object is inactive too, and both must be undone before updates resume.
  EXPECT_EQ(p->updates, 2);
}

}  // namespace
}  // namespace engine::test
