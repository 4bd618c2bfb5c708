#pragma once
// The order in which a component subscribes to the bus: the bus throws for an event whose host
// is missing, naming it, so a bus that gains the hosts one by one records, in the missing host
// each start names, the order of the subscriptions.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"

namespace game_test {

struct BusHost {
  const char* event;                     // the event type's name, as the bus's error names it
  void (*add)(engine::GameObject& bus);  // adds that event's host to the bus object
};

// Runs `start` once per host, adding that host after each run, and expects each run to stop at
// the next host in `hosts`' order, and a last run to pass.
inline void ExpectSubscriptionOrder(engine::GameObject& busObject, const std::vector<BusHost>& hosts,
                                    const std::function<void()>& start) {
  std::vector<std::string> asked;
  for (const BusHost& host : hosts) {
    try {
      start();
      asked.push_back("(all)");
    } catch (const std::exception& ex) {
      asked.push_back(ex.what());
    }
    busObject.SetActive(false);  // a host wakes with its invoker set
    host.add(busObject);
    busObject.SetActive(true);
  }
  EXPECT_NO_THROW(start());
  ASSERT_EQ(asked.size(), hosts.size());
  for (std::size_t i = 0; i < hosts.size(); ++i)
    EXPECT_NE(asked[i].find(std::string("of ") + hosts[i].event + " "), std::string::npos) << i << ": " << asked[i];
}

}  // namespace game_test
