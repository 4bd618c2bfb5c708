/*
 * Keeps a scene's built navmesh in a file, so it can be loaded instead of built again. Baking
 * collects the scene's geometry, builds the mesh and writes its tile behind a header with two
 * hashes: one of the tile bytes, which reading checks, and one of the geometry and settings, which
 * reading hands back for the caller to compare. Both hashes and the header use the machine's own
 * byte layout.
 */
#include "engine/nav/BakedNavMesh.hpp"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/GameObject.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/SceneGeometry.hpp"

namespace engine {
namespace {

constexpr char kMagic[8] = {'V', 'A', 'L', 'D', 'R', 'N', 'A', 'V'};
constexpr std::uint32_t kFormatVersion = 1;

// Written to disk as raw memory, so the order and size of the fields are the file format. The
// fields add up to 8 + 4 + 4 + 8 + 8 = 32 bytes with no padding; a change here calls for a new
// kFormatVersion.
struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t tileBytes;
  std::uint64_t geometryHash;
  std::uint64_t tileHash;
};
static_assert(sizeof(FileHeader) == 32);

class Fnv1a {
 public:
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Hashes the value's bytes in memory, so T should have no padding, and equal floats with
  // different bits, such as 0.0 and -0.0, hash differently.
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashOf(std::span<const unsigned char> bytes) {
  Fnv1a h;
  h.Add(bytes.data(), bytes.size());
  return h.value();
}

// Returns false so that a failing caller can set the message and return in one statement; a null
// `out` drops the message.
bool Say(std::string* out, std::string text) {
  if (out) *out = std::move(text);
  return false;
}

BakedRead Refuse(std::string* why, std::string text) {
  Say(why, std::move(text));
  return BakedRead::Refused;
}

}  // namespace

// The version goes in first, so a new format changes this hash as well. A setting that affects the
// build must be in the list below, or changing it would leave the hash as it was.
std::uint64_t NavGeometryHash(std::span<const glm::vec3> vertices, std::span<const int> indices,
                              const NavMeshSettings& s) {
  Fnv1a h;
  h.Add(kFormatVersion);
  for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize,
                  s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.Add(f);
  // Each count goes in before its data, so the end of the vertices cannot be mistaken for the
  // start of the indices.
  h.Add(static_cast<std::uint64_t>(vertices.size()));
  for (const glm::vec3& v : vertices) {
    h.Add(v.x);
    h.Add(v.y);
    h.Add(v.z);
  }
  h.Add(static_cast<std::uint64_t>(indices.size()));
  h.Add(indices.data(), indices.size_bytes());
  return h.value();
}

std::filesystem::path BakedNavMeshFile(const std::string& sceneName) { return NavDataDir() / (sceneName + ".nav"); }

bool WriteBakedNavMesh(const std::filesystem::path& file, const BakedNavMesh& baked, std::string* error) {
  // The limit covers the whole file, header included, because ReadBakedNavMesh compares it with
  // the file size.
  if (baked.tile.size() > kMaxBakedNavMeshBytes - sizeof(FileHeader))
    return Say(error, file.string() + ": the navmesh is too large to bake");
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kFormatVersion;
  header.tileBytes = static_cast<std::uint32_t>(baked.tile.size());
  header.geometryHash = baked.geometryHash;
  header.tileHash = HashOf(baked.tile);
  std::error_code ec;
  // The error is not tested here: without the folder the stream cannot open, and the flush check
  // below reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(baked.tile.data()), static_cast<std::streamsize>(baked.tile.size()));
    // Flushing brings write errors out while the old file is still in place; a stream that failed
    // to open ends up here too.
    if (!out.flush()) {
      std::filesystem::remove(tmp, ec);
      return Say(error, tmp.string() + ": cannot be written");
    }
  }
  // The finished file takes the place of the old one in one step, so a failed write leaves the
  // earlier bake readable.
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return Say(error, file.string() + ": cannot be written");
  }
  return true;
}

BakedRead ReadBakedNavMesh(const std::filesystem::path& file, BakedNavMesh& out, std::string* why) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A file that is not there is an ordinary result and leaves `why` alone; one that exists but
  // gives no size is refused.
  if (ec) return std::filesystem::exists(file, ec) ? Refuse(why, "cannot be read") : BakedRead::Missing;
  if (size > kMaxBakedNavMeshBytes) return Refuse(why, std::to_string(size) + " bytes is larger than a baked navmesh");
  if (size < sizeof(FileHeader)) return Refuse(why, "shorter than its header");
  std::ifstream in(file, std::ios::binary);
  FileHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return Refuse(why, "cannot be read");
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return Refuse(why, "not a baked navmesh");
  if (header.version != kFormatVersion)
    return Refuse(why, "baked navmesh format " + std::to_string(header.version) + ", this build reads " +
                           std::to_string(kFormatVersion));
  // This runs before the allocation, so the tile can be no larger than the file, which is already
  // within the limit. A file of 1000 bytes must state 968.
  if (header.tileBytes != size - sizeof(FileHeader))
    return Refuse(why, "truncated or padded: its header says " + std::to_string(header.tileBytes) +
                           " bytes of tile, the file holds " + std::to_string(size - sizeof(FileHeader)));
  std::vector<unsigned char> tile(header.tileBytes);
  if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size())))
    return Refuse(why, "cannot be read");
  if (HashOf(tile) != header.tileHash) return Refuse(why, "damaged (its tile hash does not match)");
  // `out` is written only after the checks have passed, so a refused file leaves the caller's data
  // as it was.
  out.geometryHash = header.geometryHash;
  out.tile = std::move(tile);
  return BakedRead::Ok;
}

bool BakeSceneNavMesh(Scene& scene, const NavMeshSettings& settings, const std::filesystem::path& file, std::string* error) {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  CollectNavigationGeometry(scene, vertices, indices);
  // A scene with no triangles has no navmesh, and that counts as success. An earlier bake is
  // removed, since it would describe geometry the scene no longer has.
  if (indices.empty()) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return true;
  }
  std::string why;
  auto mesh = NavMesh::Build(vertices, indices, settings, &why);
  if (!mesh) return Say(error, "navmesh of scene '" + scene.name() + "' cannot be built: " + why);
  const auto tile = mesh->tileData();
  // The hash is taken from the same vertices, indices and settings the mesh was built from, so the
  // stored pair belongs together.
  return WriteBakedNavMesh(file, BakedNavMesh{NavGeometryHash(vertices, indices, settings), {tile.begin(), tile.end()}}, error);
}

}  // namespace engine
