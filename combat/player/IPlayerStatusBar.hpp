#pragma once
// What the survivor's character needs of the HUD's vital bars (the component on the object
// "GUI Layer/Profile"): its health bar set to a share. The bars belong to the HUD, above the
// characters; the character finds them with FindPlayerStatusBar, the one lookup of the bars.
namespace engine {
class Component;
class Engine;
}  // namespace engine

class IPlayerStatusBar {
 public:
  virtual ~IPlayerStatusBar() = default;
  // percent: the health share to show [Limit: >= 0; 100 is full health].
  virtual void setHP(float percent) = 0;
};

// The component implementing IPlayerStatusBar on "GUI Layer/Profile", or null when there is no
// such object or it carries none. Valid this frame; keep a Handle to it beyond that.
engine::Component* FindPlayerStatusBar(engine::Engine& engine);
