#pragma once
// The runner's command line: what each option takes, which go together, and the usage text.
// A bad command line throws UsageError naming the option; the runner prints it and exits 2.
#include <stdexcept>
#include <string>

namespace runner {

// The longest run --seconds may ask for, in game seconds: a day.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;

struct Options {
  std::string scene;        // the game scene to switch to instead of the first; empty: the first
  double seconds = 10.0;    // [Limit: 0 .. kMaxSeconds] game seconds of a plain run
  std::string untilScene;   // stop once this scene is active (within `seconds`)
  float dt = 1.0f / 60.0f;  // [Limit: (0, 1]] the frame time, in seconds
  bool realtime = false;
  bool stats = false;
  std::string play;  // a scripted play: its report goes to stdout, the game's log only with --log
  bool log = false;
  bool help = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError for an unknown option, a missing or bad value, or options that do nothing
// together (those of a plain run under --play, --log without it).
Options ParseOptions(int argc, const char* const* argv);

// The usage text, for --help (stdout) and after a bad command line (stderr).
const char* Usage();

}  // namespace runner
