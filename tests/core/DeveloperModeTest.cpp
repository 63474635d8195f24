/*
 * Checks that developer mode is cached, that passing true reads the environment again, and that
 * "1" turns it on while "yes" or an unset variable does not.
 */
#include "core/DeveloperMode.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(IsDeveloperMode, ReadsTheEnvironmentOnceUnlessForced) {
  unsetenv("LUMAFORM_DEVELOPER_MODE");
  EXPECT_FALSE(IsDeveloperMode(true));
  setenv("LUMAFORM_DEVELOPER_MODE", "1", 1);
  EXPECT_FALSE(IsDeveloperMode());  // cached
  EXPECT_TRUE(IsDeveloperMode(true));
  setenv("LUMAFORM_DEVELOPER_MODE", "yes", 1);
  EXPECT_FALSE(IsDeveloperMode(true));
  SetDeveloperModeForTest(true);
  EXPECT_TRUE(IsDeveloperMode());
  unsetenv("LUMAFORM_DEVELOPER_MODE");
  EXPECT_FALSE(IsDeveloperMode(true));
}
