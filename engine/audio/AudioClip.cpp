/*
 * Turns a JSON resource into an immutable, shared clip. A content field holding a path goes
 * through the codec to Load, which checks the document strictly and passes name and length to
 * Make. Problems leave Load as ContentError, and the codec reports them as a failure of the field
 * being read.
 */
#include "engine/audio/AudioClip.hpp"

#include <limits>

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
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "clip") throw ContentError(file + ": unknown key '" + it.key() + "'");
  for (auto it = clip->begin(); it != clip->end(); ++it)
    if (it.key() != "length") throw ContentError(file + ": clip: unknown key '" + it.key() + "'");
  auto length = clip->find("length");
  if (length == clip->end() || !length->is_number() || length->get<double>() < 0.0)
    throw ContentError(file + ": clip length must be a number of 0 or more");
  // Checked on the double, since narrowing a value beyond float's range is undefined.
  if (length->get<double>() > std::numeric_limits<float>::max())
    throw ContentError(file + ": clip length out of range");
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  return Make(path.substr(path.find_last_of('/') + 1), static_cast<float>(length->get<double>()));
}

void FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, LoadContext& ctx) {
  // Cleared first, so null drops a clip that was set before.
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
