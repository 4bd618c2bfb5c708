/*
 * Teaches the content loader to read a LangSubstitute and registers the two localization
 * components. The codec specialization has to stand above RegisterLocalizationTypes, since C++
 * requires it to be declared before the first use that would instantiate it, here the
 * invalidLanguages field.
 */
#include "foundation/l10n/LocalizationTypes.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/l10n/Localizator.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

// {"name": "...", "invalidLanguage": 38, "validLanguage": 30}; languages by their value.
template <>
struct engine::FieldCodec<LangSubstitute> {
  // A key left out of the JSON leaves that member of out as it was.
  static void Read(const nlohmann::json& j, LangSubstitute& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    const std::string base = ctx.where;
    for (const auto& [key, value] : j.items()) {
      // The path grows by the key so that a failure inside a nested read names the exact field; it
      // is rebuilt from base each time, so keys do not pile up.
      ctx.where = base + "." + key;
      if (key == "name") FieldCodec<std::string>::Read(value, out.name, ctx);
      else if (key == "invalidLanguage") FieldCodec<SystemLanguage>::Read(value, out.invalidLanguage, ctx);
      else if (key == "validLanguage") FieldCodec<SystemLanguage>::Read(value, out.validLanguage, ctx);
      else ctx.Fail("unknown field");
    }
    ctx.where = base;
  }
};

void RegisterLocalizationTypes(engine::TypeRegistry& types) {
  types.Register<Localizator>("Localizator").Field("genericTextID", &Localizator::genericTextID);
  types.Register<LocalizationManager>("LocalizationManager")
      .Field("defaultLanguage", &LocalizationManager::defaultLanguage)
      .Field("useDefaultLanguage", &LocalizationManager::useDefaultLanguage)
      .Field("supportedLanguages", &LocalizationManager::supportedLanguages)
      .Field("invalidLanguages", &LocalizationManager::invalidLanguages);
}
