#pragma once
// The smallest older inventory panel: a backpack grid of the backpack's cells with filter tabs,
// equipment slots, eat, split and delete; no stats. An empty inventory gets the new game's
// initial items when the panel is first shown.
#include <memory>

#include "engine/view/ThirdPersonController.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "player/windows/OlderInventoryPanel.hpp"

class ShowInventorySimple : public OlderInventoryPanel {
 public:
  // Declared like the inventory window's; not used.
  std::string PreviewCamera;
  ObjectRef pCam;
  engine::Handle<engine::ThirdPersonController> cc;
  std::array<std::shared_ptr<MetricsTypes::Inventory>, 3> dropItems{};
  ObjectRef itemsContent;
  std::shared_ptr<SearchCorpseEvent> evDataStore;

  void updateInventoryHeader() override;
  void deleteSelectedItem() override;

 protected:
  void OnEnable() override;
  void FillEmptyInventory() override;
  std::string TabsPath() const override { return "Filter switches"; }
  int CellCount(const gearData& gear) const override;
};
