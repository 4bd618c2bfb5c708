#pragma once
// The range a number field of content may take, declared once beside the field's registration
// and checked as the content is read:
//
//   types.Register<Door>("Door").Field("speed", &Door::speed, FieldLimit::Within(0, kMaxSpeed));
//
// A value outside it, NaN or infinite fails the load naming the file, the object path and the
// field ("Level.json: objects[0]/Door.components[1].speed: 1e+05 outside its limit [0, 100]").
// A vector is checked component by component, a list element by element. Values set from code
// are each component's own business: its header says whether it clamps or refuses them.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// World sizes: lengths, sizes and offsets of world things, metres.
inline constexpr float kMaxLength = 1.0e4f;
// Speeds of world things: walking, running, navigation agents, m/s.
inline constexpr float kMaxSpeed = 100.0f;

struct FieldLimit {
  float min = -std::numeric_limits<float>::max();
  float max = std::numeric_limits<float>::max();
  bool minExcluded = false;  // the range is (min, max] rather than [min, max]

  // [min, max]
  static constexpr FieldLimit Within(float min, float max) { return FieldLimit{min, max, false}; }
  // (min, max]
  static constexpr FieldLimit AboveUpTo(float min, float max) { return FieldLimit{min, max, true}; }
  // [0, kMaxLength]: a size. [-kMaxLength, kMaxLength]: an offset or a point.
  static constexpr FieldLimit Length() { return Within(0.0f, kMaxLength); }
  static constexpr FieldLimit Offset() { return Within(-kMaxLength, kMaxLength); }

  // Finite and in the range.
  bool Admits(float v) const { return std::isfinite(v) && (minExcluded ? v > min : v >= min) && v <= max; }
  // The value brought into the range (NaN to its low end); Admits(Clamp(v)) for a range with
  // an included minimum.
  float Clamp(float v) const { return std::isnan(v) ? min : v < min ? min : v > max ? max : v; }
  // "[0, 10000]", "(0, 1e+06]".
  std::string Text() const {
    std::ostringstream out;
    out << (minExcluded ? "(" : "[") << min << ", " << max << "]";
    return out.str();
  }
};

// Reads a field through its codec, then fails the load for a number outside `limit`.
template <class M>
struct LimitedCodec {
  static void Read(const nlohmann::json& j, M& out, LoadContext& ctx, const FieldLimit& limit) {
    FieldCodec<M>::Read(j, out, ctx);
    Check(out, ctx, limit);
  }
  static void Check(float v, LoadContext& ctx, const FieldLimit& limit) {
    if (limit.Admits(v)) return;
    std::ostringstream value;
    value << v;
    ctx.Fail(value.str() + " outside its limit " + limit.Text());
  }
  template <glm::length_t N>
  static void Check(const glm::vec<N, float>& v, LoadContext& ctx, const FieldLimit& limit) {
    const std::string base = ctx.where;
    for (int i = 0; i < N; ++i) {
      ctx.where = base + "[" + std::to_string(i) + "]";
      Check(v[i], ctx, limit);
    }
    ctx.where = base;
  }
  template <class E>
  static void Check(const std::vector<E>& list, LoadContext& ctx, const FieldLimit& limit) {
    const std::string base = ctx.where;
    for (std::size_t i = 0; i < list.size(); ++i) {
      ctx.where = base + "[" + std::to_string(i) + "]";
      Check(list[i], ctx, limit);
    }
    ctx.where = base;
  }
};

}  // namespace engine
