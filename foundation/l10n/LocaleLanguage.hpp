#pragma once
// The device language from the POSIX locale environment (LC_ALL, then LC_MESSAGES, then LANG).
#include <string_view>

#include "foundation/l10n/SystemLanguage.hpp"

// "ru_RU.UTF-8" -> Russian, "zh_TW" -> ChineseTraditional; "C", "" or an unlisted code -> Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
SystemLanguage LocaleSystemLanguage();
