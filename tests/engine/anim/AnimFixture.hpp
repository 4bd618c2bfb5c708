#pragma once
// An engine with one animated object, a recording state hook and an event receiver, for the
// animation tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

inline Journal* gHookJournal = nullptr;

// "+Idle" on enter, "-Idle" on exit; "@1" after the name on layer 1.
class RecordingHook : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Add("+", s, layer); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Add("-", s, layer); }

 private:
  static void Add(const char* sign, const AnimatorStateInfo& s, int layer) {
    if (gHookJournal) gHookJournal->Add(sign + s.shortName + (layer ? "@" + std::to_string(layer) : std::string()));
  }
};

class EventReceiver : public Component {
 public:
  Journal* journal = nullptr;
  void Ping() { Add("Ping"); }
  void Step() { Add("Step"); }
  void Done() { Add("Done"); }
  void Shut() { Add("Shut"); }
  void Creak() { Add("Creak"); }
  void Hit(int n) { Add("Hit(" + std::to_string(n) + ")"); }
  void Say(std::string text) { Add("Say(" + text + ")"); }
  void Scale(float f) { Add("Scale(" + std::to_string(f).substr(0, 4) + ")"); }
  void Add(const std::string& s) {
    if (journal) journal->Add(s);
  }
};

inline void RegisterAnimTestTypes(TypeRegistry& types) {
  StateMachineBehaviour::Register<RecordingHook>(types, "RecordingHook");
  types.Register<EventReceiver>("EventReceiver")
      .Operation("Ping", &EventReceiver::Ping).Operation("Step", &EventReceiver::Step)
      .Operation("Done", &EventReceiver::Done).Operation("Shut", &EventReceiver::Shut)
      .Operation("Creak", &EventReceiver::Creak).Operation("Hit", &EventReceiver::Hit)
      .Operation("Say", &EventReceiver::Say).Operation("Scale", &EventReceiver::Scale);
}

// Idle (loop) is the default; Turn loops with events at 0.25 and 0.5; Hit plays once with "Done"
// at its end; Attack comes from the trigger "Attack" and goes back to Idle at its end; Lid runs
// 2 s at "SpeedMultiplier"; Beat loops with "Done" at its end; Long plays 3 s once with "Ping" at
// 0.9 s; Die comes from "isDead" on any state. Layer 1 "Upper": Empty, Pistol.
inline const char* kTestController = R"({
  "parameters": [
    {"name": "walking", "type": "bool"}, {"name": "isDead", "type": "bool"},
    {"name": "Attack", "type": "trigger"}, {"name": "Weapon", "type": "int"},
    {"name": "Speed", "type": "float"}, {"name": "SpeedMultiplier", "type": "float", "default": 1}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Turn", "length": 1, "loop": true,
     "events": [{"time": 0.5, "function": "Step"}, {"time": 0.25, "function": "Ping"}]},
    {"name": "Hit", "length": 1, "events": [{"time": 1, "function": "Done"}]},
    {"name": "Lid", "length": 2, "events": [{"time": 0, "function": "Shut"}, {"time": 1, "function": "Creak"}]},
    {"name": "Args", "length": 1, "events": [
      {"time": 0.1, "function": "Ping"}, {"time": 0.2, "function": "Hit", "argument": 7},
      {"time": 0.3, "function": "Say", "argument": "hi"}, {"time": 0.4, "function": "Scale", "argument": 0.5}]},
    {"name": "Beat", "length": 1, "loop": true, "events": [{"time": 1, "function": "Done"}]},
    {"name": "Long", "length": 3, "events": [{"time": 0.9, "function": "Ping"}]}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "clip": "Idle", "behaviours": ["RecordingHook"],
        "transitions": [{"to": "Walk", "duration": 0.25, "conditions": [{"parameter": "walking", "mode": "if"}]},
                        {"to": "Axe", "conditions": [{"parameter": "Weapon", "mode": "equals", "threshold": 3}]}]},
       {"name": "Walk", "clip": "Idle", "behaviours": ["RecordingHook"],
        "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "walking", "mode": "ifNot"}]}]},
       {"name": "Turn", "clip": "Turn", "behaviours": ["RecordingHook"]},
       {"name": "Hit", "clip": "Hit", "behaviours": ["RecordingHook"]},
       {"name": "Attack", "clip": "Hit", "behaviours": ["RecordingHook"],
        "transitions": [{"to": "Idle", "exitTime": 1}]},
       {"name": "Axe", "clip": "Idle", "behaviours": ["RecordingHook"]},
       {"name": "Lid", "clip": "Lid", "speedParameter": "SpeedMultiplier", "behaviours": ["RecordingHook"]},
       {"name": "Args", "clip": "Args"},
       {"name": "Beat", "clip": "Beat"},
       {"name": "Long", "clip": "Long"},
       {"name": "Die", "clip": "Hit", "behaviours": ["RecordingHook"]}],
     "anyState": [{"to": "Die", "conditions": [{"parameter": "isDead", "mode": "if"}]},
                  {"to": "Attack", "duration": 0.1, "conditions": [{"parameter": "Attack", "mode": "if"}]}]},
    {"name": "Upper", "defaultState": "Empty",
     "states": [{"name": "Empty", "clip": "Idle", "behaviours": ["RecordingHook"]},
                {"name": "Pistol", "clip": "Hit", "behaviours": ["RecordingHook"]}]}]
})";

class AnimTest : public ::testing::Test {
 protected:
  Journal journal;
  Engine e;
  GameObject* go = nullptr;
  Animator* animator = nullptr;
  EventReceiver* receiver = nullptr;

  void SetUp() override {
    e.SetMaxFrameTime(10.0f);  // the tests step seconds of animation in one frame
    gHookJournal = &journal;
    RegisterAnimTestTypes(e.types());
    go = e.CreateObject("Hero");
    receiver = go->AddComponent<EventReceiver>();
    receiver->journal = &journal;
    animator = go->AddComponent<Animator>();
    animator->SetController(AnimatorController::Read(nlohmann::json::parse(kTestController), "test.json", e.types()));
  }
  void TearDown() override { gHookJournal = nullptr; }

  // The default states entered, the journal cleared.
  void Start() {
    e.Tick(0.0f);
    journal.calls.clear();
  }
  std::string Hooks() {
    std::string out = journal.Joined();
    journal.calls.clear();
    return out;
  }
};

}  // namespace engine::test
