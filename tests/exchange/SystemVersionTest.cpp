// The system-version answer of the newer look.
#include <gtest/gtest.h>

#include "exchange/SystemVersion.h"

namespace {

TEST(SystemVersion, TheNewerLookIsTheOnlyLookHere) {
  // "ForceWin95Mode" is 0 in a fresh settings store.
  EXPECT_TRUE(IsXPOrLater(true));
  EXPECT_FALSE(IsXPOrLater(false));
}

}  // namespace
