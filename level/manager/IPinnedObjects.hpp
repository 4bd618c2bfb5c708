#pragma once
// The minimap's rescan of pins, which the level asks for after each spawned character. The
// HUD's component on "GUI Layer" implements it (the HUD sits above the level).
class IPinnedObjects {
 public:
  virtual ~IPinnedObjects() = default;
  virtual void UpdatePinnedObjects() = 0;
};
