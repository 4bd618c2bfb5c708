/*
 * Picks the frame object once at scene start and leaves the fitting to Utils::adjustImageSize.
 * When neither candidate exists, the frame passed on is null.
 */
#include "foundation/ui/ImageScaler.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/core/Engine.hpp"
#include "foundation/utils/AdjustImageSize.hpp"

void ImageScaler::Start() {
  engine::Engine& e = gameObject().engine();
  engine::GameObject* frame = e.Find("GUI Layer");
  if (!frame)
    if (engine::Canvas* canvas = e.FindObjectOfType<engine::Canvas>()) frame = &canvas->gameObject();
  Utils::adjustImageSize(&gameObject(), frame);
}
