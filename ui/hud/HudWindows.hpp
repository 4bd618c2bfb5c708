#pragma once
// How the HUD finds the window router: the root object "Windows" of the HUD's own scene (its
// windows, even while another scene is still the active one), else of the active scene.
#include "engine/core/GameObject.hpp"

class WindowProcessor;

namespace HudWindows {

// The router, or null when there is no "Windows" object or it carries none. Valid this frame.
WindowProcessor* RouterOf(const engine::GameObject& hudObject);

}  // namespace HudWindows
