#pragma once
// The characters' task panel, made by the inventory window from its charTasksPrefab. For now it
// only keeps the character whose tasks it shows first; the task list, delivery and prizes come
// with the tasks themselves.
#include <string>

#include "foundation/base/MegaBehavior.hpp"
#include "player/windows/ICharTaskPanel.hpp"

class CharsTaskController : public MegaBehavior, public ICharTaskPanel {
 public:
  std::string selectedCharName;  // character key, "" until SelectTarget

  void SelectTarget(const std::string& charName) override;
};
