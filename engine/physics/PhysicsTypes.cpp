/*
 * Tells the type registry which fields of the colliders and the Rigidbody can be loaded from
 * content, under which names and within which limits. Fields shared by the colliders go through
 * one helper, and each type then chains its own. Two fields need more than a range check and bring
 * their own readers: the capsule's direction and the mesh's triangles.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {
namespace {

// Returns the builder so that the caller can go on adding fields. T can be any type with these two
// members.
template <class T>
TypeRegistry::Builder<T> RegisterCollider(TypeRegistry& types, const std::string& name) {
  return types.Register<T>(name).Field("isTrigger", &T::isTrigger).Field("navigationStatic", &T::navigationStatic);
}

}  // namespace

// The limits are the ones the components' headers state; the world refuses what code sets
// beyond the same ones.
static_assert(kMaxShapeLength == kMaxLength && kMaxKinematicSpeed == kMaxSpeed);
void RegisterPhysicsTypes(TypeRegistry& types) {
  RegisterCollider<BoxCollider>(types, "BoxCollider")
      .Field("center", &BoxCollider::center, FieldLimit::Offset())
      .Field("size", &BoxCollider::size, FieldLimit::Length());
  RegisterCollider<SphereCollider>(types, "SphereCollider")
      .Field("center", &SphereCollider::center, FieldLimit::Offset())
      .Field("radius", &SphereCollider::radius, FieldLimit::Length());
  RegisterCollider<CapsuleCollider>(types, "CapsuleCollider")
      .Field("center", &CapsuleCollider::center, FieldLimit::Offset())
      .Field("radius", &CapsuleCollider::radius, FieldLimit::Length())
      .Field("height", &CapsuleCollider::height, FieldLimit::Length())
      .FieldWith("direction", &CapsuleCollider::direction, [](CapsuleCollider& c, const nlohmann::json& j, LoadContext& ctx) {
        // The value picks an axis, so it is checked against the three allowed numbers instead of a
        // FieldLimit: 2 passes, 3 and -1 are reported.
        int v = ReadInteger<int>(j, ctx);
        if (v < 0 || v > 2) ctx.Fail("direction " + std::to_string(v) + " is not 0 (x), 1 (y) or 2 (z)");
        c.direction = v;
      });
  // Uses the same mass limit that PhysicsSystem applies to values set from code, so both routes
  // accept one range.
  types.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass, Rigidbody::kMassLimit)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
  RegisterCollider<MeshCollider>(types, "MeshCollider")
      .Field("vertices", &MeshCollider::vertices, FieldLimit::Offset())
      .FieldWith("triangles", &MeshCollider::triangles, [](MeshCollider& c, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<std::vector<int>>::Read(j, c.triangles, ctx);
        // The vertices may come after the triangles in the file: check once the object is read.
        MeshCollider* mesh = &c;
        // The deferred check runs after this reader has returned, so it keeps pointers to the
        // collider and the context; both must still exist and stay in place until then.
        LoadContext* context = &ctx;
        ctx.Defer([mesh, context] {
          // An empty answer means the mesh fits. Triangles 0, 1, 3 with three vertices fail with
          // "triangles[2]: index 3 outside the 3 vertices".
          if (std::string why = mesh->Validate(); !why.empty()) context->Fail(why);
        });
      });
}

}  // namespace engine
