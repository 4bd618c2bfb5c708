/*
 * Passes the two movement axes and the frame's delta time to the controller's Move on each update.
 */
#include "engine/view/ThirdPersonInput.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/view/ThirdPersonController.hpp"

namespace engine {

void ThirdPersonInput::Update() {
  auto* controller = gameObject().GetComponent<ThirdPersonController>();
  // The lookup runs every frame, so a controller added later is picked up and a missing one just
  // skips the frame.
  if (!controller) return;
  Engine& e = gameObject().engine();
  const Input& in = Input::Of(e);
  controller->Move({in.GetAxis("Horizontal"), in.GetAxis("Vertical")}, e.time().deltaTime);
}

}  // namespace engine
