#pragma once
// A navigation mesh built by Recast from world-space triangles, with the Detour query that
// paths and crowds run on. One tile covers the whole geometry; y is up.
//
//   NavMeshSettings settings;                  // agent size and voxel grid, defaults below
//   std::string error;
//   auto mesh = NavMesh::Build(vertices, indices, settings, &error);   // null on failure
//   auto same = NavMesh::FromTileData(mesh->tileData(), settings, &error);  // a baked copy
//   glm::vec3 onMesh;
//   if (mesh->FindNearest(point, NavMesh::kDestinationHalfExtents, onMesh)) ...
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// How the walkable surface is found. Lengths in metres, angles in degrees.
struct NavMeshSettings {
  float cellSize = 0.2f;          // horizontal voxel size [Limit: > 0]
  float cellHeight = 0.2f;        // vertical voxel size [Limit: > 0]
  float agentHeight = 2.0f;       // clearance an agent needs overhead [Limit: >= cellHeight]
  float agentRadius = 0.5f;       // walls are kept this far from the walkable edge [Limit: >= 0]
  float agentMaxClimb = 0.4f;     // step an agent walks up [Limit: >= 0]
  float agentMaxSlope = 45.0f;    // steepest walkable slope [Limit: 0 <= value < 90]
  float regionMinSize = 8.0f;     // islands smaller than this many cells a side are dropped [Limit: >= 0]
  float regionMergeSize = 20.0f;  // regions smaller than this many cells a side merge [Limit: >= 0]
  float edgeMaxLength = 12.0f;    // longest polygon edge along a wall [Limit: >= 0, 0 = no limit]
  float edgeMaxError = 1.3f;      // how far a simplified wall edge may stray, in cells [Limit: >= 0]
  float detailSampleDistance = 6.0f;   // height detail sampling, in cells [Limit: 0 or >= 0.9]
  float detailSampleMaxError = 1.0f;   // height detail error, in cell heights [Limit: >= 0]
};

class NavMesh {
 public:
  // A destination off the mesh goes to the nearest polygon within this box around it (half
  // sizes: 2 m each way across, 4 m up and down); beyond it there is no path.
  static constexpr glm::vec3 kDestinationHalfExtents{2.0f, 4.0f, 2.0f};

  // Builds from a triangle list: three indices per triangle into `vertices`. Null when the
  // input is bad (index out of range, count not a multiple of 3, a non-finite vertex, bad
  // settings) or nothing walkable was found; `error` (optional) then says which.
  static std::unique_ptr<NavMesh> Build(std::span<const glm::vec3> vertices, std::span<const int> indices,
                                        const NavMeshSettings& settings = {}, std::string* error = nullptr);
  // A mesh from the tile data of an earlier build (tileData(), a baked file). The data is
  // checked before Detour reads it (size, magic and version, every count and index against the
  // tile's own sizes, finite numbers): null with `error` set when it is not a whole, sane tile
  // of this Detour version. `settings` are those it was built with.
  static std::unique_ptr<NavMesh> FromTileData(std::span<const unsigned char> tile, const NavMeshSettings& settings,
                                               std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point on the mesh within the box (half sizes in metres, each >= 0) around
  // `point`; false and `onMesh` unchanged when no polygon reaches into the box.
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& onMesh) const;

  int polygonCount() const { return polygonCount_; }
  // Detour's tile data as built, before Detour linked it: what a baked file stores.
  std::span<const unsigned char> tileData() const { return tile_; }
  const NavMeshSettings& settings() const { return settings_; }

  // The Detour objects, for the crowd. Valid while this mesh lives.
  dtNavMesh& detourMesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  NavMesh() = default;
  // Takes a checked tile: Detour links a copy of it, this mesh keeps the bytes as given.
  static std::unique_ptr<NavMesh> Adopt(std::vector<unsigned char> tile, int polygonCount, const NavMeshSettings& settings,
                                        std::string* error);

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polygonCount_ = 0;
  NavMeshSettings settings_;
  std::vector<unsigned char> tile_;
};

}  // namespace engine

// Notes
// The build is Recast's single-tile pipeline: mark walkable triangles by slope (either winding
// counts, as colliders and content do not promise one), rasterise,
// filter ledges and low ceilings, erode by the agent radius, watershed regions, contours,
// polygons and height detail. Walls are solid only where their triangles are: a box collider
// contributes its six faces, so its top can come out walkable as an island no agent reaches.
// Tile data is in the machine's own byte order and Detour's own layout (DT_NAVMESH_VERSION): a
// baked file is made by the build for the same build, and refused by the version check otherwise.
