#pragma once
// Debug scene switch that skips the loading screen, the opening count and the post-load checks.
#include <string>

namespace Utils {

void GoToScene(const std::string& name);

}  // namespace Utils
