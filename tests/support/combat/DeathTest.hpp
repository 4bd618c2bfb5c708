#pragma once
// The fixture of the death and restart tests: a DeathWorld at a time, and the log checked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/combat/DeathWorld.hpp"

namespace combat_test {

// A test of these worlds, one at a time, failing on any warning or error beyond those it
// expects (expectedProblems).
class DeathTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  std::unique_ptr<DeathWorld> world;
  std::size_t expectedProblems = 0;

  // A new world in place of the last one, booted with `dictionarySql`.
  DeathWorld& Fresh(const std::string& dictionarySql = "") {
    world.reset();
    world = std::make_unique<DeathWorld>();
    world->Boot(dictionarySql);
    return *world;
  }
  static std::size_t Problems(const engine::LogCapture& captured) {
    std::size_t n = 0;
    for (const auto& e : captured.entries()) n += e.level != engine::LogLevel::Info;
    return n;
  }
  void TearDown() override {
    std::size_t problems = 0;
    for (const auto& e : log.entries())
      if (e.level != engine::LogLevel::Info && ++problems > expectedProblems) ADD_FAILURE() << "unexpected: " << e.text;
  }
};

}  // namespace combat_test
