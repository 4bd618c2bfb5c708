// Tile data from a file is checked before Detour reads it: every damage below is refused with a
// reason instead of reaching dtNavMesh::init (which would read or write out of bounds).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavTileCheck.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace engine::test {
namespace {

// Makes the valid tile that the tests start from. The bytes are copied into a vector of their own,
// so they outlive the local mesh and a test can damage them freely.
std::vector<unsigned char> GoodTile() {
  Triangles t = GroundWithWall();
  auto mesh = NavMesh::Build(t.vertices, t.indices);
  const auto tile = mesh->tileData();
  return {tile.begin(), tile.end()};
}

// Reads, changes and writes back one struct of the tile at `offset`.
template <class T>
void Patch(std::vector<unsigned char>& tile, std::size_t offset, const std::function<void(T&)>& change) {
  // The struct is copied out and back because a position in a byte buffer need not be aligned for
  // T. T must be trivially copyable, and the caller must keep offset plus sizeof(T) inside the
  // tile, as nothing here checks it. T is also named at each call: it cannot be deduced from a
  // lambda passed as std::function.
  T value;
  std::memcpy(&value, tile.data() + offset, sizeof value);
  change(value);
  std::memcpy(tile.data() + offset, &value, sizeof value);
}

void Header(std::vector<unsigned char>& tile, const std::function<void(dtMeshHeader&)>& change) {
  Patch<dtMeshHeader>(tile, 0, change);
}

// Returns a copy, used to work out offsets from the counts the tile holds at that moment. A damage
// that needs an offset must therefore read the header before the counts are spoilt.
dtMeshHeader HeaderOf(const std::vector<unsigned char>& tile) {
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  return h;
}

// Rounds up to a multiple of 4 by adding 3 and clearing the two low bits: 5 gives 8, and 8 stays
// 8.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
std::size_t VertsAt() { return Align4(sizeof(dtMeshHeader)); }
// The offset helpers follow Detour's tile layout, each section starting where the one before it
// ends, rounded up to 4. A vertex is three floats, 12 bytes, so 10 vertices put the polygons 120
// bytes after VertsAt().
std::size_t PolysAt(const dtMeshHeader& h) { return VertsAt() + Align4(12 * static_cast<std::size_t>(h.vertCount)); }
// The links lie between the polygons and the detail meshes, and their room is set by maxLinkCount,
// the capacity, not by the number of links in use.
std::size_t DetailMeshesAt(const dtMeshHeader& h) {
  return PolysAt(h) + Align4(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount)) +
         Align4(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
}
// Skips three detail sections: the meshes, their extra vertices at 12 bytes each, and their
// triangles at 4 bytes each.
std::size_t BvAt(const dtMeshHeader& h) {
  return DetailMeshesAt(h) + Align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount)) +
         Align4(12 * static_cast<std::size_t>(h.detailVertCount)) + Align4(4 * static_cast<std::size_t>(h.detailTriCount));
}

TEST(NavTileCheckTest, ATileAsBuiltPassesAndMakesTheSameMesh) {
  const auto tile = GoodTile();
  std::string why;
  EXPECT_TRUE(CheckTileData(tile, why)) << why;
  auto mesh = NavMesh::FromTileData(tile, {}, &why);
  ASSERT_TRUE(mesh) << why;
  Triangles t = GroundWithWall();
  EXPECT_EQ(mesh->polygonCount(), NavMesh::Build(t.vertices, t.indices)->polygonCount());
  glm::vec3 on;
  EXPECT_TRUE(mesh->FindNearest({-5, 1, 0}, NavMesh::kDestinationHalfExtents, on));
  // The loaded mesh must hand back exactly the bytes it was given, so saving a loaded tile again
  // changes nothing.
  EXPECT_EQ(std::vector<unsigned char>(mesh->tileData().begin(), mesh->tileData().end()), tile);
}

struct Damage {
  const char* what;
  // Changes the tile in place; it may resize the vector as well as patch a struct in it.
  std::function<void(std::vector<unsigned char>&)> apply;
  const char* reason;
};

class NavTileDamageTest : public ::testing::TestWithParam<Damage> {};

// Each damage goes through both entrances. CheckTileData must give the particular reason, and
// FromTileData must turn the same bytes away with an error that says "refused".
TEST_P(NavTileDamageTest, IsRefusedWithAReason) {
  auto tile = GoodTile();
  GetParam().apply(tile);
  std::string why;
  EXPECT_FALSE(CheckTileData(tile, why));
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
  std::string error;
  EXPECT_FALSE(NavMesh::FromTileData(tile, {}, &error));
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each case damages one thing, so the expected reason points to one check. The truncated and
// padded tiles change by 4 bytes, which leaves the header whole and only the total size wrong. The
// NaN vertex is written at VertsAt() + 4, the y of the first vertex. In a bounding-volume node, i
// is a polygon index when it is not negative and otherwise an escape offset, so 0x7fff and -1000
// test the two readings.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavTileDamageTest,
    ::testing::Values(
        Damage{"empty", [](auto& t) { t.clear(); }, "shorter than a tile header"},
        Damage{"cut inside the header", [](auto& t) { t.resize(sizeof(dtMeshHeader) - 1); }, "shorter than a tile header"},
        Damage{"truncated", [](auto& t) { t.resize(t.size() - 4); }, "where the header's counts take"},
        Damage{"padded", [](auto& t) { t.resize(t.size() + 4); }, "where the header's counts take"},
        Damage{"wrong magic", [](auto& t) { Header(t, [](auto& h) { h.magic = 0; }); }, "wrong magic"},
        Damage{"other version", [](auto& t) { Header(t, [](auto& h) { h.version = DT_NAVMESH_VERSION + 1; }); }, "version"},
        Damage{"huge vertex count", [](auto& t) { Header(t, [](auto& h) { h.vertCount = 0x7fffffff; }); }, "out of range"},
        Damage{"negative count", [](auto& t) { Header(t, [](auto& h) { h.maxLinkCount = -1; }); }, "negative count"},
        Damage{"another tile", [](auto& t) { Header(t, [](auto& h) { h.x = 3; }); }, "single tile"},
        Damage{"off-mesh links", [](auto& t) { Header(t, [](auto& h) { h.offMeshConCount = 1; }); }, "off-mesh"},
        Damage{"flat bounds", [](auto& t) { Header(t, [](auto& h) { h.bmax[0] = h.bmin[0]; }); }, "no extent"},
        Damage{"NaN bound", [](auto& t) { Header(t, [](auto& h) { h.bmin[1] = kNaN; }); }, "not finite"},
        Damage{"huge quantisation", [](auto& t) { Header(t, [](auto& h) { h.bvQuantFactor = 1e9f; }); }, "quantisation"},
        Damage{"NaN vertex", [](auto& t) { Patch<float>(t, VertsAt() + 4, [](float& f) { f = kNaN; }); }, "vertex is not finite"},
        Damage{"polygon vertex past the tile's",
               [](auto& t) { Patch<dtPoly>(t, PolysAt(HeaderOf(t)), [](dtPoly& p) { p.verts[1] = 0xfff0; }); }, "names a vertex"},
        Damage{"neighbour past the tile's",
               [](auto& t) { Patch<dtPoly>(t, PolysAt(HeaderOf(t)), [](dtPoly& p) { p.neis[0] = 0x7ff0; }); }, "neighbour"},
        Damage{"polygon of one vertex",
               [](auto& t) { Patch<dtPoly>(t, PolysAt(HeaderOf(t)), [](dtPoly& p) { p.vertCount = 1; }); }, "malformed"},
        Damage{"detail mesh past the tile's",
               [](auto& t) {
                 // triBase is where the polygon's detail triangles begin in the shared list, so
                 // this value sends the very first detail mesh far beyond the end of it.
                 Patch<dtPolyDetail>(t, DetailMeshesAt(HeaderOf(t)), [](dtPolyDetail& d) { d.triBase = 0xffffff; });
               },
               "detail mesh"},
        Damage{"bounding-volume leaf past the polygons",
               [](auto& t) { Patch<dtBVNode>(t, BvAt(HeaderOf(t)), [](dtBVNode& n) { n.i = 0x7fff; }); }, "outside the tile"},
        Damage{"bounding-volume escape past the tree",
               [](auto& t) { Patch<dtBVNode>(t, BvAt(HeaderOf(t)), [](dtBVNode& n) { n.i = -1000; }); }, "outside the tile"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, and they must be
      // unique within the suite: "off-mesh links" becomes "off_mesh_links".
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace engine::test
