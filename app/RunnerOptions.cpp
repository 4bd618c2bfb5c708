/*
 * Turns the command line into an Options value in one pass from left to right, then checks which
 * options go together. Each value is checked as it is read, so the first bad argument ends the
 * parse with a UsageError. The checks across options wait until the whole line is read, so the
 * order in which options are given does not matter to them.
 */
#include "app/RunnerOptions.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace runner {

namespace {

// The whole text must be used up: "10s" stops the conversion at the "s" and is refused, as are an
// empty text and a number too large for a double.
double Number(std::string_view option, std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw UsageError(std::string(option) + ": '" + std::string(text) + "' is not a number");
  // std::from_chars reads "inf" and "nan" as numbers. A NaN compares false with both bounds of
  // --seconds, so it has to be stopped here.
  if (!std::isfinite(v)) throw UsageError(std::string(option) + ": '" + std::string(text) + "' is not a finite number");
  return v;
}

}  // namespace

const char* Usage() {
  return "usage: valdra [--scene NAME] [--seconds N] [--until-scene NAME] [--dt SECONDS] [--realtime] [--stats]\n"
         "       valdra --play FILE [--scene NAME] [--dt SECONDS] [--log]\n"
         "       valdra --help\n"
         "\n"
         "Boots the \"Globals\" scene on the content and runs the game headless at a fixed frame time.\n"
         "  --scene NAME        switch to game scene NAME instead of the first one\n"
         "  --seconds N         stop after N seconds of game time (default 10, at most 86400)\n"
         "  --until-scene NAME  stop as soon as NAME is the active scene, within --seconds; exit 1 if it never is\n"
         "  --dt SECONDS        the frame time, in (0, 1] (default 1/60)\n"
         "  --realtime          pace frames to the wall clock\n"
         "  --stats             print frame-time percentiles, the time to reach --until-scene and peak memory\n"
         "  --play FILE         run a scripted play; its report goes to stdout\n"
         "  --log               with --play: the game's log to stderr\n"
         "Play steps, one a line (app/play/PlayScript.hpp has them in full):\n"
         "  until-scene NAME, wait SECONDS, tap TARGET, doubletap TARGET, hold TARGET SECONDS,\n"
         "  drag TARGET -> TARGET, search PATH : LOOT, zone ID, load SCENE, stick X Y SECONDS,\n"
         "  walk-to PATH [WITHIN D], print, print fight, print world, show PATH, gone PATH,\n"
         "  rows TABLE (a progress table's rows, or Variables), gameover restart|withammo (the\n"
         "  game-over window's choice),\n"
         "  set food|gold N, prize ROW money N | xp N | item ID N (a task row's prize claimed)\n"
         "Exit status: 0 done, 1 the game logged an error, a play step failed or the progress store was\n"
         "refused, 2 a bad command line.\n";
}

Options ParseOptions(int argc, const char* const* argv) {
  Options o;
  std::vector<std::string> plainOnly;  // options of a plain run that were given
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop steps past it and
    // argv[i] in a later message is the value. It is taken as it stands, even when it starts with
    // dashes.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw UsageError(std::string(a) + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      o.scene = value();
      if (o.scene.empty()) throw UsageError("--scene needs a scene name");
    } else if (a == "--seconds") {
      o.seconds = Number(a, value());
      if (o.seconds < 0 || o.seconds > kMaxSeconds)
        throw UsageError("--seconds: " + std::string(argv[i]) + " is outside 0 .. 86400");
      plainOnly.emplace_back(a);
    } else if (a == "--until-scene") {
      o.untilScene = value();
      if (o.untilScene.empty()) throw UsageError("--until-scene needs a scene name");
      plainOnly.emplace_back(a);
    } else if (a == "--dt") {
      const double dt = Number(a, value());
      o.dt = static_cast<float>(dt);
      // The range is tested on the double and again on the float: 1e-60 is above zero as a double
      // but becomes 0 as a float, and a frame time of 0 would never move the game on.
      if (!(dt > 0 && dt <= 1) || !(o.dt > 0)) throw UsageError("--dt: " + std::string(argv[i]) + " is outside (0, 1]");
    } else if (a == "--realtime") {
      o.realtime = true;
      plainOnly.emplace_back(a);
    } else if (a == "--stats") {
      o.stats = true;
      plainOnly.emplace_back(a);
    } else if (a == "--play") {
      o.play = value();
      if (o.play.empty()) throw UsageError("--play needs a file");
    } else if (a == "--log") {
      o.log = true;
    } else {
      throw UsageError("unknown option '" + std::string(a) + "'");
    }
  }
  // Help skips the checks across options, so "--help --log" still gets the usage text.
  if (o.help) return o;
  if (!o.play.empty() && !plainOnly.empty())
    throw UsageError(plainOnly.front() + " does nothing under --play (a play sets its own waits and scenes)");
  if (o.log && o.play.empty()) throw UsageError("--log only goes with --play (a plain run prints the log already)");
  return o;
}

}  // namespace runner
