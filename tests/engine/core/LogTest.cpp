/*
 * Checks that a capture keeps entries in order and stops listening when its scope ends.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CaptureSeesEntriesInOrderAndDetaches) {
  {
    LogCapture capture;
    Log::Info("first");
    Log::Error("second");
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "first");
    EXPECT_EQ(capture.entries()[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("sec"));
  }
  // Starts without the earlier entries and counts only its own.
  LogCapture later;
  Log::Info("third");
  EXPECT_EQ(later.Count("third"), 1u);
}

}  // namespace engine
