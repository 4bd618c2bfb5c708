#pragma once
// What the scene windows under "Windows" share: the backdrop fitted to "Windows" and the
// texts filled by key when the window opens, the press animation of a tapped button, and the
// hiding at the end of an exit (window off, "BackgroundImage" transparent white, "Popup"'s
// group at alpha 0). Each opening shows the backdrop and "Popup" again as they first were.
// A missing "BackgroundImage" fails with the window's NoChildError; a missing text row leaves
// its label empty, logged.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "foundation/base/MegaBehavior.hpp"

namespace engine {
class Animator;
}

class SceneWindow {
 public:
  using TextTable = std::vector<std::pair<std::string, std::string>>;  // child name -> text key

  // On activation: the backdrop fitted to the window's parent ("Windows") and shown again
  // with "Popup" as they were at the first opening.
  void Opened(MegaBehavior& window);
  // Each child's rich text label gets the localized text of its key.
  static void Translate(MegaBehavior& window, const TextTable& table);
  // The localized text of `key`; empty when it is missing (logged as `who`'s).
  static std::string Localized(const std::string& key, const std::string& who);
  // The button's controller back to its start, then its "ButtonTap"; none: nothing.
  static void Tap(engine::Animator* button);
  // Plays `state` on the first layer that has it, `seconds` into it (kept within its clip).
  static void PlayFrom(engine::Animator* animator, const std::string& state, float seconds);
  // The exit's hiding: the window off, the backdrop (1, 1, 1, 0), "Popup"'s alpha 0.
  static void Hide(MegaBehavior& window);

 private:
  bool taken_ = false;
  engine::Color background_{1.0f, 1.0f, 1.0f, 1.0f};
  float popupAlpha_ = 1.0f;
};
