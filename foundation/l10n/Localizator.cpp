/*
 * Start looks up genericTextID through Services::L10n and writes the label; a NULL text empties
 * it, while an empty genericTextID leaves it untouched.
 */
#include "foundation/l10n/Localizator.hpp"

#include "engine/canvas/TextMesh.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

void Localizator::Start() {
  if (genericTextID.empty()) return;
  engine::TextMesh* label = textMesh();
  if (!label) return;
  LocalizationManager* l10n = Services::L10n();
  if (!l10n) return;
  label->text = l10n->GetText(genericTextID).value_or("");
}
