/*
 * Binds the names used in content to members of the view components. Each Register call opens a
 * builder for one type, and the chained calls attach its fields, some with a limit. FieldWith
 * takes a reader of its own where a plain member will not do: outline strengths have to pass
 * through their setters, and a trail's colour lives inside its material.
 */
#include "engine/view/ViewTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/ParticleEffect.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "engine/view/TrailRenderer.hpp"

namespace engine {
namespace {

// An outline strength from content: a number, clamped to [0, 1] as the setters do.
template <void (Outline::*Set)(float), float Outline::*Member>
void OutlineStrength(TypeRegistry::Builder<Outline>& b, const char* name) {
  // Set is a template argument, so the reader needs no capture, and each strength gets its own
  // instance that calls the right setter.
  b.FieldWith(name, Member, [](Outline& o, const nlohmann::json& j, LoadContext& ctx) { (o.*Set)(ReadNumber<float>(j, ctx)); });
}

}  // namespace

void RegisterViewTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
  types.Register<AudioListener>("AudioListener");
  types.Register<Renderer>("Renderer").Field("center", &Renderer::center).Field("size", &Renderer::size);
  // The colour is written into the material the trail already holds. Replacing the material
  // instead would leave a component that cached material() fading one that is no longer drawn.
  types.Register<TrailRenderer>("TrailRenderer")
      .Inherit<Renderer>()
      .Field("time", &TrailRenderer::time)
      .FieldWith(
          "color", [](TrailRenderer& t, const nlohmann::json& j, LoadContext& ctx) { FieldCodec<Color>::Read(j, t.material()->color, ctx); },
          // A copy draws with a material of its own, coloured as the original's is now.
          [](const TrailRenderer& from, TrailRenderer& to, const CopyMap&) { to.material()->color = from.material()->color; });
  // The builder is kept in a variable because the three helper calls below add their fields to it
  // by reference.
  auto outline = types.Register<Outline>("Outline").Field("highlighted", &Outline::highlighted);
  OutlineStrength<&Outline::SetGlowStrength, &Outline::glowStrength>(outline, "glowStrength");
  OutlineStrength<&Outline::SetOverlayStrength, &Outline::overlayStrength>(outline, "overlayStrength");
  OutlineStrength<&Outline::SetOverlayMinIntensity, &Outline::overlayMinIntensity>(outline, "overlayMinIntensity");
  // These limits are the same constants ClampSpeeds applies to values set by code, so a change to
  // one moves both checks together.
  types.Register<ThirdPersonController>("ThirdPersonController")
      .Field("walkSpeed", &ThirdPersonController::walkSpeed, ThirdPersonController::kSpeedLimit)
      .Field("runSpeed", &ThirdPersonController::runSpeed, ThirdPersonController::kSpeedLimit)
      .Field("turnSpeed", &ThirdPersonController::turnSpeed, ThirdPersonController::kTurnSpeedLimit)
      .Field("lockMovement", &ThirdPersonController::lockMovement);
  types.Register<ThirdPersonInput>("ThirdPersonInput");
  types.Register<ParticleEffect>("ParticleEffect").Field("duration", &ParticleEffect::duration, ParticleEffect::kDurationLimit);
  types.Register<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("offset", &FollowCamera::offset)
      .Field("lookHeight", &FollowCamera::lookHeight)
      .Field("smoothTime", &FollowCamera::smoothTime);
}

}  // namespace engine
