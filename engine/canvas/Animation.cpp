#include "engine/canvas/Animation.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

bool Animation::Play(const std::string& name) {
  auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClipInfo& c) { return c.name == name; });
  if (it == clips.end()) {
    Log::Warning(this->name() + ": no animation clip '" + name + "' to play");
    return false;
  }
  playing_ = it->name;
  remaining_ = it->length;
  looping_ = it->loop;
  played_.push_back(it->name);
  return true;
}

void Animation::Stop() {
  playing_.clear();
  remaining_ = 0.0f;
  looping_ = false;
}

void Animation::Update() {
  if (playing_.empty() || looping_) return;
  remaining_ -= gameObject().engine().time().deltaTime;
  if (remaining_ <= 0.0f) Stop();
}

void FieldCodec<AnimationClipInfo>::Read(const nlohmann::json& j, AnimationClipInfo& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("name")) ctx.Fail("expected {\"name\", \"length\", \"loop\"}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "length" && it.key() != "loop") ctx.Fail("unknown key '" + it.key() + "' of a clip");
  FieldCodec<std::string>::Read(j["name"], out.name, ctx);
  if (j.contains("length")) FieldCodec<float>::Read(j["length"], out.length, ctx);
  if (j.contains("loop")) FieldCodec<bool>::Read(j["loop"], out.loop, ctx);
}

}  // namespace engine
