#pragma once
// Whether bytes are a whole, sane Detour tile of the kind NavMesh builds, checked before Detour
// reads them: dtNavMesh::init trusts every count and index in the data it is given, so a
// truncated or damaged file would have it read and write out of bounds.
#include <span>
#include <string>

namespace engine {

// True when `tile` is one Detour tile of this library's layout (DT_NAVMESH_MAGIC,
// DT_NAVMESH_VERSION) at grid cell (0, 0, 0) with no off-mesh connections, whose byte size is
// exactly what its header's counts take, whose polygon, neighbour, detail and bounding-volume
// indices stay inside the tile, and whose numbers are finite. Else false with `why` set.
bool CheckTileData(std::span<const unsigned char> tile, std::string& why);

}  // namespace engine
