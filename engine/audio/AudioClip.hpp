#pragma once
// A sound clip: its asset name and length. Clips are resources, a file under
// content/resources such as "Audio/door.json" holding {"clip": {"length": 1.25}};
// the clip's name is the file's name ("door"). Content fields name clips by resource path.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.hpp"

namespace engine {

class Resources;

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds

  static std::shared_ptr<const AudioClip> Make(std::string name, float length);
  // Reads the clip resource at `path`; throws ContentError when it is missing or malformed.
  static std::shared_ptr<const AudioClip> Load(Resources& resources, const std::string& path);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A resource path; null is no clip.
template <>
struct FieldCodec<AudioClipRef> {
  static void Read(const nlohmann::json& j, AudioClipRef& out, LoadContext& ctx);
};

}  // namespace engine
