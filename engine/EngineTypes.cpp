/*
 * Fills a TypeRegistry with the engine's components, pairing the names that content uses for types
 * and fields with the members they fill. Plain fields are bound straight to a member; where a
 * value has to pass through code, such as the anchored position or the animator's controller, a
 * function is given as well or instead. CopyState entries cover what a live copy must take over
 * beyond the plain fields. The SQL, physics and view types are added to the same registry by their
 * own functions at the end.
 */
#include "engine/EngineTypes.hpp"

#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/GridLayoutGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/PlainText.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/sql/SqlTypes.hpp"
#include "engine/view/ViewTypes.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  // The strings are the keys content is written with: changing one breaks the scenes that use it,
  // while a C++ member can be renamed freely.
  types.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .FieldWith("anchoredPosition",
                 [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                   // Read into a local first, because the position is handed over through
                   // LoadAnchoredPosition and not written to a member.
                   glm::vec2 at;
                   FieldCodec<glm::vec2>::Read(j, at, ctx);
                   rt.LoadAnchoredPosition(at);
                 })
      .Field("sizeDelta", &RectTransform::sizeDelta)
      // A copy keeps its offset from its anchors, measured in the parent it is copied under.
      .CopyState("anchoredPosition", [](const RectTransform& from, RectTransform& to, const CopyMap&) {
        to.LoadAnchoredPosition(from.anchoredPosition());
      });
  types.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  types.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("padding", &GridLayoutGroup::padding)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  types.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  types.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("raycastTarget", &Image::raycastTarget);
  types.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("raycastTarget", &TextMesh::raycastTarget);
  types.Register<PlainText>("PlainText")
      .Field("text", &PlainText::text)
      .Field("color", &PlainText::color)
      .Field("fontSize", &PlainText::fontSize)
      .Field("raycastTarget", &PlainText::raycastTarget);
  types.Register<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
  types.Register<Animation>("Animation").Field("clip", &Animation::clip).Field("clips", &Animation::clips);
  // Content holds a path but the component holds a shared controller, so a reader and a copier
  // stand in for a member. CopyPlayback relies on CopyController having run: it does nothing while
  // the two animators hold different controllers.
  types.Register<Animator>("Animator")
      .FieldWith("controller", &Animator::ReadController, &Animator::CopyController)
      .Field("speed", &Animator::speed)
      .CopyState("playback", &Animator::CopyPlayback);
  types.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute);
  // The agent's limits are the ones its header states. A live copy takes the settings as they
  // are now, the stopped switch included; its path it finds itself.
  const FieldLimit notNegative = FieldLimit::Within(0.0f, std::numeric_limits<float>::max());
  // acceleration and angularSpeed take the range built above, from 0 to the largest finite float,
  // so infinity lies outside it. The stopped switch is registered for copies alone and has no
  // field for content to set.
  types.Register<NavMeshAgent>("NavMeshAgent")
      .Field("radius", &NavMeshAgent::radius, NavMeshAgent::kRadiusLimit)
      .Field("height", &NavMeshAgent::height, NavMeshAgent::kHeightLimit)
      .Field("acceleration", &NavMeshAgent::acceleration, notNegative)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed, notNegative)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed, NavMeshAgent::kSpeedLimit)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance,
             NavMeshAgent::kStoppingDistanceLimit)
      .CopyState("stopped", [](const NavMeshAgent& from, NavMeshAgent& to, const CopyMap&) { to.SetStopped(from.isStopped()); });
  // A component of one of these three areas is registered in its own function, not in the list
  // above.
  RegisterSqlTypes(types);
  RegisterPhysicsTypes(types);
  RegisterViewTypes(types);
}

}  // namespace engine
