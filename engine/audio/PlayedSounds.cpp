/*
 * Holds the one process-wide log, built on first use.
 */
#include "engine/audio/PlayedSounds.hpp"

namespace engine {

PlayedSounds& PlayedSounds::Get() {
  static PlayedSounds log;
  return log;
}

}  // namespace engine
