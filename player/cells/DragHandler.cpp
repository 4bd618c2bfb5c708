#include "player/cells/DragHandler.hpp"

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/GlobalServices.hpp"

namespace {
engine::Color Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
}  // namespace

void DragHandler::setCount(float value, bool writeData, bool forceShow) {
  // A stored count lowered to within float error of zero is used up: the row goes.
  if (writeData && value > 0 && value < countValue && InventoryCount::IsUsedUp(value, countValue)) value = 0;
  if (auto* label = countCurrent.Get())
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = std::to_string(InventoryCount::StackSize(value));
  if (auto* badge = countBlock.Get()) {
    if (value <= countLimiter) badge->SetActive(false);
    if (forceShow) {
      badge->SetActive(true);
      if (auto* label = countCurrent.Get()) label->SetActive(true);
    }
  }
  setDurability(InventoryCount::Durability(value));
  countValue = value;
  if (!rowData) return;
  if (!writeData) {
    rowData->count = InventoryCount::Format(value);
    return;
  }
  DataManager& progress = GlobalServices::Progress();
  if (value > 0) {
    UpdateInventoryRow(progress, rowData, [&](MetricsTypes::Inventory& r) { r.count = InventoryCount::Format(value); });
    return;
  }
  rowData->count = InventoryCount::Format(value);
  if (rowData->id > 0) progress.DeleteRowData<MetricsTypes::Inventory>(rowData->id);
  gameObject().engine().Destroy(&gameObject());
}

void DragHandler::setDurability(int percent) {
  durabiltyValue = percent;
  auto* bar = durabiltyCurrent.Get();
  if (!bar) return;
  glm::vec3 scale = bar->transform().localScale();
  scale.x = percent / 100.0f;
  bar->transform().SetLocalScale(scale);
  if (auto* image = bar->GetComponent<engine::Image>())
    image->color = percent < 30 ? Bytes(224, 35, 7) : percent >= 70 ? Bytes(108, 204, 90) : Bytes(249, 154, 3);
}
