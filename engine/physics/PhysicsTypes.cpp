#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {
namespace {

template <class T>
auto NonNegative(float T::*member) {
  return [member](T& c, const nlohmann::json& j, LoadContext& ctx) {
    float v = ReadNumber<float>(j, ctx);
    if (v < 0.0f) ctx.Fail("must not be negative");
    c.*member = v;
  };
}

template <class T>
TypeRegistry::Builder<T> RegisterCollider(TypeRegistry& types, const std::string& name) {
  return types.Register<T>(name).Field("isTrigger", &T::isTrigger).Field("navigationStatic", &T::navigationStatic);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& types) {
  RegisterCollider<BoxCollider>(types, "BoxCollider")
      .Field("center", &BoxCollider::center)
      .FieldWith("size", &BoxCollider::size, [](BoxCollider& c, const nlohmann::json& j, LoadContext& ctx) {
        glm::vec3 v;
        FieldCodec<glm::vec3>::Read(j, v, ctx);
        if (v.x < 0.0f || v.y < 0.0f || v.z < 0.0f) ctx.Fail("must not be negative");
        c.size = v;
      });
  RegisterCollider<SphereCollider>(types, "SphereCollider")
      .Field("center", &SphereCollider::center)
      .FieldWith("radius", &SphereCollider::radius, NonNegative(&SphereCollider::radius));
  RegisterCollider<CapsuleCollider>(types, "CapsuleCollider")
      .Field("center", &CapsuleCollider::center)
      .FieldWith("radius", &CapsuleCollider::radius, NonNegative(&CapsuleCollider::radius))
      .FieldWith("height", &CapsuleCollider::height, NonNegative(&CapsuleCollider::height))
      .FieldWith("direction", &CapsuleCollider::direction, [](CapsuleCollider& c, const nlohmann::json& j, LoadContext& ctx) {
        int v = ReadInteger<int>(j, ctx);
        if (v < 0 || v > 2) ctx.Fail("direction " + std::to_string(v) + " is not 0 (x), 1 (y) or 2 (z)");
        c.direction = v;
      });
  types.Register<Rigidbody>("Rigidbody")
      .FieldWith("mass", [](Rigidbody& rb, const nlohmann::json& j, LoadContext& ctx) {
        float v = ReadNumber<float>(j, ctx);
        if (!(v > 0.0f)) ctx.Fail("mass must be above 0");
        rb.mass = v;
      })
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
  RegisterCollider<MeshCollider>(types, "MeshCollider")
      .Field("vertices", &MeshCollider::vertices)
      .FieldWith("triangles", &MeshCollider::triangles, [](MeshCollider& c, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<std::vector<int>>::Read(j, c.triangles, ctx);
        // The vertices may come after the triangles in the file: check once the object is read.
        MeshCollider* mesh = &c;
        LoadContext* context = &ctx;
        ctx.Defer([mesh, context] {
          if (std::string why = mesh->Validate(); !why.empty()) context->Fail(why);
        });
      });
}

}  // namespace engine
