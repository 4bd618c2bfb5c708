#include "engine/EngineTypes.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  types.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
