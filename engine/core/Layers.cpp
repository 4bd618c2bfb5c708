/*
 * Keeps one process-wide table of layer names and the default mask, filled lazily: a lookup goes
 * through Ready, which loads the content file the first time. Load parses into a separate table
 * and swaps it in only after every check has passed, so a ContentError leaves the current names in
 * force.
 */
#include "engine/core/Layers.hpp"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace engine {
namespace {

// An empty name marks an unnamed layer. The loaded flag means the question is settled, either by a
// file or by finding there is none.
struct Table {
  std::array<std::string, 32> names;
  std::uint32_t defaultLayers = LayerMask::AllLayers;
  bool loaded = false;
};

Table BuiltIn() {
  Table t;
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[2] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
  // Every bit but bit 2, "Ignore Raycast": 0xFFFFFFFB.
  t.defaultLayers = ~(1u << 2);
  return t;
}

Table& Current() {
  static Table table = BuiltIn();
  return table;
}

Table& Ready() {
  Table& t = Current();
  // The reference stays good across the load, because Load assigns into the same static object. If
  // the load throws, loaded stays false and the next lookup tries again.
  if (!t.loaded) LayerMask::EnsureLoaded(ContentDir());
  return t;
}

int Find(const Table& t, std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!t.names[i].empty() && t.names[i] == name) return i;
  return -1;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return name.empty() ? -1 : Find(Ready(), name); }

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Ready().names[layer] : std::string(); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // The -1 must be caught before the shift, as shifting by a negative count is undefined.
    if (layer < 0) Log::Warning("No layer named '" + std::string(n) + "'");
    else mask |= 1u << layer;
  }
  return mask;
}

std::uint32_t LayerMask::DefaultLayers() { return Ready().defaultLayers; }

void LayerMask::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  // Used here for its error messages; layer content holds no object references, so there are no
  // roots to give.
  LoadContext ctx(name, nullptr);
  std::ifstream in(file);
  if (!in) ctx.Fail("cannot be read");
  // With exceptions off, a syntax error yields a discarded value, which the next check turns into
  // a ContentError.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) ctx.Fail("expected a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "layers" && it.key() != "defaultLayers") ctx.Fail("unknown key '" + it.key() + "'");
  if (!j.contains("layers") || !j["layers"].is_object()) ctx.Fail("\"layers\" must be an object of numbers to names");
  // Starts with no names at all: a built-in such as "UI" survives only if the file lists it.
  Table t;
  t.loaded = true;
  for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
    ctx.where = "layers." + it.key();
    std::size_t used = 0;
    int layer = -1;
    try {
      layer = std::stoi(it.key(), &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoi stops at the first character it cannot use, so "8x" gives 8 with used = 1 and fails
    // against the key's size of 2. A key that is no number, or too large for an int, arrives with
    // used = 0 and layer -1.
    if (used != it.key().size() || layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
    std::string n;
    FieldCodec<std::string>::Read(it.value(), n, ctx);
    if (n.empty()) ctx.Fail("a layer name must not be empty");
    if (Find(t, n) >= 0) ctx.Fail("layer name '" + n + "' given twice");
    t.names[layer] = n;
  }
  t.defaultLayers = AllLayers;
  if (j.contains("defaultLayers")) {
    ctx.where = "defaultLayers";
    const auto& d = j["defaultLayers"];
    if (!d.is_object() || d.size() != 1 || !d.contains("except") || !d["except"].is_array())
      ctx.Fail("expected {\"except\": [layer names]}");
    for (std::size_t i = 0; i < d["except"].size(); ++i) {
      ctx.where = "defaultLayers.except[" + std::to_string(i) + "]";
      std::string n;
      FieldCodec<std::string>::Read(d["except"][i], n, ctx);
      // Searches the table being built. NameToLayer would consult the current one, and during a
      // first load would start loading again.
      const int layer = Find(t, n);
      if (layer < 0) ctx.Fail("no layer named '" + n + "'");
      // Clears one bit: excluding layer 8 from a full mask leaves 0xFFFFFEFF.
      t.defaultLayers &= ~(1u << layer);
    }
  }
  Current() = std::move(t);
}

void LayerMask::EnsureLoaded(const std::filesystem::path& contentRoot) {
  Table& t = Current();
  // The first table wins: later calls return here even with a different content root. Calling Load
  // directly is what replaces it.
  if (t.loaded) return;
  const std::filesystem::path file = contentRoot / "layers.json";
  if (!std::filesystem::exists(file)) {
    t.loaded = true;  // the built-in names; said once
    Log::Warning("No layer table at " + file.string() + ": only the built-in layers are named");
    return;
  }
  Load(file);
}

}  // namespace engine
