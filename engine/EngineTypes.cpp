#include "engine/EngineTypes.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/sql/SqlTypes.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  types.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  types.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute);
  RegisterSqlTypes(types);
}

}  // namespace engine
