/*
 * Keeps built navigation meshes on disk and reads them back when the inputs hash to the same key.
 * LoadOrBuild makes the key, tries Load, and falls back to NavMeshBuilder::Build followed by Save.
 * A file is a FileHeader, then each tile as a 32-bit size and its raw Detour bytes, then a 64-bit
 * checksum. Load and Save must agree on that layout byte for byte, and values are stored as they
 * lie in memory.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"

namespace engine {

namespace {

// Bumped whenever the file layout or the builder's output changes.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'P', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};
// 256 MiB. ReadWhole tests it before sizing its buffer, so an oversized file costs no allocation.
constexpr size_t kMaxFileBytes = size_t{256} << 20;

// 64-bit FNV-1a, used both for the key and for the file checksum. The result depends on the order
// of the bytes but not on how calls split them, so data of variable length needs its length added
// first.
class Hasher {
 public:
  template <typename T>
  void Add(const T& value) {
    // Hashing the raw bytes takes in any padding too, so pass types without it, or equal values
    // could hash differently.
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof(T));
  }
  void AddBytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Copied to and from the file as raw memory; the first tile record starts at sizeof(FileHeader).
// Changing a field changes the format.
struct FileHeader {
  char magic[8];
  uint32_t version;
  uint32_t tileCount;
  uint64_t key;
  dtNavMeshParams params;
};

// What the build kept of the ground: the samples and the water level.
TerrainData GroundOf(const TerrainData& terrain) {
  // Obstacles are left out because NavMeshData clears them anyway. A new ground field must be
  // copied here too, or meshes read from the cache will lack it.
  TerrainData ground;
  ground.samplesX = terrain.samplesX;
  ground.samplesZ = terrain.samplesZ;
  ground.cellSize = terrain.cellSize;
  ground.origin = terrain.origin;
  ground.heights = terrain.heights;
  ground.waterLevel = terrain.waterLevel;
  return ground;
}

// On failure returns false with the reason in `why`; `bytes` is then not to be used.
bool ReadWhole(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = "cannot read its size";
    return false;
  }
  if (size > kMaxFileBytes) {
    why = "it is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  // A read that ends early sets the stream's fail bit, so a file that shrank after its size was
  // taken is refused too.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    why = "cannot read it";
    return false;
  }
  return true;
}

}  // namespace

// Any new input that changes the mesh must be added here, or files made with its old value would
// still match. `threads` is not hashed, so another worker count finds the same file.
uint64_t NavMeshCache::KeyFor(const TerrainData& t, const NavMeshBuildSettings& s) {
  Hasher h;
  h.Add(kFormatVersion);
  h.Add(s.cellSize);
  h.Add(s.cellHeight);
  h.Add(s.agentRadius);
  h.Add(s.agentHeight);
  h.Add(s.agentMaxClimb);
  h.Add(s.agentMaxSlopeDegrees);
  h.Add(s.tileSizeCells);
  h.Add(s.regionMinSize);
  h.Add(s.regionMergeSize);
  h.Add(s.edgeMaxLength);
  h.Add(s.edgeMaxError);
  h.Add(s.detailSampleDistance);
  h.Add(s.detailSampleMaxError);
  h.Add(t.samplesX);
  h.Add(t.samplesZ);
  h.Add(t.cellSize);
  h.Add(t.origin);
  h.Add(t.waterLevel);
  h.Add(t.heights.size());
  // Compares bits, not values: 0.0 and -0.0 give different keys, which costs a rebuild at worst.
  h.AddBytes(t.heights.data(), t.heights.size() * sizeof(float));
  h.Add(t.obstacles.size());
  // The order counts: the same obstacles listed differently make another key. Adding field by
  // field keeps padding inside Obstacle out of the hash.
  for (const Obstacle& o : t.obstacles) {
    h.Add(o.shape);
    h.Add(o.center);
    h.Add(o.halfExtents);
    h.Add(o.yawDegrees);
  }
  return h.value();
}

// The file holds neither terrain nor settings, so pass the ones `key` was made from. The key is
// tested before the checksum, so a file for other inputs is reported as stale even if its body is
// damaged too.
std::shared_ptr<NavMeshData> NavMeshCache::Load(const std::string& path, uint64_t key,
                                                const TerrainData& terrain,
                                                const NavMeshBuildSettings& settings,
                                                const std::string& context) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
  const auto started = std::chrono::steady_clock::now();
  std::vector<unsigned char> bytes;
  std::string why;
  const auto reject = [&](const char* state, const std::string& reason) {
    Log::Warningf("navmesh %s: the cached mesh %s is %s (%s); building it again", context.c_str(),
                  path.c_str(), state, reason.c_str());
    return nullptr;
  };
  if (!ReadWhole(path, bytes, why)) return reject("unreadable", why);
  FileHeader header;
  // Also keeps the subtraction that gives `body` from wrapping below zero.
  if (bytes.size() < sizeof(header) + sizeof(uint64_t)) return reject("damaged", "too short");
  std::memcpy(&header, bytes.data(), sizeof(header));
  if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) return reject("damaged", "not a mesh file");
  if (header.version != kFormatVersion) return reject("stale", "an older format");
  if (header.key != key) return reject("stale", "made for another world");
  // The checksum over everything before it catches a damaged body.
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof(stored));
  Hasher sum;
  sum.AddBytes(bytes.data(), body);
  if (sum.value() != stored) return reject("damaged", "checksum mismatch");

  dtNavMesh* raw = dtAllocNavMesh();
  if (!raw || dtStatusFailed(raw->init(&header.params))) {
    dtFreeNavMesh(raw);
    return reject("damaged", "bad mesh parameters");
  }
  // From here every early return frees the mesh together with the tiles it has taken.
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(raw, dtFreeNavMesh);
  size_t at = sizeof(header);
  for (uint32_t i = 0; i < header.tileCount; ++i) {
    uint32_t size = 0;
    if (at + sizeof(size) > body) return reject("damaged", "truncated tile list");
    std::memcpy(&size, bytes.data() + at, sizeof(size));
    at += sizeof(size);
    // `at` is at most `body` here, so the subtraction cannot wrap. With body 1000 and at 900, a
    // size of 100 passes and 101 is refused.
    if (size == 0 || size > body - at) return reject("damaged", "bad tile size");
    // Each tile gets its own dtAlloc block, since DT_TILE_FREE_DATA makes the mesh release it with
    // dtFree.
    auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!tile) return reject("unreadable", "out of memory");
    std::memcpy(tile, bytes.data() + at, size);
    at += size;
    if (dtStatusFailed(mesh->addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile was not taken over by the mesh, so it is still ours to free.
      dtFree(tile);
      return reject("damaged", "a tile Detour refuses");
    }
  }
  if (at != body) return reject("damaged", "trailing bytes");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // NavMeshData now owns the mesh. Its buildSeconds() is the time this read took, not that of the
  // original build.
  auto data = std::make_shared<NavMeshData>(mesh.release(), GroundOf(terrain), settings, seconds);
  Log::Infof("navmesh %s: %d tiles, %d polygons, read from the cache in %.0f ms", context.c_str(),
             data->tileCount(), data->polygonCount(), seconds * 1000.0);
  return data;
}

bool NavMeshCache::Save(const std::string& path, uint64_t key, const NavMeshData& data) {
  const dtNavMesh* mesh = data.detourMesh();
  if (!mesh || path.empty()) return false;
  // Leaves room for the header, which is copied in after the loop has counted the tiles.
  std::vector<unsigned char> bytes(sizeof(FileHeader));
  FileHeader header;
  // Clears padding as well as fields, and starts tileCount at zero.
  std::memset(&header, 0, sizeof(header));
  std::memcpy(header.magic, kMagic, sizeof(kMagic));
  header.version = kFormatVersion;
  header.key = key;
  header.params = *mesh->getParams();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // getMaxTiles() counts slots, and an empty slot has no header.
    if (!tile || !tile->header || tile->dataSize <= 0) continue;
    const auto size = static_cast<uint32_t>(tile->dataSize);
    const auto* p = reinterpret_cast<const unsigned char*>(&size);
    bytes.insert(bytes.end(), p, p + sizeof(size));
    bytes.insert(bytes.end(), tile->data, tile->data + tile->dataSize);
    ++header.tileCount;
  }
  std::memcpy(bytes.data(), &header, sizeof(header));
  Hasher sum;
  // Must run after the header is filled in and before the checksum is appended, to cover the same
  // bytes as Load does.
  sum.AddBytes(bytes.data(), bytes.size());
  const uint64_t checksum = sum.value();
  const auto* c = reinterpret_cast<const unsigned char*>(&checksum);
  bytes.insert(bytes.end(), c, c + sizeof(checksum));

  // Beside the target, so the rename stays within one directory, which must already exist.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a write error that shows up only then is caught by the test below. The
    // file must also be closed before it is renamed.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Log::Warningf("navmesh: cannot write the cache %s; it is built again next time", path.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warningf("navmesh: cannot write the cache %s; it is built again next time", path.c_str());
    return false;
  }
  return true;
}

std::shared_ptr<NavMeshData> NavMeshCache::LoadOrBuild(const std::string& path, const TerrainData& terrain,
                                                       const NavMeshBuildSettings& settings,
                                                       LoadProgress& progress, const std::string& context) {
  const uint64_t key = KeyFor(terrain, settings);
  if (auto cached = Load(path, key, terrain, settings, context)) {
    // The builder did not run, so nothing else would bring the progress to its end.
    progress.Set(1.0f);
    return cached;
  }
  auto built = NavMeshBuilder::Build(terrain, settings, progress, context);
  // The result of Save is ignored: a failed write still leaves a usable mesh for this run.
  if (built && !path.empty()) Save(path, key, *built);
  return built;
}

}  // namespace engine
