#pragma once
// What the inventory window needs of the characters' task panel, which lives in the production
// layer above: the character whose tasks it shows first, given right after the panel is made and
// before it starts. ShowInventory.showCharTask finds it among the components of the panel copy.
#include <string>

class ICharTaskPanel {
 public:
  virtual ~ICharTaskPanel() = default;
  virtual void SelectTarget(const std::string& charName) = 0;
};
