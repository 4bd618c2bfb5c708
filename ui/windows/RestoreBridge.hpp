#pragma once
// The bridge repair window under "Windows". The router hands it every bridge event; a bridge
// asking to be repaired (IWantABridge) with its two required items opens it. Each item's
// picture pays as many of that item as the backpack holds, up to what is missing; the restore
// button pays everything missing at once when the backpack holds both whole requirements. A
// payment takes the items, writes the given amounts into the bridge's own records and stores
// the bridge's progress row in one transaction, then announces BridgeCompleted (the event goes
// out after the commit); a payment that fails changes nothing. The window closes when both
// items are paid.
//
// Content contract: "BackgroundImage" among its children, when there is one, is fitted to
// "Windows" on activation;
// the fields below are scene objects; restoreButton, restoreItem1 and
// restoreItem2 carry an Image, restoreButtonText, restoreHeader and the count labels a TextMesh.
// A bridge list without two entries opens nothing (logged).
#include <memory>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "ui/windows/SceneWindow.hpp"

class RestoreBridge : public MegaBehavior {
 public:
  engine::Handle<engine::GameObject> restoreButton;
  engine::Handle<engine::GameObject> restoreButtonText;
  engine::Handle<engine::GameObject> restoreHeader;
  engine::Handle<engine::GameObject> restoreItem1;  // item pictures, buttons bound to InvestResource 1 / 2
  engine::Handle<engine::GameObject> restoreItem2;
  engine::Handle<engine::GameObject> restoreItemCount1;  // "given ИЗ required"
  engine::Handle<engine::GameObject> restoreItemCount2;
  engine::Handle<engine::GameObject> bridgeObject;  // the bridge being repaired
  std::shared_ptr<BridgeEvent> evData;              // the last bridge event received
  int itemId1 = 76;
  int itemId2 = 77;
  int itemCount1 = 76;
  int itemCount2 = 77;
  int itemInvested1 = 0;
  int itemInvested2 = 0;
  bool restoreLocked = false;  // the backpack lacks a whole requirement: restore-all refused

  void ShowRestore(std::shared_ptr<BridgeEvent> ev);
  // 1: the first item; any other value: the second.
  void InvestResource(int recId);
  void DoRestore();
  void closeRestore();
  // The labels and colours from the backpack's counts now.
  void Redraw();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  SceneWindow window_;
  // Takes `take1` and `take2` from the backpack, sets the given amounts to `given1`/`given2`,
  // stores the bridge's row and announces it, all in one transaction; on a failure every one
  // of them is as before (logged) and false comes back.
  bool Pay(int take1, int take2, int given1, int given2, const engine::Handle<engine::GameObject>& bridge);
};
