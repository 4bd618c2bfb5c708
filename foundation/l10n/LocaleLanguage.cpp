#include "foundation/l10n/LocaleLanguage.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// ISO 639 codes of the languages that have a text column.
const std::unordered_map<std::string, SystemLanguage>& Codes() {
  using L = SystemLanguage;
  static const std::unordered_map<std::string, SystemLanguage> codes{
      {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian},
      {"bg", L::Bulgarian}, {"ca", L::Catalan}, {"zh", L::Chinese}, {"cs", L::Czech},
      {"da", L::Danish}, {"nl", L::Dutch}, {"en", L::English}, {"et", L::Estonian},
      {"fo", L::Faroese}, {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German},
      {"el", L::Greek}, {"he", L::Hebrew}, {"iw", L::Hebrew}, {"hu", L::Hungarian},
      {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
      {"ja", L::Japanese}, {"ko", L::Korean}, {"lv", L::Latvian}, {"lt", L::Lithuanian},
      {"no", L::Norwegian}, {"nb", L::Norwegian}, {"nn", L::Norwegian}, {"pl", L::Polish},
      {"pt", L::Portuguese}, {"ro", L::Romanian}, {"ru", L::Russian}, {"sh", L::SerboCroatian},
      {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
      {"sl", L::Slovenian}, {"es", L::Spanish}, {"sv", L::Swedish}, {"th", L::Thai},
      {"tr", L::Turkish}, {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
  };
  return codes;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t sep = locale.find_first_of("_-");
  const std::string code = Lower(locale.substr(0, sep));
  const std::string region = sep == std::string_view::npos ? "" : Lower(locale.substr(sep + 1));
  const auto it = Codes().find(code);
  if (it == Codes().end()) return SystemLanguage::Unknown;
  if (it->second == SystemLanguage::Chinese) {
    if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
  }
  return it->second;
}

SystemLanguage LocaleSystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}
