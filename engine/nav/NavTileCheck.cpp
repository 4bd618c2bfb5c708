/*
 * Decides whether a byte buffer is a whole, consistent Detour tile. The header is checked first;
 * section offsets are then worked out from its counts and their total compared with the buffer
 * size, and the reads that follow rest on that match. Last come the contents: coordinates,
 * polygons with their neighbours and detail meshes, and bounding-volume nodes. The first failed
 * check ends the run with false and a reason in why.
 */
#include "engine/nav/NavTileCheck.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <DetourNavMesh.h>

namespace engine {
namespace {

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

bool Refuse(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

bool Finite(const float* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// The sections of a tile in Detour's order, from the header's counts.
struct Layout {
  // Byte offsets from the start of the tile; total is the end of the last section, padding
  // included.
  std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, total;
};

Layout LayoutOf(const dtMeshHeader& h) {
  Layout l{};
  std::uint64_t at = Align4(sizeof(dtMeshHeader));
  // Hands out the current offset and moves past the padded section: 10 bytes at offset 100 return
  // 100 and leave the next section at 112.
  auto section = [&at](std::uint64_t bytes) {
    const std::uint64_t start = at;
    at += Align4(bytes);
    return start;
  };
  // Counts are checked non-negative first, so the products below cannot wrap in 64 bits.
  l.verts = section(sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount));
  l.polys = section(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
  l.links = section(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
  l.detailMeshes = section(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
  l.detailVerts = section(sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount));
  l.detailTris = section(4 * static_cast<std::uint64_t>(h.detailTriCount));
  l.bvTree = section(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
  l.offMesh = section(sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
  l.total = at;
  return l;
}

// Copies the value out, so the offset need not be aligned for T. Bounds are not checked here: the
// caller must know that the range lies inside the tile.
template <class T>
T Read(std::span<const unsigned char> tile, std::uint64_t offset) {
  T value;
  std::memcpy(&value, tile.data() + offset, sizeof value);
  return value;
}

}  // namespace

bool CheckTileData(std::span<const unsigned char> tile, std::string& why) {
  if (tile.size() < sizeof(dtMeshHeader))
    return Refuse(why, std::to_string(tile.size()) + " bytes, shorter than a tile header");
  const auto h = Read<dtMeshHeader>(tile, 0);
  if (h.magic != DT_NAVMESH_MAGIC) return Refuse(why, "not Detour tile data (wrong magic)");
  if (h.version != DT_NAVMESH_VERSION)
    return Refuse(why, "Detour tile version " + std::to_string(h.version) + ", this build reads " +
                           std::to_string(DT_NAVMESH_VERSION));
  if (h.x != 0 || h.y != 0 || h.layer != 0) return Refuse(why, "not the single tile at (0, 0, 0)");
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount})
    if (count < 0) return Refuse(why, "a negative count in the tile header");
  // Polygons store vertex and neighbour indices in 16 bits, hence the cap at 0xffff.
  if (h.polyCount == 0 || h.polyCount > 0xffff || h.vertCount > 0xffff)
    return Refuse(why, "polygon or vertex count out of range");
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return Refuse(why, "off-mesh connections are not made here");
  if (h.detailMeshCount != h.polyCount) return Refuse(why, "detail mesh count differs from the polygon count");
  const Layout l = LayoutOf(h);
  // Exact equality refuses both a cut-off buffer and one with extra bytes at the end, and keeps
  // the section offsets used below inside the tile.
  if (l.total != tile.size())
    return Refuse(why, std::to_string(tile.size()) + " bytes where the header's counts take " + std::to_string(l.total));
  const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                           h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
  // Infinities and NaN are gone before the extent test multiplies these numbers. There a factor of
  // 5 with an extent of 13107 m gives exactly 65535, which is already refused.
  if (!Finite(numbers, std::size(numbers))) return Refuse(why, "a number in the tile header is not finite");
  // Detour places the tile by its extent and quantises query boxes to 16 bits with the factor.
  for (int axis = 0; axis < 3; ++axis)
    if (!(h.bmax[axis] >= h.bmin[axis]) || !(h.bvQuantFactor > 0.0f) ||
        !((h.bmax[axis] - h.bmin[axis]) * h.bvQuantFactor < 65535.0f))
      return Refuse(why, "the tile's bounds or quantisation are out of range");
  // Zero height passes the test above, as a flat floor has none, but x and z need a real extent.
  if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[2] > h.bmin[2])) return Refuse(why, "the tile has no extent across");

  for (int i = 0; i < h.vertCount * 3; ++i)
    if (!std::isfinite(Read<float>(tile, l.verts + sizeof(float) * static_cast<std::uint64_t>(i))))
      return Refuse(why, "a vertex is not finite");
  for (int i = 0; i < h.detailVertCount * 3; ++i)
    if (!std::isfinite(Read<float>(tile, l.detailVerts + sizeof(float) * static_cast<std::uint64_t>(i))))
      return Refuse(why, "a detail vertex is not finite");
  for (int p = 0; p < h.polyCount; ++p) {
    const auto poly = Read<dtPoly>(tile, l.polys + sizeof(dtPoly) * static_cast<std::uint64_t>(p));
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
      return Refuse(why, "polygon " + std::to_string(p) + " is malformed");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return Refuse(why, "polygon " + std::to_string(p) + " names a vertex past the tile's");
      // A neighbour is 0 (none), an outer edge flag, or 1 + a polygon index of this tile.
      const unsigned short n = poly.neis[j];
      // With 10 polygons, 10 names the last one and 11 is refused.
      if (!(n & DT_EXT_LINK) && n > h.polyCount)
        return Refuse(why, "polygon " + std::to_string(p) + " names a neighbour past the tile's");
    }
    const auto detail = Read<dtPolyDetail>(tile, l.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::uint64_t>(p));
    // The bases are widened to 64 bits before adding: in 32 bits, 4294967295 + 2 would wrap to 1
    // and pass.
    if (std::uint64_t{detail.vertBase} + detail.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{detail.triBase} + detail.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return Refuse(why, "the detail mesh of polygon " + std::to_string(p) + " reaches past the tile's");
    for (unsigned t = 0; t < detail.triCount; ++t) {
      const std::uint64_t at = l.detailTris + 4 * (std::uint64_t{detail.triBase} + t);
      // Indices below the polygon's vertex count name its own corners, and higher ones its detail
      // vertices: 4 corners and 3 detail vertices admit 0 to 6. The fourth byte holds flags, not
      // an index, and is not tested.
      for (int k = 0; k < 3; ++k)
        if (tile[at + static_cast<std::uint64_t>(k)] >= poly.vertCount + detail.vertCount)
          return Refuse(why, "a detail triangle of polygon " + std::to_string(p) + " names a vertex past its own");
    }
  }
  // An escape may land on the node count itself, which ends the walk: at node 4 of 7, -3 leads to
  // 7 and passes, while -4 leads to 8 and is refused.
  for (int b = 0; b < h.bvNodeCount; ++b) {
    const auto node = Read<dtBVNode>(tile, l.bvTree + sizeof(dtBVNode) * static_cast<std::uint64_t>(b));
    // A leaf holds a polygon index; an escape (negative) jumps forward, staying in the tree.
    if (node.i >= h.polyCount || (node.i < 0 && static_cast<std::int64_t>(b) - node.i > h.bvNodeCount))
      return Refuse(why, "bounding-volume node " + std::to_string(b) + " points outside the tile");
  }
  return true;
}

}  // namespace engine
