/*
 * Redraws the currency labels from the stored variables. Start subscribes to the balance event and
 * then calls the same handler itself, so the first drawing and later ones share one path.
 */
#include "ui/hud/BalanceUpdateListener.hpp"

#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/DataManagerException.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "player/windows/GridRules.hpp"

namespace {

// The named variable's number; none (logged) when the store or the variable is missing.
std::optional<double> Balance(const char* name) {
  // An empty result differs from a balance of 0: the caller skips the label, which keeps its old
  // text.
  DataManager* metrics = Services::Metrics();
  if (!metrics) return std::nullopt;
  try {
    return metrics->GetVariable(name).number;
  } catch (const DataManagerException& e) {
    engine::Log::Warning(std::string("BalanceUpdateListener: ") + e.what() + ", that balance is not redrawn");
    return std::nullopt;
  }
}

void Write(const engine::Handle<engine::GameObject>& label, double amount) {
  if (engine::GameObject* o = label.Get())
    if (auto* text = o->GetComponent<engine::TextMesh>()) text->text = GridRules::MoneyText(amount);
}

}  // namespace

void BalanceUpdateListener::Start() {
  if (EventsServer* bus = Services::EventsServer())
    bus->AddListener<UpdateBalanceEvent>(this, &BalanceUpdateListener::OnBalanceUpdate);
  // Called directly rather than through the bus, so the balances are drawn at start even without
  // one.
  OnBalanceUpdate(std::make_shared<UpdateBalanceEvent>());
}

// The event's fields are not read: both balances are read afresh.
void BalanceUpdateListener::OnBalanceUpdate(std::shared_ptr<UpdateBalanceEvent>) {
  engine::Log::Info("DO UPDATE");
  if (moneyBlock.Get()) {
    if (const auto soft = Balance("wood_rubles")) {
      const ::Variables* run = Services::Variables();
      // A stored 120 with 30 collected in the raid shows as 150; without the run's variables the
      // stored amount is shown alone.
      Write(moneyValue, *soft + (run ? run->raidMoney : 0));
    }
  }
  if (goldBlock.Get())
    if (const auto hard = Balance("gold_rubles")) Write(goldValue, *hard);
}
