#include "app/play/PlayScript.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace play {

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw PlayError("play line " + std::to_string(line) + ": " + what);
}

int Int(const std::string& s, int line, const char* what) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) Fail(line, std::string("bad ") + what + " '" + s + "'");
  return v;
}

double Seconds(const std::string& s, int line) {
  std::size_t used = 0;
  double v = 0;
  try {
    v = std::stod(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (s.empty() || used != s.size() || !std::isfinite(v) || v < 0) Fail(line, "bad seconds '" + s + "'");
  return v;
}

std::vector<LootEntry> Loot(const std::string& list, int line) {
  std::vector<LootEntry> out;
  std::istringstream in(list);
  std::string word;
  while (in >> word) {
    LootEntry e;
    if (word[0] == '$') {
      e.amount = Int(word.substr(1), line, "money amount");
    } else {
      const auto star = word.find('*');
      if (star == std::string::npos) Fail(line, "loot entry '" + word + "' is neither ID*COUNT nor $AMOUNT");
      e.itemId = Int(word.substr(0, star), line, "item id");
      e.count = word.substr(star + 1);
      if (e.count.empty()) Fail(line, "loot entry '" + word + "' has no count");
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

std::vector<Step> ParsePlay(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    const std::string l = Trim(raw);
    if (l.empty() || l[0] == '#') continue;  // "#" inside a line is a child index, not a comment
    const auto space = l.find(' ');
    const std::string word = l.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(l.substr(space + 1));
    Step s;
    s.line = line;
    s.text = l;
    if (word != "print" && rest.empty()) Fail(line, "'" + word + "' needs an argument");
    if (word == "until-scene" || word == "load") {
      s.kind = word == "load" ? Step::Kind::Load : Step::Kind::UntilScene;
      s.name = rest;
    } else if (word == "wait") {
      s.kind = Step::Kind::Wait;
      s.seconds = Seconds(rest, line);
    } else if (word == "tap" || word == "doubletap") {
      s.kind = word == "tap" ? Step::Kind::Tap : Step::Kind::DoubleTap;
      s.target = rest;
    } else if (word == "hold") {
      const auto last = rest.find_last_of(' ');
      if (last == std::string::npos) Fail(line, "'hold' needs a target and seconds");
      s.kind = Step::Kind::Hold;
      s.target = Trim(rest.substr(0, last));
      s.seconds = Seconds(rest.substr(last + 1), line);
    } else if (word == "drag") {
      const auto arrow = rest.find(" -> ");
      if (arrow == std::string::npos) Fail(line, "'drag' needs 'FROM -> TO'");
      s.kind = Step::Kind::Drag;
      s.target = Trim(rest.substr(0, arrow));
      s.to = Trim(rest.substr(arrow + 4));
      if (s.target.empty() || s.to.empty()) Fail(line, "'drag' needs 'FROM -> TO'");
    } else if (word == "search") {
      const auto colon = rest.find(" :");
      if (colon == std::string::npos) Fail(line, "'search' needs 'PATH : LOOT'");
      s.kind = Step::Kind::Search;
      s.target = Trim(rest.substr(0, colon));
      s.loot = Loot(rest.substr(colon + 2), line);
    } else if (word == "zone") {
      s.kind = Step::Kind::Zone;
      s.id = Int(rest, line, "zone id");
    } else if (word == "print") {
      if (!rest.empty()) Fail(line, "'print' takes no argument");
      s.kind = Step::Kind::Print;
    } else {
      Fail(line, "unknown step '" + word + "'");
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

}  // namespace play
