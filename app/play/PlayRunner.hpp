#pragma once
// Runs a scripted play (PlayScript.hpp) on a booted game engine at a fixed frame time and writes
// what happened to a report: each step as written, the warnings and errors the game logged
// meanwhile, what a step could not do (with its line), and the prints. Input goes through the
// UI's pointer pipeline, as a finger would give it; the movement stick through the device input's
// axes ("Horizontal", "Vertical"), as the device layer gives it. Given the play's clock and
// server (main gives both), it sets the wall clock, keeps the game's web requests on that server
// and makes each reply arrive at the frame after its request, so a report repeats.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

class PlayClock;
class PlayService;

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

  // The wall clock `clock` sets; without one that step fails. It must outlive the runner.
  void UseClock(PlayClock* clock) { clock_ = clock; }
  // The started server `server-time` and `requests` use: from now on the engine's web layer
  // refuses every other address, and before each frame the game service client's host is
  // pointed at it (Url("/valdra/")). It must outlive the runner.
  void UseService(PlayService* service);

  // How the game boots, and the folder a `progress FILE` is relative to (the play file's). Run
  // then boots before the first step that runs the game (PlayScript's BeforeBoot steps go first),
  // or after the last when none does. Without it the engine is taken as booted already.
  void UseBoot(std::function<void()> boot, std::filesystem::path playFolder);

  // What `restart` calls after the running engine's quit phase: it tears that engine down and
  // returns a new one, booted on the same data folder. Without it `restart` fails.
  void UseRestart(std::function<engine::Engine&()> restart) { restart_ = std::move(restart); }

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
  // Before a frame: the client's host on the play's server, the frame's number and the server
  // time it answers. After it: every request on the wire answered, for the next frame.
  void BeforeFrame();
  void AfterFrame();
  // The server time the play's server answers: the wall clock plus the `server-time` offset.
  void PublishServerTime();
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
  bool SetClock(const Step& step);
  // `progress FILE`: the file copied to the data folder's progress.db, before the boot.
  bool CopyProgress(const Step& step);
  bool Restart();
  // Off the event bus, before its game goes.
  void StopListening();
  void Requests();
  // Fights.
  bool WalkTo(const Step& step);
  // Notes the label of each damage number first seen this frame (they live 1.5 s).
  void WatchDamage();
  void PrintFight();

  engine::Engine* engine_;  // a new one after each `restart`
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
  std::function<void()> boot_;  // empty once booted
  std::filesystem::path playFolder_;
  std::function<engine::Engine&()> restart_;
  PlayClock* clock_ = nullptr;
  PlayService* service_ = nullptr;
  std::optional<std::int64_t> serverOffset_;  // server-time: off when empty
  std::uint64_t frames_ = 0;
  bool settling_ = true;  // until a request went unanswered past kSettleMs
  std::size_t soundsPrinted_ = 0;  // PlayedSounds entries before this runner or the last print
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace play
