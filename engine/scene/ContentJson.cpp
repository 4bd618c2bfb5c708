#include "engine/scene/ContentJson.hpp"

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

namespace {

// Thrown from the parser's callback at the bound; caught below, never leaves this file.
struct TooDeep {};

// Where a reader is: the open containers, each with the key or index being read.
struct Frame {
  bool array = false;
  std::size_t index = 0;
  std::string key;
};

std::string PathOf(const std::vector<Frame>& stack) {
  std::string path;
  for (const Frame& f : stack) {
    if (f.array) {
      path += '[';
      path += std::to_string(f.index);
      path += ']';
    } else if (!f.key.empty()) {
      if (!path.empty()) path += '.';
      path += f.key;
    }
  }
  // A path hundreds of levels long says no more than its two ends.
  constexpr std::size_t kShown = 120;
  if (path.size() > 2 * kShown + 3) path = path.substr(0, kShown) + "..." + path.substr(path.size() - kShown);
  return path;
}

// A second, tree-less reading of a text that went too deep, for the place where it did; it
// builds nothing, so the depth costs it no stack. Only run on failure: the first reading keeps
// no path so that good content parses at nearly the plain parser's speed.
class PathAtBound : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string path;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& name) override {
    stack_.back().key = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Value() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    return true;
  }
  bool Open(bool array) {
    if (static_cast<int>(stack_.size()) >= kMaxContentJsonDepth) {
      path = PathOf(stack_);
      return false;  // stop here
    }
    stack_.push_back(Frame{array, 0, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return Value();
  }
  std::vector<Frame> stack_;
};

}  // namespace

nlohmann::json ParseContent(std::istream& in, const std::string& file) {
  using Event = nlohmann::json::parse_event_t;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // `depth` counts the containers already open around the one starting.
  auto bound = [](int depth, Event event, nlohmann::json&) -> bool {
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxContentJsonDepth) throw TooDeep{};
    return true;
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, bound, false);
  } catch (const TooDeep&) {
    PathAtBound where;
    nlohmann::json::sax_parse(text, &where);
    throw ContentError(file + ": " + where.path + ": nested deeper than " + std::to_string(kMaxContentJsonDepth) +
                       " levels (at most " + std::to_string(kMaxObjectDepth) + " objects)");
  }
  if (doc.is_discarded()) throw ContentError(file + ": not valid JSON");
  return doc;
}

}  // namespace engine
