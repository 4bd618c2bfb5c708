#pragma once
// The fading line behind a moving object (a bullet's trail). Its material is its own copy, shared
// by whoever keeps it: a component that caches material() and fades its colour keeps a live
// material even if the trail goes first.
#include <memory>

#include "engine/core/Color.hpp"
#include "engine/view/Renderer.hpp"

namespace engine {

struct Material {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class TrailRenderer : public Renderer {
 public:
  float time = 0.2f;  // seconds a point of the trail lasts [Limit: >= 0]

  // Never null.
  const std::shared_ptr<Material>& material() const { return material_; }

 private:
  std::shared_ptr<Material> material_ = std::make_shared<Material>();
};

}  // namespace engine
