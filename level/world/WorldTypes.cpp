/*
 * Registers the level's world components under the names content uses, along with the fields it
 * can set and the operations it can call. Most fields use the registry's standard handling; a
 * gate's type and a bridge's components have readers of their own, which check the values and fail
 * the load on bad ones.
 */
#include "level/world/WorldTypes.hpp"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "level/world/BaseGateHandler.hpp"
#include "level/world/BridgeManager.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "level/world/SpawnPointBaseHandler.hpp"

namespace {

// [{"itemID": 76, "amount": 10, "alreadySpent": 0}, ...]; a missing number is 0.
void ReadBridgeComponents(BridgeManager& bridge, const nlohmann::json& j, engine::LoadContext& ctx) {
  // The code after each Fail relies on it not returning: an unknown key, for one, leaves a null
  // field that would be dereferenced next.
  if (!j.is_array()) ctx.Fail("expected an array of {itemID, amount, alreadySpent}");
  auto list = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  const std::string base = ctx.where;
  for (std::size_t i = 0; i < j.size(); ++i) {
    // Extends the error location with the index, so a fault in the second entry is reported at
    // "[1]". The original text is put back after the loop for whatever is read next.
    ctx.where = base + "[" + std::to_string(i) + "]";
    if (!j[i].is_object()) ctx.Fail("expected {itemID, amount, alreadySpent}");
    auto part = std::make_shared<BridgeComponents>();
    for (auto it = j[i].begin(); it != j[i].end(); ++it) {
      // Maps the key to the member it fills, so one read serves all three. A misspelt key fails
      // the load and does not pass as a silent 0.
      int* field = it.key() == "itemID"         ? &part->itemID
                   : it.key() == "amount"       ? &part->amount
                   : it.key() == "alreadySpent" ? &part->alreadySpent
                                                : nullptr;
      if (!field) ctx.Fail("unknown key '" + it.key() + "'");
      engine::FieldCodec<int>::Read(it.value(), *field, ctx);
    }
    list->push_back(std::move(part));
  }
  ctx.where = base;
  // Assigned only once the whole array has been read, so a failed load leaves the bridge's
  // previous list in place.
  bridge.bridgeComponents = std::move(list);
}

// A copy of a bridge holds records of its own.
void CopyBridgeComponents(const BridgeManager& from, BridgeManager& to, const engine::CopyMap&) {
  // With shared records, a payment at one bridge would count at its copy too. Null entries stay
  // null, so the copy has the same size and gets the same verdict from the check in Start.
  auto list = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  if (from.bridgeComponents)
    for (const auto& part : *from.bridgeComponents)
      list->push_back(part ? std::make_shared<BridgeComponents>(*part) : nullptr);
  to.bridgeComponents = std::move(list);
}

// 0 a base gate, 1 a raid gate; any other number fails the load.
void ReadGateType(BaseGateHandler& gate, const nlohmann::json& j, engine::LoadContext& ctx) {
  // Read as a plain number first, so the range is checked before the cast; a 2 would otherwise
  // become a gate type with no name.
  int type = 0;
  engine::FieldCodec<int>::Read(j, type, ctx);
  if (type != 0 && type != 1) ctx.Fail("gateType must be 0 (base gate) or 1 (raid gate), not " + std::to_string(type));
  gate.gateType = static_cast<BaseGateHandler::GateType>(type);
}

}  // namespace

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Register<ExitZone>("ExitZone")
      .Field("nextScene", &ExitZone::nextScene)
      .Field("leavingScene", &ExitZone::leavingScene)
      .Field("enteredScene", &ExitZone::enteredScene);
  types.Register<DoorHandler>("DoorHandler");
  // The character handle ch is not a registered field; SetPlayerAndCamera fills it at run time.
  types.Register<CheckForWallVisibility>("CheckForWallVisibility")
      .Field("player", &CheckForWallVisibility::player)
      .Field("playerCamera", &CheckForWallVisibility::playerCamera)
      .Field("playerHighlightEffect", &CheckForWallVisibility::playerHighlightEffect)
      .Field("fadeSpeed", &CheckForWallVisibility::fadeSpeed)
      .Field("RayLength", &CheckForWallVisibility::RayLength)
      .Operation("SetPlayerAndCamera", &CheckForWallVisibility::SetPlayerAndCamera);
  types.Register<BaseGateHandler>("BaseGateHandler")
      .Field("baseID", &BaseGateHandler::baseID)
      .FieldWith("gateType", &BaseGateHandler::gateType, &ReadGateType)
      .Field("collided", &BaseGateHandler::collided)
      .Operation("RegenerateEnemies", &BaseGateHandler::RegenerateEnemies);
  // Key, row id and look handles are not registered, since Awake, Start and BridgeInit work them
  // out for each bridge.
  types.Register<BridgeManager>("BridgeManager")
      .FieldWith("bridgeComponents", &ReadBridgeComponents, &CopyBridgeComponents)
      .Field("highlightDistanceMod", &BridgeManager::highlightDistanceMod)
      .Operation("BridgeInit", &BridgeManager::BridgeInit)
      .Operation("TestEvent", &BridgeManager::TestEvent);
  types.Register<SpawnPointBaseHandler>("SpawnPointBaseHandler").Field("baseID", &SpawnPointBaseHandler::baseID);
}
