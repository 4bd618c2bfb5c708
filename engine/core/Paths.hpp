#pragma once
// Where the game's files live. Each folder can be moved by an environment variable of the
// same name (packaging, tests); by default scenes are read from the source tree's content/ and
// the built databases and navmeshes from the build tree.
#include <filesystem>

namespace engine {

// The player's own files (the progress database): $VALDRA_DATA_DIR, else
// $XDG_DATA_HOME/valdra, else $HOME/.local/share/valdra.
std::filesystem::path UserDataDir();
// Scenes and resources: $VALDRA_CONTENT_DIR, else the source tree's content/ folder.
std::filesystem::path ContentDir();
// The databases built from content: $VALDRA_DB_DIR, else the build's database folder.
std::filesystem::path DatabaseDir();
// The navmeshes baked from the scenes: $VALDRA_NAV_DIR, else the build's navmesh folder.
std::filesystem::path NavDataDir();

}  // namespace engine
