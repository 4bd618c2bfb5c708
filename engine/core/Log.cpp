/*
 * Hands each log entry to the attached sinks in the order they were added, or to stderr when there
 * are none. LogCapture is itself such a sink: it attaches on construction, stores what it receives
 * and detaches on destruction.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkSlot {
  int id;
  Log::Sink sink;
};

// A local static is built on first use, so logging works even while other files' globals are still
// being initialised.
std::vector<SinkSlot>& Sinks() {
  static std::vector<SinkSlot> sinks;
  return sinks;
}

int next_sink_id = 1;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Copies the text, since a string_view need not end in the null that c_str() gives the %s below.
  LogEntry entry{level, std::string(text)};
  auto& sinks = Sinks();
  if (sinks.empty()) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
    return;
  }
  // A sink may detach itself while being called: walk a copy.
  auto snapshot = sinks;
  for (auto& s : snapshot) s.sink(entry);
}

int Log::AddSink(Sink sink) {
  int id = next_sink_id++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkSlot& s) { return s.id == id; });
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences: one entry holding the fragment twice adds 1.
std::size_t LogCapture::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
