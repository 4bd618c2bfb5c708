#pragma once
// The screen's size in pixels. Headless it is 1920 x 1080 until the device layer or a test
// sets another.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
