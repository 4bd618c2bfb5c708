#include "foundation/l10n/Localizator.hpp"

#include "engine/canvas/TextMesh.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

void Localizator::Start() {
  if (genericTextID.empty() || !G::O) return;
  engine::TextMesh* label = textMesh();
  LocalizationManager* l10n = G::O->L10n.Get();
  if (!label || !l10n) return;
  label->text = l10n->GetText(genericTextID).value_or("");
}
