#pragma once
// Runs a scripted play (PlayScript.hpp) on a booted game engine at a fixed frame time and writes
// what happened to a report: each step as written, the warnings and errors the game logged
// meanwhile, what a step could not do (with its line), and the prints. Input goes through the
// UI's pointer pipeline, as a finger would give it; the movement stick through the device input's
// axes ("Horizontal", "Vertical"), as the device layer gives it.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/play/PlayScript.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
class GameObject;
struct LogEntry;
}  // namespace engine
struct SearchCorpseEvent;
class DamageIndicatorPositionUpdate;

namespace play {

class PlayRunner {
 public:
  // What went wrong at a play line (0: before the first step or after the last).
  struct Failure {
    int line;
    std::string what;
  };

  PlayRunner(engine::Engine& engine, std::ostream& report, float dt);
  ~PlayRunner();
  PlayRunner(const PlayRunner&) = delete;
  PlayRunner& operator=(const PlayRunner&) = delete;

  // Runs every step in order; false when a step could not be done or the game logged an error
  // (the play goes on either way).
  bool Run(const std::vector<Step>& steps);
  // One step; false when it could not be done (reported, and kept in failures()).
  bool RunStep(const Step& step);

  // A warning or error the game logged; the report shows it under the step that caused it, and
  // an error counts as a failure of that step.
  void Note(const engine::LogEntry& entry);
  // Writes what was noted and not yet reported (the end of the play calls it after the quit).
  void Flush();
  const std::vector<Failure>& failures() const { return failures_; }

 private:
  void Frames(double seconds);
  void Frame();
  void DrainInput();
  bool Fail(const std::string& what);
  bool DoStep(const Step& step);
  engine::GameObject* Resolve(const std::string& target);
  // The centre of a shown target, which must be what a press there hits; false (reported) else.
  bool Point(const std::string& target, float& x, float& y);
  void Listen();
  void Print();
  // The live object at the path, shown or not (an inactive one below its nearest active
  // ancestor), or null. Valid this frame.
  engine::GameObject* FindShown(const std::string& path);
  // One object's state for `show`; false (reported) when there is none at the path.
  bool Show(const std::string& path);
  // `rows TABLE`: the table's lines (ProgressRows.hpp) under a count.
  bool Rows(const std::string& table);
  // Fights.
  bool WalkTo(const Step& step);
  // Notes the label of each damage number first seen this frame (they live 1.5 s).
  void WatchDamage();
  void PrintFight();

  engine::Engine& engine_;
  std::ostream& report_;
  float dt_;
  bool listening_ = false;
  int line_ = 0;  // the running step's line
  std::vector<std::shared_ptr<SearchCorpseEvent>> ended_;  // EndSearch events, in order
  std::vector<std::string> noted_;  // report lines not written yet
  std::vector<Failure> failures_;
  // Fights: what came since the last `print fight`, as its lines show it.
  bool watchFight_ = false;  // damage numbers are looked for only in plays that print fights
  std::vector<std::string> heroEvents_, damageLabels_, toasts_;
  std::vector<engine::Handle<DamageIndicatorPositionUpdate>> labelled_;  // seen and still alive
  std::size_t soundsPrinted_ = 0;  // PlayedSounds entries before this runner or the last print
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace play
