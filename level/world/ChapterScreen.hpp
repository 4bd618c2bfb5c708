#pragma once
// What a scene exit needs of the windows layer: the chapter screen of the active scene, which
// decides whether the chapter's title shows first and switches scenes. The screen lives above
// the level (ui/windows/ChapterSwitcher) and implements this; exits find it here.
#include <string>

namespace engine {
class Engine;
}

class IChapterScreen {
 public:
  virtual ~IChapterScreen() = default;
  // Asks for the switch to `sceneName`; the screen refuses without energy, shows the chapter
  // first when one opens there, else switches at once.
  virtual void gotoScene(const std::string& sceneName) = 0;
};

// The chapter screen of the window router on the active scene's root object "Windows": the
// one below "Windows" (inactive objects too) that carries an IChapterScreen. Null, with a
// warning saying which piece is missing (no "Windows", no router on it, no chapter window),
// when there is none. Valid this frame.
IChapterScreen* FindChapterScreen(engine::Engine& engine);
