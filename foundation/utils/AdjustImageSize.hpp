#pragma once
// Fits a full-screen background picture to its canvas: the height fits exactly and the width
// covers at least the canvas. Sets the image's local scale to (max(sx, sy), sy, z) with
// sx, sy = canvas size / image size. A missing object or RectTransform, or an image rectangle
// of zero width or height, changes nothing.
namespace engine {
class GameObject;
}

namespace Utils {

void adjustImageSize(engine::GameObject* image, engine::GameObject* canvas);

}  // namespace Utils
