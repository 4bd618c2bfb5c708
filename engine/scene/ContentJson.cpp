#include "engine/scene/ContentJson.hpp"

#include <cstddef>
#include <sstream>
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
// no path so that good content parses at the plain parser's speed.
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

// nlohmann's tree builder with the bound checked as each container opens (`depth_` counts the
// containers already open around it). Not the parser's callback form: that one scans the whole
// parent container at every closing object, which makes a scene of many siblings quadratic.
class BoundedDom : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit BoundedDom(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

  bool start_object(std::size_t n) {
    Open();
    return json_sax_dom_parser::start_object(n);
  }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t n) {
    Open();
    return json_sax_dom_parser::start_array(n);
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

 private:
  void Open() {
    if (depth_ >= kMaxContentJsonDepth) throw TooDeep{};
    ++depth_;
  }
  int depth_ = 0;
};

}  // namespace

nlohmann::json ParseContent(std::istream& in, const std::string& file) {
  // Whole from the stream's buffer: a character at a time costs a large scene a frame.
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = std::move(all).str();
  nlohmann::json doc;
  BoundedDom reader(doc);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text, &reader);
  } catch (const TooDeep&) {
    PathAtBound where;
    nlohmann::json::sax_parse(text, &where);
    throw ContentError(file + ": " + where.path + ": nested deeper than " + std::to_string(kMaxContentJsonDepth) +
                       " levels (at most " + std::to_string(kMaxObjectDepth) + " objects)");
  }
  if (!ok || reader.is_errored()) throw ContentError(file + ": not valid JSON");
  return doc;
}

}  // namespace engine
