/*
 * Registers the camera and scene-mover components with the members content can set.
 */
#include "level/cameras/CameraTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "level/cameras/CameraFly.hpp"
#include "level/cameras/CameraRotateAround.hpp"
#include "level/cameras/RotateObject.hpp"
#include "level/cameras/Worker.hpp"
#include "level/cameras/decal_shift.hpp"

void RegisterCameraTypes(engine::TypeRegistry& types) {
  // transfer and originalRotation are left out because Update and Start overwrite them. rotationX
  // and rotationY are the running angles, so values set here turn the camera from its first
  // update.
  types.Register<CameraFly>("CameraFly")
      .Field("mouseSensitivity", &CameraFly::mouseSensitivity)
      .Field("speed", &CameraFly::speed)
      .Field("minimumX", &CameraFly::minimumX)
      .Field("maximumX", &CameraFly::maximumX)
      .Field("minimumY", &CameraFly::minimumY)
      .Field("maximumY", &CameraFly::maximumY)
      .Field("rotationX", &CameraFly::rotationX)
      .Field("rotationY", &CameraFly::rotationY);
  // Only x and y of `offset` last: Start replaces z with half of zoomMax. The heading and tilt are
  // not exposed.
  types.Register<CameraRotateAround>("CameraRotateAround")
      .Field("target", &CameraRotateAround::target)
      .Field("offset", &CameraRotateAround::offset)
      .Field("sensitivity", &CameraRotateAround::sensitivity)
      .Field("limit", &CameraRotateAround::limit)
      .Field("zoom", &CameraRotateAround::zoom)
      .Field("zoomMax", &CameraRotateAround::zoomMax)
      .Field("zoomMin", &CameraRotateAround::zoomMin);
  types.Register<RotateObject>("RotateObject").Field("rotationAnglePerUpdate", &RotateObject::rotationAnglePerUpdate);
  // Setting PressHereToMove runs the move at the next Update, which clears it; the DoMoveDecal
  // operation moves at once and leaves the flag alone.
  types.Register<decal_shift>("decal_shift")
      .Field("PressHereToMove", &decal_shift::PressHereToMove)
      .Field("LookDistance", &decal_shift::LookDistance)
      .Field("Bias", &decal_shift::Bias)
      .Operation("DoMoveDecal", &decal_shift::DoMoveDecal);
  types.Register<Worker>("Worker").Field("objectToWork", &Worker::objectToWork);
}
