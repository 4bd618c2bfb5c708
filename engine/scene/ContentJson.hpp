#pragma once
// Reading the JSON of a content file (scene, template, clip) with a bound on its nesting, so a
// broken or hostile file fails with its name and the place inside it instead of exhausting the
// stack when the tree is copied, built or freed.
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Object levels one scene or template may nest (a root is level 1). [Limit: deeper fails]
inline constexpr int kMaxObjectDepth = 256;
// JSON nesting allowed in a content file: two levels per object (the object and its
// "children" array) plus room for the file's top and for the values of fields.
inline constexpr int kMaxContentJsonDepth = 2 * kMaxObjectDepth + 16;

// The document in `in`; throws ContentError naming `file` when the text is not JSON or nests
// deeper than kMaxContentJsonDepth (checked while parsing, with the path reached).
nlohmann::json ParseContent(std::istream& in, const std::string& file);

}  // namespace engine
