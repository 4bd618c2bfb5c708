#pragma once
// The HUD's soft and hard currency balances: redrawn at start and on every balance event, in
// the one money text of the game (GridRules::MoneyText). The soft balance adds the money the
// running raid has collected.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"

class BalanceUpdateListener : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> moneyBlock;  // unset: the soft balance is not drawn
  engine::Handle<engine::GameObject> goldBlock;   // unset: the hard balance is not drawn
  engine::Handle<engine::GameObject> goldValue;   // rich text label
  engine::Handle<engine::GameObject> moneyValue;  // rich text label

  void OnBalanceUpdate(std::shared_ptr<UpdateBalanceEvent> ev);

 protected:
  void Start() override;
};
