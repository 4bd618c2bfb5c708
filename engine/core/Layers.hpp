#pragma once
// The 32 object layers by name, and masks of them. The names come from content
// (content/layers.json), loaded when first needed: from the scene manager's content folder
// when it reads a scene that names a layer, else from ContentDir(). Without the file only the
// built-in names stand ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5) and every layer but "Ignore Raycast" is a default layer.
//
//   {"layers": {"0": "Default", "8": "Player", ...},
//    "defaultLayers": {"except": ["Ignore Raycast", "Waypoints"]}}
//
// One table per process: every engine of the process reads the same content.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

  // The layer of that name, -1 for a name the table lacks.
  static int NameToLayer(std::string_view name);
  // The name of layer 0-31, "" for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // The layers of those names; a name the table lacks adds nothing and is logged.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  // The casts' default mask, as the table defines it.
  static std::uint32_t DefaultLayers();

  // Replaces the table with the file's. Throws ContentError naming the file and the place in it
  // (a number outside 0-31, an empty or repeated name, an unknown key, a default-layer name the
  // table lacks); the table is unchanged then.
  static void Load(const std::filesystem::path& file);
  // Loads `contentRoot`/layers.json unless a table is loaded already.
  static void EnsureLoaded(const std::filesystem::path& contentRoot);
};

}  // namespace engine
