#include "ui/windows/RestoreBridge.hpp"

#include <utility>

void RestoreBridge::ShowRestore(std::shared_ptr<BridgeEvent> ev) {
  evData = ev;
  if (!ev || ev->status != BridgeEvent::Status::IWantABridge) return;
  bridgeObject = ev->bridge;
  gameObject().SetActive(true);
}
