#include "engine/scene/ContentJson.hpp"

#include <cstddef>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

namespace {

// Where the parser is: the open containers, each with the key or index being read.
struct Frame {
  bool array = false;
  std::size_t index = 0;
  std::string key;
};

std::string PathOf(const std::vector<Frame>& stack) {
  std::string path;
  for (const Frame& f : stack) {
    if (f.array) path += "[" + std::to_string(f.index) + "]";
    else if (!f.key.empty()) path += (path.empty() ? "" : ".") + f.key;
  }
  // A path hundreds of levels long says no more than its two ends.
  constexpr std::size_t kShown = 120;
  if (path.size() > 2 * kShown + 3) path = path.substr(0, kShown) + "..." + path.substr(path.size() - kShown);
  return path;
}

void ElementDone(std::vector<Frame>& stack) {
  if (!stack.empty() && stack.back().array) ++stack.back().index;
}

}  // namespace

nlohmann::json ParseContent(std::istream& in, const std::string& file) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<Frame> stack;
  auto check = [&](int depth, Event event, nlohmann::json& parsed) -> bool {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (depth >= kMaxContentJsonDepth)
          throw ContentError(file + ": " + PathOf(stack) + ": nested deeper than " + std::to_string(kMaxContentJsonDepth) +
                             " levels (at most " + std::to_string(kMaxObjectDepth) + " objects)");
        stack.push_back(Frame{event == Event::array_start, 0, {}});
        break;
      case Event::key:
        stack.back().key = parsed.get<std::string>();
        break;
      case Event::object_end:
      case Event::array_end:
        stack.pop_back();
        ElementDone(stack);
        break;
      case Event::value:
        ElementDone(stack);
        break;
    }
    return true;
  };
  nlohmann::json doc = nlohmann::json::parse(in, check, false);
  if (doc.is_discarded()) throw ContentError(file + ": not valid JSON");
  return doc;
}

}  // namespace engine
