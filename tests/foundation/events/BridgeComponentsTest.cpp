#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/EventsServer.hpp"

namespace {

// The repair window pays into the bridge's own records: the list travels by reference.
TEST(BridgeComponents, ZeroWhenMadeAndSharedWithTheEventsListeners) {
  const BridgeComponents fresh;
  EXPECT_EQ(fresh.itemID, 0);
  EXPECT_EQ(fresh.amount, 0);
  EXPECT_EQ(fresh.alreadySpent, 0);

  auto bridgeList = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  bridgeList->push_back(std::make_shared<BridgeComponents>(BridgeComponents{12, 5, 0}));
  bridgeList->push_back(std::make_shared<BridgeComponents>(BridgeComponents{30, 2, 1}));
  auto event = std::make_shared<BridgeEvent>();
  event->status = BridgeEvent::Status::IWantABridge;
  event->bridgeComponents = bridgeList;
  // What a listener (the window) does with entries 0 and 1.
  for (auto& part : *event->bridgeComponents) part->alreadySpent = part->amount;
  EXPECT_EQ((*bridgeList)[0]->alreadySpent, 5);
  EXPECT_EQ((*bridgeList)[1]->alreadySpent, 2);
  EXPECT_EQ((*bridgeList)[0]->itemID, 12);
}

}  // namespace
