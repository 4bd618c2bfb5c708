#pragma once
// The HUD's minimap pin rescan, asked for from below the HUD (a death, a spawn). The HUD's
// component on the object "GUI Layer" implements the port. A scene without "GUI Layer", or whose
// "GUI Layer" has no such component, skips the rescan with one log line per scene.
namespace engine {
class Engine;
}

class IPinnedObjectsScan {
 public:
  virtual ~IPinnedObjectsScan() = default;
  virtual void UpdatePinnedObjects() = 0;
};

// Rescans the pins of the active scene; false when it was skipped.
bool RescanPinnedObjects(engine::Engine& engine);
