/*
 * Runs a countdown for one named clip at a time and reads clip definitions from JSON. Play copies
 * the clip's name, length and loop flag, Update lowers the remaining time, and Stop empties the
 * name, which is what marks the component as idle. Speed is looked up in each Update instead, so
 * SetSpeed acts on a running clip.
 */
#include "engine/canvas/Animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

bool Animation::Play(const std::string& name) {
  AnimationClipInfo* it = FindClip(name);
  if (!it) {
    Log::Warning(this->name() + ": no animation clip '" + name + "' to play");
    return false;
  }
  playing_ = it->name;
  remaining_ = it->length;
  looping_ = it->loop;
  played_.push_back(it->name);
  return true;
}

AnimationClipInfo* Animation::FindClip(const std::string& name) {
  // Of two clips with the same name, the first wins.
  auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClipInfo& c) { return c.name == name; });
  return it == clips.end() ? nullptr : &*it;
}

bool Animation::SetSpeed(const std::string& name, float speed) {
  AnimationClipInfo* c = FindClip(name);
  if (!c || !std::isfinite(speed)) {
    Log::Warning(this->name() + ": cannot set the speed of animation clip '" + name + "'");
    return false;
  }
  c->speed = speed;
  return true;
}

void Animation::Stop() {
  playing_.clear();
  remaining_ = 0.0f;
  looping_ = false;
}

void Animation::Update() {
  if (playing_.empty() || looping_) return;
  const AnimationClipInfo* c = FindClip(playing_);
  // At speed 2 or -2 a 1 s clip ends after 0.5 s. If the clip has left the list, its countdown
  // goes on at rate 1.
  const float rate = c ? std::fabs(c->speed) : 1.0f;
  remaining_ -= gameObject().engine().time().deltaTime * rate;
  if (remaining_ <= 0.0f) Stop();
}

void FieldCodec<AnimationClipInfo>::Read(const nlohmann::json& j, AnimationClipInfo& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("name")) ctx.Fail("expected {\"name\", \"length\", \"loop\"}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "length" && it.key() != "loop" && it.key() != "speed")
      ctx.Fail("unknown key '" + it.key() + "' of a clip");
  FieldCodec<std::string>::Read(j["name"], out.name, ctx);
  // Optional keys that are absent leave the values already in out.
  if (j.contains("length")) FieldCodec<float>::Read(j["length"], out.length, ctx);
  if (j.contains("loop")) FieldCodec<bool>::Read(j["loop"], out.loop, ctx);
  if (j.contains("speed")) FieldCodec<float>::Read(j["speed"], out.speed, ctx);
}

}  // namespace engine
