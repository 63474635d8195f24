/*
 * Checks the texts made from system error codes and the length limit of the product caption. The
 * last error is shared state, so each test sets it directly before the call that reads it.
 */
#include "core/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/ProductCaption.h"
#include "platform/system/LastError.h"

TEST(GetSystemErrorText, TextOfACodeOrOfTheLastError) {
  // A nonzero code is looked up itself; 0 selects the last error.
  EXPECT_STREQ(GetSystemErrorText(2), "No such file or directory");
  SetLastError(EACCES);
  EXPECT_STREQ(GetSystemErrorText(0), "Permission denied");
}

TEST(GetApiErrorText, ContextAndTheLastErrorText) {
  SetLastError(ENOENT);
  EXPECT_EQ(GetApiErrorText("OpenLayout"),
            "API Error: Context: OpenLayout   Windows Error Message: No such file or directory");
}

TEST(ProductCaption, KeepsAtMost99Characters) {
  SetProductCaption("Lumaform 7");
  EXPECT_STREQ(GetProductCaption(), "Lumaform 7");
  SetProductCaption(std::string(150, 'c').c_str());
  EXPECT_EQ(std::string(GetProductCaption()), std::string(99, 'c'));
  SetProductCaption(nullptr);
  EXPECT_STREQ(GetProductCaption(), "");
}
