#pragma once
// Builds small UI trees for the canvas tests: boxes placed by their lower-left corner.
#include <string>

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"

namespace engine::test {

// Puts the screen size back when a test that changed it ends.
class ScopedScreen {
 public:
  ScopedScreen(int w, int h) : w_(Screen::width()), h_(Screen::height()) { Screen::SetSize(w, h); }
  ~ScopedScreen() { Screen::SetSize(w_, h_); }
  ScopedScreen(const ScopedScreen&) = delete;
  ScopedScreen& operator=(const ScopedScreen&) = delete;

 private:
  int w_, h_;
};

inline GameObject* MakeCanvas(Engine& e, const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* go = e.CreateObject(name);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return go;
}

// A box with its lower-left corner at `at` from its parent's lower-left corner.
inline GameObject* MakeBox(Engine& e, GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           bool image = true) {
  GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(at);
  if (image) go->AddComponent<Image>();
  return go;
}

}  // namespace engine::test
