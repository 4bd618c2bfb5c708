#include "app/play/PlayScript.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/play/ProgressRows.hpp"

namespace play {

namespace {

// Carriage return counts as blank because LoadPlay reads in binary and lines are split at the
// newline alone, so a CRLF file would otherwise leave one at the end of each line.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The line without its comment: "#" at its start or after a space or tab. A "#" right after a
// name is a child index ("Windows/X#3").
std::string Uncommented(const std::string& raw) {
  // "tap Windows/X#3 # third" passes over the first "#", which follows a letter, and is cut at the
  // second. The blank left at the end is for the caller to trim.
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
  return raw;
}

// The noreturn mark matters: the code after a call relies on the check having passed, as in Int,
// which goes straight on to return its value.
[[noreturn]] void Fail(int line, const std::string& what) { throw PlayError(line, what); }

bool Digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Plain decimals only: "2", "0.25". No sign, exponent, hexadecimal, "inf" or "nan".
bool Decimal(const std::string& s) {
  // Digits refuses an empty string, so ".5" and "5." both fail here. "1.2.3" fails too, since its
  // second half still holds a dot.
  const auto dot = s.find('.');
  if (dot == std::string::npos) return Digits(s);
  return Digits(s.substr(0, dot)) && Digits(s.substr(dot + 1));
}

int Int(const std::string& s, int line, const char* what) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Digits is needed beside from_chars, which would take a leading minus. A number too large for
  // int, such as 3000000000, sets r.ec and is reported as bad as well.
  if (!Digits(s) || r.ec != std::errc() || r.ptr != s.data() + s.size()) Fail(line, std::string("bad ") + what + " '" + s + "'");
  return v;
}

// The value of a plain decimal (Decimal() holds), read in the classic locale: "." is the decimal
// point whatever the user's. Past the double range it reads as the largest double.
double DecimalValue(const std::string& s) {
  double v = 0;
  std::istringstream in(s);
  in >> v;
  // The stream's state is left unread. A value that overflowed is still huge, so the upper bound
  // in each caller turns it away.
  return v;
}

double Seconds(const std::string& s, int line) {
  if (!Decimal(s)) Fail(line, "bad seconds '" + s + "' (a plain decimal such as 0.5)");
  const double v = DecimalValue(s);
  if (v > kMaxSeconds) Fail(line, "seconds '" + s + "' exceed the bound of " + std::to_string(static_cast<int>(kMaxSeconds)));
  return v;
}

// A stick axis: a plain decimal with an optional minus, within [-1, 1].
float Axis(const std::string& s, int line) {
  // The sign comes off first because Decimal refuses it, which leaves one bound to test: "-1.2"
  // fails as 1.2 > 1. A lone "-" leaves no digits and fails, and so does a leading "+".
  const bool negative = !s.empty() && s[0] == '-';
  const std::string digits = negative ? s.substr(1) : s;
  if (!Decimal(digits)) Fail(line, "bad stick axis '" + s + "' (a plain decimal in [-1, 1] such as -0.5)");
  const double v = DecimalValue(digits);
  if (v > 1.0) Fail(line, "stick axis '" + s + "' is outside [-1, 1]");
  return static_cast<float>(negative ? -v : v);
}

double Distance(const std::string& s, int line) {
  if (!Decimal(s)) Fail(line, "bad distance '" + s + "' (a plain decimal such as 1.5)");
  const double v = DecimalValue(s);
  // "0" and "0.0" pass Decimal, so zero has to be refused here; Seconds, by contrast, accepts it.
  if (!(v > 0.0)) Fail(line, "distance '" + s + "' must be above 0");
  if (v > kMaxDistance) Fail(line, "distance '" + s + "' exceeds the bound of " + std::to_string(static_cast<int>(kMaxDistance)));
  return v;
}

// An object path: names between "/", none empty; the last may end in "#N", a child index.
void CheckPath(const std::string& path, int line) {
  if (path.empty()) Fail(line, "empty object path");
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    // The trimmed name serves the check only; the path keeps its blanks. A trailing "/" leaves an
    // empty last name, so "A/" is refused, as is "A//B".
    const std::string name = Trim(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (name.empty()) Fail(line, "empty name in object path '" + path + "'");
    if (const auto hash = name.find('#'); hash != std::string::npos) {
      // The first "#" must start the index: "A#1/B" fails because a name follows, "#3" because no
      // name comes before it, and "X#3#4" because "3#4" is not all digits.
      if (slash != std::string::npos || hash == 0 || !Digits(name.substr(hash + 1)))
        Fail(line, "bad child index in object path '" + path + "' (NAME#N at its end)");
    }
    if (slash == std::string::npos) return;
    start = slash + 1;
  }
}

// A TARGET: a path, "item:ID" or "money", each of the last two optionally "in PATH".
void CheckTarget(const std::string& target, int line) {
  // Callers pass trimmed text, so a target with its path left out ends in " in" and the search for
  // " in " below would miss it. "money in" would then pass as an ordinary object path.
  if (target == "in" || (target.size() > 3 && target.compare(target.size() - 3, 3, " in") == 0))
    Fail(line, "'" + target + "': 'in' needs a path after it");
  const auto in = target.find(" in ");
  const std::string what = target.substr(0, in);
  // The split counts only for money and items. For "Door in Hall" the part before " in " is
  // "Door", so the whole string is checked as one path.
  if (what == "money" || what.rfind("item:", 0) == 0) {
    // The number is parsed only to reject a bad one; the result is dropped and the step keeps the
    // target's text.
    if (what != "money") Int(what.substr(5), line, "item id");
    if (in != std::string::npos) CheckPath(Trim(target.substr(in + 4)), line);
    return;
  }
  CheckPath(target, line);
}

// "12*3 $50" gives two entries: itemId 12 with count "3", then amount 50. The count stays a string
// once its form is checked. An empty list is valid and gives no entries.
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
      if (!Decimal(e.count)) Fail(line, "bad count '" + e.count + "' in loot entry '" + word + "'");
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Days from 1970-01-01 to the civil date y-m-d (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, so January and February belong to the year before and a
  // leap day falls at the year's end, where it shifts no later month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March, with March as month 0: 1 April gives (153 * 1 + 2) / 5 = 31. Adding -3
  // wraps in unsigned arithmetic and still comes out right, as m is above 2 there.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 moves day 0 to 1970-01-01. That date has year
  // 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

unsigned DaysInMonth(int year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must already be 1 to 12, as it indexes the table. 2000 is a leap year through the
  // 400 rule, while 2100 is not.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Two or four digits at s[at..at+n), as a number; -1 when they are not all digits.
int Field(const std::string& s, std::size_t at, std::size_t n) {
  const std::string digits = s.substr(at, n);
  // At most four digits are asked for, so stoi cannot overflow. Callers check the string's length
  // first, because substr throws when it starts past the end.
  return digits.size() == n && Digits(digits) ? std::stoi(digits) : -1;
}

// YYYY-MM-DDTHH:MM:SS as the seconds of that local wall time counted as if it were UTC.
std::int64_t LocalDate(const std::string& s, int line) {
  // The length is tested before any character is indexed. With a wrong shape all six fields become
  // -1, so the check below reports one error for every malformed date.
  const bool shape = s.size() == 19 && s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':';
  const int year = shape ? Field(s, 0, 4) : -1, month = shape ? Field(s, 5, 2) : -1, day = shape ? Field(s, 8, 2) : -1;
  const int hour = shape ? Field(s, 11, 2) : -1, minute = shape ? Field(s, 14, 2) : -1, second = shape ? Field(s, 17, 2) : -1;
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
    Fail(line, "bad date '" + s + "' (YYYY-MM-DDTHH:MM:SS, the local time)");
  if (year < 1970) Fail(line, "date '" + s + "' is before 1970");
  // The order matters: DaysInMonth is reached only after the month is known to be in range. A
  // seconds field of 60 is refused, as is hour 24.
  if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month)) ||
      hour > 23 || minute > 59 || second > 59)
    Fail(line, "there is no date '" + s + "'");
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 + minute * 60 +
         second;
}

// UTC, +HH:MM or -HH:MM as seconds ahead of UTC.
std::int64_t Zone(const std::string& s, int line) {
  if (s == "UTC") return 0;
  const bool shape = s.size() == 6 && (s[0] == '+' || s[0] == '-') && s[3] == ':';
  const int hours = shape ? Field(s, 1, 2) : -1, minutes = shape ? Field(s, 4, 2) : -1;
  if (hours < 0 || minutes < 0) Fail(line, "bad time zone '" + s + "' (UTC, +HH:MM or -HH:MM)");
  const std::int64_t offset = hours * 3600 + minutes * 60;
  // Minutes need their own test, since "+01:75" adds up to 8100 seconds and could pass the bound
  // on the total. "+05:30" gives 19800.
  if (minutes > 59 || offset > kMaxUtcOffset) Fail(line, "time zone '" + s + "' is outside -14:00 to +14:00");
  return s[0] == '-' ? -offset : offset;
}

// +N or -N (the sign required, a minus only when `minus` holds) whole seconds within
// kMaxClockStep.
std::int64_t SignedSeconds(const std::string& s, bool minus, int line) {
  const bool sign = !s.empty() && (s[0] == '+' || (minus && s[0] == '-'));
  // A missing or disallowed sign leaves digits empty, so it fails in Digits with the same message
  // as a malformed number.
  const std::string digits = sign ? s.substr(1) : "";
  if (!Digits(digits))
    Fail(line, "bad seconds '" + s + "' (whole seconds after " + (minus ? "'+' or '-'" : "'+'") + ", such as +3600)");
  // The length test runs first to keep stoll from throwing on a number too long for it. Leading
  // zeros count towards the 12 digits.
  if (digits.size() > 12 || std::stoll(digits) > kMaxClockStep)
    Fail(line, "seconds '" + s + "' exceed the bound of " + std::to_string(kMaxClockStep));
  const std::int64_t v = std::stoll(digits);
  return s[0] == '-' ? -v : v;
}

}  // namespace

// ParsePlay uses this to decide whether a `progress` line still comes early enough, so a kind
// added here may also stand before `progress`.
bool BeforeBoot(Step::Kind kind) {
  return kind == Step::Kind::Clock || kind == Step::Kind::ServerTime || kind == Step::Kind::Progress;
}

std::vector<Step> ParsePlay(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number in a step or an error matches the
    // line in the play file.
    ++line;
    const std::string l = Trim(Uncommented(raw));
    if (l.empty()) continue;
    const auto space = l.find(' ');
    const std::string word = l.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(l.substr(space + 1));
    Step s;
    s.line = line;
    s.text = l;
    // The three words let through may stand alone, and their own branches check what follows them.
    // For the other steps this makes rest non-empty, which `server-time` relies on when it reads
    // rest[0].
    if (word != "print" && word != "requests" && word != "restart" && rest.empty()) Fail(line, "'" + word + "' needs an argument");
    if (word == "until-scene" || word == "load") {
      s.kind = word == "load" ? Step::Kind::Load : Step::Kind::UntilScene;
      s.name = rest;
    } else if (word == "wait") {
      s.kind = Step::Kind::Wait;
      s.seconds = Seconds(rest, line);
    } else if (word == "tap" || word == "doubletap") {
      s.kind = word == "tap" ? Step::Kind::Tap : Step::Kind::DoubleTap;
      s.target = rest;
      CheckTarget(s.target, line);
    } else if (word == "hold") {
      // The last space divides target from seconds, so names may hold spaces: "hold Menu/Big
      // Button 1.5" holds "Menu/Big Button" for 1.5 seconds.
      const auto last = rest.find_last_of(' ');
      if (last == std::string::npos) Fail(line, "'hold' needs a target and seconds");
      s.kind = Step::Kind::Hold;
      s.target = Trim(rest.substr(0, last));
      s.seconds = Seconds(rest.substr(last + 1), line);
      CheckTarget(s.target, line);
    } else if (word == "drag") {
      // The arrow needs a space on both sides; "A->B" is not split.
      const auto arrow = rest.find(" -> ");
      if (arrow == std::string::npos) Fail(line, "'drag' needs 'FROM -> TO'");
      s.kind = Step::Kind::Drag;
      s.target = Trim(rest.substr(0, arrow));
      s.to = Trim(rest.substr(arrow + 4));
      if (s.target.empty() || s.to.empty()) Fail(line, "'drag' needs 'FROM -> TO'");
      CheckTarget(s.target, line);
      CheckTarget(s.to, line);
    } else if (word == "search") {
      // The colon needs a space before it, so one inside a name stays in the path. The target goes
      // through CheckPath, which gives "money" and "item:" no special meaning.
      const auto colon = rest.find(" :");
      if (colon == std::string::npos) Fail(line, "'search' needs 'PATH : LOOT'");
      s.kind = Step::Kind::Search;
      s.target = Trim(rest.substr(0, colon));
      CheckPath(s.target, line);
      s.loot = Loot(rest.substr(colon + 2), line);
    } else if (word == "zone") {
      s.kind = Step::Kind::Zone;
      s.id = Int(rest, line, "zone id");
    } else if (word == "stick") {
      std::istringstream words(rest);
      std::string x, y, seconds, extra;
      words >> x >> y >> seconds;
      // The second test tries to read a fourth word, so both too few and too many are refused.
      if (seconds.empty() || (words >> extra)) Fail(line, "'stick' needs X Y SECONDS");
      s.kind = Step::Kind::Stick;
      s.x = Axis(x, line);
      s.y = Axis(y, line);
      s.seconds = Seconds(seconds, line);
    } else if (word == "walk-to") {
      s.kind = Step::Kind::WalkTo;
      s.target = rest;
      const auto last = rest.find_last_of(" \t");
      const std::string lastWord = last == std::string::npos ? rest : rest.substr(last + 1);
      // Without this check "Gate WITHIN" would be accepted as a path.
      if (lastWord == "WITHIN") Fail(line, "'WITHIN' needs a distance after it");
      if (last != std::string::npos) {
        const std::string head = Trim(rest.substr(0, last));
        const auto before = head.find_last_of(" \t");
        // WITHIN counts only as the last word but one, so it can appear elsewhere in a name.
        // "Yard/Gate WITHIN 1.5" gives target "Yard/Gate" and within 1.5; without it the whole
        // rest is the path and within keeps its default.
        if ((before == std::string::npos ? head : head.substr(before + 1)) == "WITHIN") {
          if (before == std::string::npos) Fail(line, "'walk-to' needs a PATH before 'WITHIN'");
          s.target = Trim(head.substr(0, before));
          s.within = Distance(lastWord, line);
        }
      }
      CheckPath(s.target, line);
    } else if (word == "print") {
      if (!rest.empty() && rest != "fight" && rest != "world") Fail(line, "'print' takes no argument but 'fight' or 'world'");
      s.kind = rest.empty() ? Step::Kind::Print : rest == "fight" ? Step::Kind::PrintFight : Step::Kind::PrintWorld;
    } else if (word == "rows") {
      if (!IsProgressTable(rest)) {
        std::string known;
        for (const auto& name : ProgressTableNames()) known += (known.empty() ? "" : ", ") + name;
        Fail(line, "unknown table '" + rest + "' (one of " + known + ")");
      }
      s.kind = Step::Kind::Rows;
      s.name = rest;
    } else if (word == "show" || word == "gone") {
      CheckPath(rest, line);
      s.kind = word == "show" ? Step::Kind::Show : Step::Kind::Gone;
      s.target = rest;
    } else if (word == "gameover") {
      if (rest != "restart" && rest != "withammo") Fail(line, "'gameover' takes 'restart' or 'withammo', not '" + rest + "'");
      s.kind = Step::Kind::GameOver;
      s.withAmmo = rest == "withammo";
    } else if (word == "set") {
      std::istringstream words(rest);
      std::string what, value, extra;
      words >> what >> value;
      if (value.empty() || (words >> extra) || (what != "food" && what != "gold" && what != "energy"))
        Fail(line, "'set' takes 'food N', 'energy N' or 'gold N'");
      s.kind = Step::Kind::Set;
      s.name = what;
      s.amount = Int(value, line, "amount");
    } else if (word == "prize") {
      std::istringstream words(rest);
      std::string row, what, first, second, extra;
      words >> row >> what >> first >> second;
      const bool item = what == "item";
      // An item needs two numbers and the others exactly one, which the comparison of item with
      // second.empty() tests both ways. "3 item 12 5" gives row 3, id 12 and amount 5; "3 money
      // 50" gives row 3 and amount 50.
      if ((what != "money" && what != "xp" && !item) || first.empty() || (item == second.empty()) || (words >> extra))
        Fail(line, "'prize' takes 'ROW money N', 'ROW xp N' or 'ROW item ID N'");
      s.kind = Step::Kind::Prize;
      s.row = Int(row, line, "task row");
      s.prizeType = item ? 1 : what == "money" ? 2 : 3;
      if (item) s.id = Int(first, line, "item id");
      s.amount = Int(item ? second : first, line, "amount");
    } else if (word == "clock") {
      std::istringstream words(rest);
      std::string first, zone, extra;
      words >> first >> zone;
      s.kind = Step::Kind::Clock;
      // A leading "+" picks the relative form, where wallSeconds is a step forward and advance is
      // set. Otherwise wallSeconds is a point in time.
      if (!first.empty() && first[0] == '+') {
        if (!zone.empty()) Fail(line, "'clock' takes 'YYYY-MM-DDTHH:MM:SS TZ' or '+SECONDS'");
        s.advance = true;
        s.wallSeconds = SignedSeconds(first, false, line);
      } else {
        if (zone.empty() || (words >> extra)) Fail(line, "'clock' takes 'YYYY-MM-DDTHH:MM:SS TZ' or '+SECONDS'");
        const std::int64_t local = LocalDate(first, line);
        s.utcOffset = Zone(zone, line);
        // Local time runs ahead of UTC by the offset, so it is subtracted: "1970-01-02T00:00:00
        // +02:00" gives 86400 - 7200 = 79200.
        s.wallSeconds = local - s.utcOffset;
      }
    } else if (word == "server-time") {
      s.kind = Step::Kind::ServerTime;
      if (rest == "off") s.off = true;
      else if (rest.find_first_of(" \t") != std::string::npos || (rest[0] != '+' && rest[0] != '-'))
        Fail(line, "'server-time' takes '+SECONDS', '-SECONDS' or 'off'");
      else s.wallSeconds = SignedSeconds(rest, true, line);
    } else if (word == "requests") {
      if (!rest.empty()) Fail(line, "'requests' takes no argument");
      s.kind = Step::Kind::Requests;
    } else if (word == "restart") {
      if (!rest.empty()) Fail(line, "'restart' takes no argument");
      s.kind = Step::Kind::Restart;
    } else if (word == "progress") {
      // The database is copied before the boot opens it: later, the game would keep the store
      // it opened and write over the copy at its quit.
      for (const Step& before : steps) {
        // The step being read is not in the list yet, so it is not compared with itself. Earlier
        // `clock` and `server-time` lines are allowed.
        if (before.kind == Step::Kind::Progress) Fail(line, "a second 'progress' (the first is at line " + std::to_string(before.line) + ")");
        if (!BeforeBoot(before.kind))
          Fail(line, "'progress' after line " + std::to_string(before.line) + ", which runs the game: it goes before the boot");
      }
      s.kind = Step::Kind::Progress;
      s.name = rest;
    } else {
      Fail(line, "unknown step '" + word + "'");
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

std::vector<Step> LoadPlay(const std::string& path) {
  std::error_code ec;
  // A directory is checked for by itself to give a clear message. With the error code form a
  // failed lookup does not throw; it counts as no directory and the open below reports the
  // problem.
  if (std::filesystem::is_directory(path, ec)) Fail(0, "is a directory, not a play file");
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail(0, std::string("cannot read the play file: ") + std::strerror(errno));
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Reaching the end of the file does not set bad(), so only a real read error stops here. An
  // empty file goes on and gives a play with no steps.
  if (file.bad()) Fail(0, "cannot read the play file");
  return ParsePlay(text);
}

}  // namespace play
