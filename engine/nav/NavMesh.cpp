/*
 * Turns triangles into a navmesh of one Detour tile, or loads such a tile from stored bytes. A
 * build checks its input, voxelises the triangles with Recast, filters and shrinks the walkable
 * area, and traces it into polygons that Detour packs into a tile. Both routes end in Adopt, which
 * gives Detour its own copy of the bytes and sets up the query and filter that point lookups use.
 * Each failure gives a null mesh and, where the caller passed a string, a message.
 */
#include "engine/nav/NavMesh.hpp"

#include <cmath>
#include <cstring>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/NavTileCheck.hpp"

namespace engine {
namespace {

// Recast's working data, freed on every way out of the build.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // The pointers start null and Recast's free functions accept null, so a build that stops early
  // frees just what it had made.
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Returns false so that a bool function can report and leave in one statement; those returning a
// mesh add their own null return.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool CheckInput(std::span<const glm::vec3> vertices, std::span<const int> indices, const NavMeshSettings& s,
                std::string* error) {
  // The comparisons are negated so that a NaN setting fails them. An agent at least one cell high
  // keeps walkableHeight from rounding to 0.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight >= s.cellHeight) || !(s.agentRadius >= 0.0f) ||
      !(s.agentMaxClimb >= 0.0f) || !(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
    return Fail(error, "navmesh settings out of their limits");
  if (indices.empty()) return Fail(error, "no triangles");
  if (indices.size() % 3 != 0) return Fail(error, "triangle index count " + std::to_string(indices.size()) + " is not a multiple of 3");
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
      return Fail(error, "triangle index " + std::to_string(indices[i]) + " at " + std::to_string(i) + " is out of range (" +
                             std::to_string(vertices.size()) + " vertices)");
  for (const glm::vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail(error, "a vertex is not finite");
  return true;
}

}  // namespace

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(std::span<const glm::vec3> vertices, std::span<const int> indices,
                                        const NavMeshSettings& s, std::string* error) {
  if (!CheckInput(vertices, indices, s, error)) return nullptr;
  // CheckInput found at least one index and all of them in range, so there is a first vertex to
  // point at.
  const float* verts = &vertices[0].x;
  const int nverts = static_cast<int>(vertices.size());
  const int ntris = static_cast<int>(indices.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent, height and radius up and climb down. With cells 0.5 wide and 0.25
  // high, height 1.9 becomes 8 cells, climb 0.4 becomes 1 and radius 0.6 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Sizes are edge lengths in cells, areas are cell counts: a size of 8 gives 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Below 0.9 cells the distance becomes 0, which turns height sampling off; otherwise it goes
  // from cells to world units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // One tile: Detour addresses a tile's vertices with 16 bits and the grid must stay sane.
  if (cfg.width <= 0 || cfg.height <= 0) {
    Fail(error, "the geometry has no extent across (no walkable surface)");
    return nullptr;
  }
  // Multiplied as long long because the product can pass the int range: 100000 by 100000 cells is
  // 10 billion.
  if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL) {
    Fail(error, "geometry too large for one navmesh tile at this cell size");
    return nullptr;
  }

  rcContext ctx(false);
  RecastParts parts;
  parts.solid = rcAllocHeightfield();
  if (!parts.solid || !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail(error, "could not make the heightfield");
    return nullptr;
  }
  // Walkable by slope whichever way a triangle is wound: geometry from colliders and content
  // does not promise one winding.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  // A face tilted by the slope angle has this vertical part in its unit normal. With a limit of 45
  // degrees (0.707), a 30 degree slope (0.866) is walkable and a 60 degree one (0.5) is not.
  // Triangles without area have no normal and stay unwalkable, yet every triangle is rasterised,
  // so steep ones still block.
  const float walkableCos = std::cos(glm::radians(cfg.walkableSlopeAngle));
  for (int t = 0; t < ntris; ++t) {
    const glm::vec3& a = vertices[indices[t * 3]];
    const glm::vec3 n = glm::cross(vertices[indices[t * 3 + 1]] - a, vertices[indices[t * 3 + 2]] - a);
    const float len = glm::length(n);
    if (len > 0.0f && std::abs(n.y) / len > walkableCos) areas[t] = RC_WALKABLE_AREA;
  }
  if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *parts.solid, cfg.walkableClimb)) {
    Fail(error, "could not rasterise the triangles");
    return nullptr;
  }
  // This filter makes low steps walkable and the next two take spans away, at ledges and under low
  // ceilings. Run last, it could bring back spans they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

  parts.compact = rcAllocCompactHeightfield();
  parts.contours = rcAllocContourSet();
  parts.polys = rcAllocPolyMesh();
  parts.detail = rcAllocPolyMeshDetail();
  // Each step reads what the one before made, and the first failure skips the rest. Eroding comes
  // before the regions so that polygons keep the agent's radius away from walls.
  if (!parts.compact || !parts.contours || !parts.polys || !parts.detail ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) || !rcBuildDistanceField(&ctx, *parts.compact) ||
      !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) ||
      !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *parts.detail)) {
    Fail(error, "Recast could not build the walkable surface");
    return nullptr;
  }
  if (parts.polys->npolys == 0) {
    Fail(error, "no walkable surface in the geometry");
    return nullptr;
  }
  // Polygons name vertices by 16-bit index, and 0xffff itself marks an unused corner.
  if (parts.polys->nverts >= 0xffff) {
    Fail(error, "too many navmesh vertices for one tile");
    return nullptr;
  }
  // One kind of ground: every walkable polygon is area 0 with flag 1, which the filter passes.
  for (int i = 0; i < parts.polys->npolys; ++i) {
    parts.polys->areas[i] = 0;
    // Queries pass over a polygon whose flags share no bit with the filter's include flags, so 0
    // here would hide it.
    parts.polys->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = parts.polys->verts;
  params.vertCount = parts.polys->nverts;
  params.polys = parts.polys->polys;
  params.polyAreas = parts.polys->areas;
  params.polyFlags = parts.polys->flags;
  params.polyCount = parts.polys->npolys;
  params.nvp = parts.polys->nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, parts.polys->bmin);
  rcVcopy(params.bmax, parts.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Fail(error, "Detour could not make the navmesh data");
    return nullptr;
  }
  std::vector<unsigned char> tile(data, data + dataSize);
  dtFree(data);
  return Adopt(std::move(tile), parts.polys->npolys, s, error);
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(std::span<const unsigned char> tile, const NavMeshSettings& settings,
                                               std::string* error) {
  std::string why;
  // Must come before the header is read, as the bytes may be too short or damaged.
  if (!CheckTileData(tile, why)) {
    Fail(error, "navmesh tile data refused: " + why);
    return nullptr;
  }
  dtMeshHeader header;
  // Copied out because a byte span promises no alignment for the header. The settings are stored
  // as given, not compared with the tile.
  std::memcpy(&header, tile.data(), sizeof header);
  return Adopt(std::vector<unsigned char>(tile.begin(), tile.end()), header.polyCount, settings, error);
}

// Two copies of the tile live on: the one Detour changes and frees, and tile_, which keeps the
// bytes as they came. On a failure after the mesh has loaded, the destructor of `out` frees the
// mesh and its data.
std::unique_ptr<NavMesh> NavMesh::Adopt(std::vector<unsigned char> tile, int polygonCount, const NavMeshSettings& settings,
                                        std::string* error) {
  std::unique_ptr<NavMesh> out(new NavMesh());
  out->settings_ = settings;
  out->polygonCount_ = polygonCount;
  // Detour writes its links into the data it is given and frees it with the mesh: its own copy.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) {
    Fail(error, "out of memory for the navmesh");
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  out->mesh_ = dtAllocNavMesh();
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once its tile is in
    Fail(error, "Detour could not load the navmesh");
    return nullptr;
  }
  out->query_ = dtAllocNavMeshQuery();
  // 2048 is the size of the query's pool of search nodes.
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, 2048))) {
    Fail(error, "Detour could not make the navmesh query");
    return nullptr;
  }
  out->filter_ = std::make_unique<dtQueryFilter>();
  out->tile_ = std::move(tile);
  return out;
}

// Detour reports success even when no polygon lies in the box, leaving ref 0, so both are tested.
// onMesh is written only on success. The extents are half sizes: 2 reaches 2 m to either side.
bool NavMesh::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& onMesh) const {
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &ref, nearest)) || ref == 0) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

}  // namespace engine
