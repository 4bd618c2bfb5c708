#pragma once
// The languages a device can report, in the order of the text tables' language columns:
// a value indexes LocalizedType::Languages(), whose name is the value's column.
#include <string>

enum class SystemLanguage : int {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown,
};

// The column name of the language; a value outside the enumeration reads as its number.
std::string LanguageName(SystemLanguage language);
