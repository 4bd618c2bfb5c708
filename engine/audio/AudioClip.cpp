#include "engine/audio/AudioClip.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, const std::string& path) {
  auto doc = resources.LoadTemplate(path);
  const std::string file = "resources/" + path + ".json";
  auto clip = doc->find("clip");
  if (clip == doc->end() || !clip->is_object()) throw ContentError(file + ": expected a \"clip\" object");
  auto length = clip->find("length");
  if (length == clip->end() || !length->is_number() || length->get<double>() < 0.0)
    throw ContentError(file + ": clip length must be a number of 0 or more");
  return Make(path.substr(path.find_last_of('/') + 1), length->get<float>());
}

void FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, LoadContext& ctx) {
  out.reset();
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected a clip's resource path");
  try {
    out = AudioClip::Load(Engine::Current().resources(), j.get<std::string>());
  } catch (const ContentError& e) {
    ctx.Fail(e.what());
  }
}

}  // namespace engine
