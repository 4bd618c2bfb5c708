#pragma once
// A scripted play for the headless runner (`valdra --play FILE`): one step a line, blank lines
// are skipped, `#` at the start of a line or after a space starts a comment (directly after a
// name it is a child index, below).
//
//   until-scene NAME        run until NAME is the active scene (at most 60 s of game time)
//   wait SECONDS            run the game for that long
//   tap TARGET              a tap on the target's centre
//   doubletap TARGET        two taps 0.25 s apart
//   hold TARGET SECONDS     press, hold still, release
//   drag TARGET -> TARGET   press, hold 0.25 s, move there in 8 frames, release
//   search PATH : LOOT      a search of that object ends: ShowWindow with this loot list
//   zone ID                 the survivor reaches building zone ID (ZoneEvent Reached, type 1)
//   load SCENE              the game's scene switch to SCENE
//   stick X Y SECONDS       hold the movement stick at (X, Y), each in [-1, 1] (x right, y
//                           forward, relative to the follow camera), for that long, then release
//   walk-to PATH [WITHIN D] steer the stick each frame toward the object at PATH, as seen from
//                           the follow camera, until the survivor (tagged "Player") is within D
//                           (default 1) of it on the ground plane (slowing in its last metre),
//                           then release; a failure after kWalkTimeout seconds of game time;
//                           an object gone on the way (a pickup taken) ends it with a note
//   print                   the scene, vitals, balances, the bag's cells, the inventory rows and
//                           the loot left by ended searches
//   print fight             the fight as below
//   print world             the chests, trees, resource chests, restored bodies and the game-over
//                           window (WorldReport.hpp)
//   rows TABLE              a progress-store table's rows, one a line (ProgressRows.hpp): a
//                           record table of the progress group by its name ("Inventory",
//                           "ChestsOpenTime", "GenericChestsOpenTime", ...) or "Variables"
//   show PATH               one object, shown or not: "  PATH: active|inactive, at (x, y, z)"
//                           (local), ", world x X", ", scale S" when its local scale is not 1
//                           (S for a uniform scale, else (x, y, z)), then its label's text (its
//                           own or its first child's), its image's sprite and fill when it has
//                           them, e.g. ', text "70", sprite "Equipment/Bread", fill 0.5'
//   gameover restart        what the game-over window's buttons send: GameOverEvent with status
//   gameover withammo       Restart or RestartWithAmmo, then one frame
//   gone PATH               no such object, shown or not: "  PATH: gone"; a failure when it
//                           is there
//   set food N              the survivor's food to N through the player state (changeFood)
//   set energy N            the survivor's energy to N through the player state (changeEnergy)
//   set gold N              the hard currency to N through the player state (changeGold)
//   prize ROW money N       what claiming the prize of task row ROW (a MetricsTypes.Targets
//   prize ROW xp N          id) sends: PrizeEvent Received for that row and its target with one
//   prize ROW item ID N     prize of money, experience or N pieces of item ID, then one frame
//   clock DATE TZ           the wall clock (engine::Clock) set so that local time is DATE in
//                           zone TZ, and the local offset TZ, from this step on; game time does
//                           not move. DATE is YYYY-MM-DDTHH:MM:SS (years 1970-9999), TZ is UTC,
//                           +HH:MM or -HH:MM (at most 14:00 either way)
//   clock +SECONDS          the wall clock moved on by SECONDS (at most kMaxClockStep), game time
//                           unchanged; the clock then runs on with the game from there
//   server-time +SECONDS    the play's server answers the server-time GET (test.php?type=
//   server-time -SECONDS    server_time) with the wall clock plus (minus) SECONDS from now on,
//   server-time off         or refuses it with HTTP 503 (so it is at the start of every play)
//   requests                what the play's server got since the last `requests` (or the start)
//   progress FILE           before the boot: the progress database FILE (a regular file, its path
//                           relative to the play file's folder) copied into the data folder as
//                           progress.db, so the game starts from it instead of a new game; only
//                           among the steps before the first that runs the game (`clock`,
//                           `server-time`, `progress`), at most once
//   restart                 the game quits through its quit phase (its saves at quit run), is
//                           torn down and boots again on the same data folder, play clock (its
//                           second kept) and play server; the play goes on in the new game
//
// `progress` writes "  progress: FILE as progress.db"; `restart` writes "  restart: quit and
// booted again, clock 2027-01-01T00:01:00 UTC (1798761660)", the clock as `clock` shows it.
// `clock` writes "  clock: 2027-03-14T09:30:00 +03:00 (1805005800)", the local time, its zone
// and the Unix seconds; `server-time` writes "  server time: clock +60 s" or "  server time: off";
// `requests` writes "  requests: N" ("none"), then one line each, in the order they came, the
// method, the path as sent (with its query), the body as on the wire in quotes when there is one
// and the status answered: '    POST /valdra/feedback.php "player_id=7&game_version=1.0" -> 200'.
//
// A TARGET is an object path ("Windows/ShopWindow/SellButton"), a path with "#N" for its N-th
// child (0-based), or "item:ID" for the first shown icon of item ID, optionally "item:ID in
// PATH" for one below PATH ("money" for the first money icon). LOOT is a list of ID*COUNT for
// items and $AMOUNT for money: "21*2 16*1 $250". Numbers are plain decimals (no sign, exponent
// or hexadecimal; a stick axis may have a minus); SECONDS are at most kMaxSeconds, D is above 0
// and at most kMaxDistance.
//
// `rows TABLE` writes "  TABLE: N rows" ("1 row", "no rows"), then each row indented by four
// spaces; `gameover` writes "  GameOverEvent Restart" or "  GameOverEvent RestartWithAmmo";
// `prize` writes "  PrizeEvent Received target 1 Money 500" ("Xp 10", "Eqp 21*2"). N is a whole number
// (no sign) within the int range.
//
// `print fight` writes, with floats in fixed notation of at most two decimals ("97.5", "110")
// and every number locale-independent:
//   fight:
//     survivor: hp 100, health 100, food 99.5, slot 11, weapon axe, ammo 100, clip 100
//     characters (name [tag] actionType hp):        every CharacterManager on an active object
//       bandit [Enemy] attackEnemy 95                 of the active scene, by name, then tag,
//                                                     then world order; "-" for no actionType;
//                                                     "in panic" after an animal's hp while it runs off
//     raid: on, money 0, exp 0, kills 0, wasted hp 0  (Variables; "off" when not on a raid)
//     since the last print fight (or the play's start), each line "none" when nothing came:
//     events: Killer victimID=3 isPlayer=1           one line per HeroEvent: its status, then its
//                                                     non-zero fields in declaration order
//     damage: "15" "25XP"                            each new damage number's label text
//     toasts: "Not enough ..."                       each InfoShowEvent's text
//     sounds: get-hit-02, punch                      each sound played, by clip
// Texts stand in double quotes, their quotes, backslashes and line breaks escaped (\" \\ \n).
// Without a survivor (tagged "Player", with a PlayerManager) its hp shows as "none", without
// PlayerData the rest of its line as "no PlayerData"; a weapon of "" as "-".
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

// The longest wait or hold a play may ask for, in game seconds: an hour.
constexpr double kMaxSeconds = 3600.0;
// The farthest a `clock +SECONDS` moves the wall clock, and a `server-time` offset: ten years
// of 365 days.
constexpr std::int64_t kMaxClockStep = 3650LL * 86400;
// The farthest a time zone is from UTC, in seconds (14:00, as the world's zones are).
constexpr std::int64_t kMaxUtcOffset = 14 * 3600;
// The farthest WITHIN distance, in world units.
constexpr double kMaxDistance = 10000.0;
// Game seconds (unscaled, so a paused game cannot hold it) a walk-to tries before it fails.
constexpr double kWalkTimeout = 30.0;

struct LootEntry {
  int itemId = 0;      // 0: money
  std::string count;   // the item's count text
  int amount = 0;      // money
};

struct Step {
  enum class Kind { UntilScene, Wait, Tap, DoubleTap, Hold, Drag, Search, Zone, Load, Print, Stick, WalkTo, PrintFight, PrintWorld, Rows, GameOver, Show, Gone, Set, Prize, Clock, ServerTime, Requests, Progress, Restart };
  Kind kind{};
  int line = 0;
  std::string text;    // the line as written (without its comment), for the report
  std::string target;  // tap, double tap, hold, drag (from), search (the searched object), walk-to,
                       // show, gone
  std::string to;      // drag
  std::string name;    // scene, rows (the table), progress (the file as written)
  double seconds = 0;  // wait, hold, stick
  float x = 0, y = 0;  // stick
  double within = 1;   // walk-to
  int id = 0;          // zone
  bool withAmmo = false;  // gameover: RestartWithAmmo, else Restart
  int amount = 0;         // set, prize
  int prizeType = 0;      // prize: 1 item, 2 money, 3 experience (PrizeEvent::PrizeType)
  int row = 0;            // prize: the task's progress row
  bool advance = false;   // clock: +SECONDS (wallSeconds is the step), else a DATE TZ (wallSeconds
                          // is its Unix seconds)
  std::int64_t wallSeconds = 0;  // clock; server-time: the offset from the wall clock
  std::int64_t utcOffset = 0;    // clock DATE TZ: local time's offset from UTC, in seconds
  bool off = false;              // server-time off
  std::vector<LootEntry> loot;
};

// A play that cannot be read. line() is the play's line, 0 for the file as a whole.
class PlayError : public std::runtime_error {
 public:
  PlayError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws PlayError naming the line for an unknown step or a malformed argument.
std::vector<Step> ParsePlay(const std::string& text);
// True for the steps a play may run before the game boots: they set what the boot starts from.
bool BeforeBoot(Step::Kind kind);
// Reads and parses the play file at path; a missing, unreadable or directory path throws
// PlayError with line 0.
std::vector<Step> LoadPlay(const std::string& path);

}  // namespace play
