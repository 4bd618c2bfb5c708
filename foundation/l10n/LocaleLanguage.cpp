#include "foundation/l10n/LocaleLanguage.hpp"

#include <string>

#include "engine/device/Device.hpp"

namespace {

// The device names languages by the text tables' column names; find the member of that name.
SystemLanguage FromName(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    auto language = static_cast<SystemLanguage>(i);
    if (LanguageName(language) == name) return language;
  }
  return SystemLanguage::Unknown;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) { return FromName(engine::Device::LanguageNameOf(locale)); }

SystemLanguage LocaleSystemLanguage() { return LanguageFromLocale(engine::Device::locale()); }
