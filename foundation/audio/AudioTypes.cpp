/*
 * Exposes the sound manager to content, with its volume and clip lists as fields and three of its
 * methods as operations.
 */
#include "foundation/audio/AudioTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"

void RegisterAudioTypes(engine::TypeRegistry& types) {
  // The name map, the loops and the source handles are not fields: the manager fills them itself
  // at run time.
  types.Register<SimpleAudioManager>("SimpleAudioManager")
      .Field("musicVolume", &SimpleAudioManager::musicVolume)
      .Field("audioClips", &SimpleAudioManager::audioClips)
      .Field("musicTracks", &SimpleAudioManager::musicTracks)
      .Operation("StopMusic", &SimpleAudioManager::StopMusic)
      .Operation("TestSound", &SimpleAudioManager::TestSound)
      .Operation("TestSound2", &SimpleAudioManager::TestSound2);
}
