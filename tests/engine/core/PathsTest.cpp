/*
 * Checks how environment variables choose the data folders, and what applies when they are unset.
 * ScopedEnv sets or clears the variables for a scope, so results don't depend on the machine's own
 * settings.
 */
#include "engine/core/Paths.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine/ScopedEnv.hpp"

namespace engine::test {
namespace {

TEST(Paths, UserDataDirFollowsTheVariablesInOrder) {
  using Opt = std::optional<std::string>;
  struct Case {
    // No value means the variable is unset; an empty string means it is set but empty.
    Opt valdra, xdg, home;
    std::string want;
  };
  const std::vector<Case> cases{
      {"/v", "/x", "/h", "/v"},
      {std::nullopt, "/x", "/h", "/x/valdra"},
      {"", "", "/h", "/h/.local/share/valdra"},  // empty counts as unset
      {std::nullopt, std::nullopt, "/h", "/h/.local/share/valdra"},
  };
  for (const auto& c : cases) {
    ScopedEnv v("VALDRA_DATA_DIR", c.valdra), x("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(UserDataDir(), std::filesystem::path(c.want));
  }
  ScopedEnv v("VALDRA_DATA_DIR", std::nullopt), x("XDG_DATA_HOME", std::nullopt), h("HOME", std::nullopt);
  // With none of the three variables there is no folder to fall back on, so the call throws.
  EXPECT_THROW(UserDataDir(), std::runtime_error);
}

TEST(Paths, ContentFoldersDefaultToTheBuildAndFollowTheirVariables) {
  {
    ScopedEnv c("VALDRA_CONTENT_DIR", std::nullopt), d("VALDRA_DB_DIR", std::nullopt), n("VALDRA_NAV_DIR", std::nullopt);
    // The bare name is a macro fixed at build time; the quoted one above is the environment
    // variable that overrides it.
    EXPECT_EQ(ContentDir(), std::filesystem::path(VALDRA_CONTENT_DIR));
    EXPECT_EQ(DatabaseDir(), std::filesystem::path(VALDRA_DB_DIR));
    EXPECT_EQ(NavDataDir(), std::filesystem::path(VALDRA_NAV_DIR));
  }
  ScopedEnv c("VALDRA_CONTENT_DIR", "/c"), d("VALDRA_DB_DIR", "/d"), n("VALDRA_NAV_DIR", "/n");
  EXPECT_EQ(ContentDir(), std::filesystem::path("/c"));
  EXPECT_EQ(DatabaseDir(), std::filesystem::path("/d"));
  EXPECT_EQ(NavDataDir(), std::filesystem::path("/n"));
}

}  // namespace
}  // namespace engine::test
