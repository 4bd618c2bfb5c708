#pragma once
// Runs a scripted play (PlayScript.hpp) on a booted game engine at a fixed frame time and writes
// what happened to a report: each step as written, what it could not do, and the prints. Input
// goes through the UI's pointer pipeline, as a finger would give it.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/play/PlayScript.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
struct SearchCorpseEvent;

namespace play {

class PlayRunner {
 public:
  PlayRunner(engine::Engine& engine, std::ostream& report, float dt);
  ~PlayRunner();
  PlayRunner(const PlayRunner&) = delete;
  PlayRunner& operator=(const PlayRunner&) = delete;

  // Runs every step in order; false when a step could not be done (the play goes on).
  bool Run(const std::vector<Step>& steps);
  // One step; false when it could not be done (logged to the report).
  bool RunStep(const Step& step);

  // An error line the game logged during the play, for the report.
  void NoteError(const std::string& text);

 private:
  void Frames(double seconds);
  void Frame();
  void DrainInput();
  engine::GameObject* Resolve(const std::string& target);
  // The centre of a shown target, which must be what a press there hits; false (reported) else.
  bool Point(const std::string& target, float& x, float& y);
  void Listen();
  void Print();

  engine::Engine& engine_;
  std::ostream& report_;
  float dt_;
  bool listening_ = false;
  std::vector<std::shared_ptr<SearchCorpseEvent>> ended_;  // EndSearch events, in order
  std::vector<std::string> errors_;
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace play
