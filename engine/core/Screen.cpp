/*
 * Holds one process-wide screen size, read through static getters and replaced as a pair by
 * SetSize.
 */
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

int screenWidth = 1920;
int screenHeight = 1080;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

}  // namespace engine
