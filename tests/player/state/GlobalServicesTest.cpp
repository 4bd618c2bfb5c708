// The player state's way to the global services: a missing one is named, never dereferenced,
// and after the engine quits a missing one is not worth a word.
#include "player/state/GlobalServices.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/FoundationTypes.hpp"

namespace {

TEST(GlobalServices, MissingServicesAreNamedNeverDereferenced) {
  engine::Engine e;
  RegisterFoundationTypes(e.types());
  {
    ASSERT_EQ(G::O, nullptr);
    engine::LogCapture log;
    EXPECT_EQ(GlobalServices::FindProgress(), nullptr);
    EXPECT_TRUE(log.Contains("No global object: service Metrics is out of reach"));
    EXPECT_EQ(GlobalServices::BusIfAlive(), nullptr);
    EXPECT_THROW(GlobalServices::Bus(), std::runtime_error);
  }
  auto* go = e.CreateObject("Global");
  go->AddComponent<Global>();
  ASSERT_NE(G::O, nullptr);
  {
    engine::LogCapture log;
    EXPECT_EQ(GlobalServices::FindBus(), nullptr);
    EXPECT_TRUE(log.Contains("The global object has no EventsServer"));
    try {
      GlobalServices::Progress();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& err) {
      EXPECT_STREQ(err.what(), "The global object has no Metrics");
    }
  }
  e.Quit();
  {
    engine::LogCapture log;
    EXPECT_EQ(GlobalServices::FindProgress(), nullptr);
    EXPECT_TRUE(log.entries().empty());
  }
}

}  // namespace
