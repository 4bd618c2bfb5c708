/*
 * Finds the game's folders, letting a non-empty environment variable override each default. The
 * content, database and navmesh folders fall back to a path fixed at build time; the user folder
 * has none and throws when its variables run out.
 */
#include "engine/core/Paths.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// An empty variable counts as unset, as the XDG rules say.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path UserDataDir() {
  if (const char* dir = Env("VALDRA_DATA_DIR")) return dir;
  if (const char* xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "valdra";
  if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local" / "share" / "valdra";
  throw std::runtime_error("No user data folder: set VALDRA_DATA_DIR, XDG_DATA_HOME or HOME");
}

std::filesystem::path ContentDir() {
  if (const char* dir = Env("VALDRA_CONTENT_DIR")) return dir;
  // The unquoted name is the build-time path, not the environment variable read above.
  return VALDRA_CONTENT_DIR;
}

std::filesystem::path DatabaseDir() {
  if (const char* dir = Env("VALDRA_DB_DIR")) return dir;
  return VALDRA_DB_DIR;
}

std::filesystem::path NavDataDir() {
  if (const char* dir = Env("VALDRA_NAV_DIR")) return dir;
  return VALDRA_NAV_DIR;
}

}  // namespace engine
