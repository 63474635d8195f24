// The off-screen bitmap: a width or height of 0 keeping the stored one, and
// Destroy emptying the object (twice: nothing the second time).
#include <gtest/gtest.h>

#include "render/offscreen/OffscreenBitmap.h"

namespace {

TEST(OffscreenBitmapTest, CreateKeepsTheStoredSizeForZeroAndDestroyEmpties) {
  COffscreenBitmap b;
  EXPECT_FALSE(b.IsCreated());
  b.Create(30, 20, nullptr);
  b.Recreate(0, 10, nullptr);
  EXPECT_TRUE(b.IsCreated());
  EXPECT_EQ(b.GetWidth(), 30);
  EXPECT_EQ(b.GetHeight(), 10);
  b.Destroy();
  EXPECT_FALSE(b.IsCreated());
  EXPECT_EQ(b.GetDC(), nullptr);
  b.Destroy();  // an empty object: nothing
}

}  // namespace
