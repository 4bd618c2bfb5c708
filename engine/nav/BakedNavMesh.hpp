#pragma once
// A scene's navmesh baked into a file when the content is built, and the hash of the geometry
// it was baked from, so a load can tell whether the file still fits the scene.
//
//   BakedNavMesh baked{NavGeometryHash(vertices, indices, settings), {tile.begin(), tile.end()}};
//   WriteBakedNavMesh(BakedNavMeshFile("Base"), baked, &error);
//   if (ReadBakedNavMesh(BakedNavMeshFile("Base"), baked, &why) == BakedRead::Ok) ...
//
// Files live in NavDataDir() (engine/core/Paths.hpp) as <scene name>.nav.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.hpp"

namespace engine {

class Scene;

struct BakedNavMesh {
  std::uint64_t geometryHash = 0;   // NavGeometryHash of what it was built from
  std::vector<unsigned char> tile;  // NavMesh::tileData()
};

// Largest baked file read. [Limit: a larger file is refused unread]
inline constexpr std::uintmax_t kMaxBakedNavMeshBytes = 64u << 20;

// A 64-bit FNV-1a hash of the triangles (vertex bits, indices) and of every settings field:
// equal hashes mean the same build input.
std::uint64_t NavGeometryHash(std::span<const glm::vec3> vertices, std::span<const int> indices,
                              const NavMeshSettings& settings);

// NavDataDir() / "<sceneName>.nav".
std::filesystem::path BakedNavMeshFile(const std::string& sceneName);

// Writes under a temporary name and renames, so a reader never sees half a file. False with
// `error` set when the file cannot be written.
bool WriteBakedNavMesh(const std::filesystem::path& file, const BakedNavMesh& baked, std::string* error = nullptr);

enum class BakedRead {
  Ok,       // `out` holds the file's hash and tile (the tile still to be checked by NavMesh::FromTileData)
  Missing,  // no such file
  Refused,  // not a whole baked file of this format (`why` says what)
};
BakedRead ReadBakedNavMesh(const std::filesystem::path& file, BakedNavMesh& out, std::string* why = nullptr);

// What the content build does for one scene: collects its navigation geometry
// (CollectNavigationGeometry), builds the mesh and writes `file`. A scene without navigation
// geometry gets no file (a stale one is removed). False with `error` set when the mesh cannot be
// built or the file cannot be written.
bool BakeSceneNavMesh(Scene& scene, const NavMeshSettings& settings, const std::filesystem::path& file,
                      std::string* error = nullptr);

}  // namespace engine

// Notes
// The file is a 32-byte header, then the tile: "VALDRNAV" (8 bytes), format version (u32), tile
// size in bytes (u32), geometry hash (u64), FNV-1a hash of the tile (u64), all in the machine's
// byte order. The tile's own hash catches a damaged file before its data is parsed; the tile is
// then checked again field by field (NavTileCheck.hpp) before Detour reads it.
