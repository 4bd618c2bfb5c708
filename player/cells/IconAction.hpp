#pragma once
// One player action on item icons (a tap, a double tap, a drop): every write it makes is one
// transaction of the progress store, and what follows from the data (stats readouts, level,
// grid redraws, eaten food, destroyed icons, delayed notices) waits for the outermost commit,
// like the events raised meanwhile. When a write fails, the store rolls back and the icons the
// action touched get their cell, place, scale and count back.
//
//   IconAction action;            // nests: an inner action's work belongs to the outer one
//   action.Keep(icon);            // before the icon moves or counts change
//   ... writes ...
//   IconAction::After([h] { ... });  // runs once committed (now, outside any transaction)
//   action.Commit();
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"

class DragHandler;

class IconAction {
 public:
  // An action of one write needs no transaction of its own: the write is atomic by itself and
  // its events follow it. Inside another action it joins that one's transaction either way.
  enum class Writes { Several, One };

  explicit IconAction(Writes writes = Writes::Several);
  ~IconAction();  // not committed: rolls back, then restores what it kept, newest first
  // An inner action joins the outermost one: a failure inside it fails the whole action.
  IconAction(const IconAction&) = delete;
  IconAction& operator=(const IconAction&) = delete;

  // Remembers where the icon is and what it shows, to put back on a rollback.
  void Keep(DragHandler& icon);
  // Remembers an object's place (parent, position, scale) and picture colour.
  void Keep(engine::GameObject& object);
  // Runs on a failure (after the store rolled back), newest first.
  void OnRollback(std::function<void()> undo);
  void Commit();

  // Runs `f` once the progress store's outermost transaction commits (dropped on a rollback),
  // or at once when none is open.
  static void After(std::function<void()> f);

 private:
  static IconAction* current_;
  IconAction* parent_ = nullptr;
  std::optional<DataManager::Transaction> tx_;
  std::vector<std::function<void()>> undo_;
  bool done_ = false;
};
