#pragma once
// How the HUD finds the window router: the root object "Windows" of the HUD's own scene (its
// windows, even while another scene is still the active one), else of the active scene.
#include <string_view>

#include "engine/core/GameObject.hpp"

class WindowProcessor;

namespace HudWindows {

// The router, or null when there is no "Windows" object or it carries none. Valid this frame.
WindowProcessor* RouterOf(const engine::GameObject& hudObject);
// The same; when there is none, one line says so: "<owner>: no "Windows" with its router,
// <button> opens nothing".
WindowProcessor* RouterFor(const engine::GameObject& hudObject, std::string_view owner, std::string_view button);

}  // namespace HudWindows
