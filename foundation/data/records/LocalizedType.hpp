#pragma once
// Base of every text table: one text column per language, named and ordered like the device-language
// enumeration (Afrikaans first, Unknown last). A NULL column is an absent text.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/data/DataType.hpp"

struct LocalizedType : DataType {
  std::optional<std::string> Afrikaans;
  std::optional<std::string> Arabic;
  std::optional<std::string> Basque;
  std::optional<std::string> Belarusian;
  std::optional<std::string> Bulgarian;
  std::optional<std::string> Catalan;
  std::optional<std::string> Chinese;
  std::optional<std::string> Czech;
  std::optional<std::string> Danish;
  std::optional<std::string> Dutch;
  std::optional<std::string> English;
  std::optional<std::string> Estonian;
  std::optional<std::string> Faroese;
  std::optional<std::string> Finnish;
  std::optional<std::string> French;
  std::optional<std::string> German;
  std::optional<std::string> Greek;
  std::optional<std::string> Hebrew;
  std::optional<std::string> Hungarian;
  std::optional<std::string> Icelandic;
  std::optional<std::string> Indonesian;
  std::optional<std::string> Italian;
  std::optional<std::string> Japanese;
  std::optional<std::string> Korean;
  std::optional<std::string> Latvian;
  std::optional<std::string> Lithuanian;
  std::optional<std::string> Norwegian;
  std::optional<std::string> Polish;
  std::optional<std::string> Portuguese;
  std::optional<std::string> Romanian;
  std::optional<std::string> Russian;
  std::optional<std::string> SerboCroatian;
  std::optional<std::string> Slovak;
  std::optional<std::string> Slovenian;
  std::optional<std::string> Spanish;
  std::optional<std::string> Swedish;
  std::optional<std::string> Thai;
  std::optional<std::string> Turkish;
  std::optional<std::string> Ukrainian;
  std::optional<std::string> Vietnamese;
  std::optional<std::string> ChineseSimplified;
  std::optional<std::string> ChineseTraditional;
  std::optional<std::string> Unknown;

  static constexpr std::size_t kLanguageCount = 43;
  struct Language {
    std::string_view name;  // the column name
    std::optional<std::string> LocalizedType::*text;
  };
  // In enumeration order, so a language's value indexes it.
  static const std::array<Language, kLanguageCount>& Languages();
};

// The schema of a text table up to its language columns; a table with more columns appends them.
template <class T>
engine::sql::SchemaOf<T> LocalizedSchemaOf(std::string table) {
  engine::sql::SchemaOf<T> s(std::move(table));
  s.Column("id", &T::id);
  for (const auto& language : LocalizedType::Languages()) s.Column(std::string(language.name), language.text);
  return s;
}
