#pragma once
// A scene setting of the language choice: a device language to replace, and its replacement.
#include <string>

#include "foundation/l10n/SystemLanguage.hpp"

struct LangSubstitute {
  std::string name;  // a label for the editor; not read
  SystemLanguage invalidLanguage = SystemLanguage::Afrikaans;
  SystemLanguage validLanguage = SystemLanguage::Afrikaans;
};
