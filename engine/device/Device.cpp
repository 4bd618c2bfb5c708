/*
 * Answers questions about the machine from one shared state object: a value set by the caller
 * wins, otherwise the answer comes from the environment, a file or a default. The language path
 * runs from the locale string through Split to a code or a name. The device id is loaded or made
 * on first request and then held in the state, so later calls in the run agree. Reset swaps in a
 * fresh state, which drops the set values, the held id and the recorded URLs together.
 */
#include "engine/device/Device.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

constexpr const char* kIdFile = "device_id";

// An empty optional means nothing was set, so the accessor falls back to its own source; the
// application id has its default here, which is what a fresh State restores.
struct State {
  std::optional<std::string> locale;
  std::optional<std::string> deviceId;  // injected or already read
  std::optional<std::string> platform;
  std::string applicationId = "com.valdra.game";
  std::vector<std::string> openedUrls;
};

// Built on the first call, so it is ready even when another file's static initialiser asks for it.
State& state() {
  static State s;
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// language[_territory][.codeset][@modifier] -> language and territory, lower case.
std::pair<std::string, std::string> Split(std::string_view locale) {
  // The codeset is cut first because it may hold a dash of its own: "ru_RU.UTF-8" becomes "ru_RU",
  // then "ru" and "ru". When neither mark is found, substr takes the whole string.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t sep = locale.find_first_of("_-");
  return {Lower(locale.substr(0, sep)), sep == std::string_view::npos ? "" : Lower(locale.substr(sep + 1))};
}

const std::unordered_map<std::string, std::string>& Names() {
  static const std::unordered_map<std::string, std::string> names{
      {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"}, {"zh", "Chinese"}, {"cs", "Czech"}, {"da", "Danish"}, {"nl", "Dutch"},
      {"en", "English"}, {"et", "Estonian"}, {"fo", "Faroese"}, {"fi", "Finnish"}, {"fr", "French"},
      {"de", "German"}, {"el", "Greek"}, {"he", "Hebrew"}, {"hu", "Hungarian"}, {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"lv", "Latvian"},
      {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"}, {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
      {"sv", "Swedish"}, {"th", "Thai"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
  };
  return names;
}

// Accepts the form NewDeviceId makes, so upper-case digits, a trailing carriage return or a
// cut-off line are turned down.
bool IsDeviceId(std::string_view s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

std::string NewDeviceId() {
  std::random_device bits;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 8; ++i) {
    // Each draw gives four digits from its low 16 bits, lowest first: 0x1a2b adds "b2a1", and
    // eight draws make the 32 digits.
    const unsigned v = bits();
    for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 4)) & 0xF];
  }
  return id;
}

// Read the kept id, or make one and keep it (written beside, then renamed over, so a crash
// never leaves half an id).
std::string LoadOrMakeDeviceId() {
  std::filesystem::path dir;
  try {
    dir = UserDataDir();
  } catch (const std::exception& e) {
    Log::Error(std::string("device id kept for this run only: ") + e.what());
    return NewDeviceId();
  }
  const std::filesystem::path file = dir / kIdFile;
  // A file that cannot be opened, as on a first run, leads on to a new id without a warning.
  if (std::ifstream in(file); in) {
    std::string kept;
    std::getline(in, kept);
    if (IsDeviceId(kept)) return kept;
    Log::Warning("device id file " + file.string() + " is not an id: making a new one");
  }
  const std::string id = NewDeviceId();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path temp = dir / (std::string(kIdFile) + ".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
    // Closing writes out the buffered bytes, so a failed write shows in the stream state before
    // the rename.
    out.close();
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  // By now ec holds a failure of the folder or of the write; either one skips the rename, so an
  // earlier file stays as it was.
  if (!ec) std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Error("device id kept for this run only: cannot write " + file.string());
  }
  return id;
}

}  // namespace

std::string Device::locale() {
  // A set locale counts even when it is an empty string; the environment is then not asked.
  if (state().locale) return *state().locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "";
}

void Device::SetLocale(std::optional<std::string> locale) { state().locale = std::move(locale); }

std::string Device::LanguageCodeOf(std::string_view locale) {
  const std::string code = Split(locale).first;
  // "C.UTF-8" gives "c" and "POSIX" gives "posix", which the length test turns into "";
  // three-letter codes pass as well.
  const bool letters = (code.size() == 2 || code.size() == 3) &&
                       std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return letters ? code : "";
}

std::string Device::LanguageNameOf(std::string_view locale) {
  const auto [code, region] = Split(locale);
  const auto it = Names().find(code);
  if (it == Names().end()) return "Unknown";
  // Chinese needs the region to pick a script: "zh_TW" gives "ChineseTraditional", while a bare
  // "zh" falls through to the table's "Chinese".
  if (code == "zh") {
    if (region == "cn" || region == "sg" || region == "hans") return "ChineseSimplified";
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return "ChineseTraditional";
  }
  return it->second;
}

std::string Device::systemLanguageCode() { return LanguageCodeOf(locale()); }
std::string Device::systemLanguage() { return LanguageNameOf(locale()); }

std::string Device::deviceUniqueIdentifier() {
  if (!state().deviceId) state().deviceId = LoadOrMakeDeviceId();
  return *state().deviceId;
}

// Replaces the held id without touching the file; an empty optional makes the next read load or
// make one again.
void Device::SetDeviceUniqueIdentifier(std::optional<std::string> id) { state().deviceId = std::move(id); }

std::string Device::platform() { return state().platform.value_or("Linux"); }
void Device::SetPlatform(std::optional<std::string> platform) { state().platform = std::move(platform); }

std::string Device::applicationIdentifier() { return state().applicationId; }
void Device::SetApplicationIdentifier(std::string id) { state().applicationId = std::move(id); }

glm::ivec2 Device::screenSize() { return {Screen::width(), Screen::height()}; }

void Device::OpenURL(const std::string& url) {
  Log::Info("OpenURL: " + url);
  state().openedUrls.push_back(url);
}

// The reference is to the live list: later OpenURL calls add to it and Reset empties it.
const std::vector<std::string>& Device::openedUrls() { return state().openedUrls; }

void Device::Reset() { state() = State{}; }

}  // namespace engine
