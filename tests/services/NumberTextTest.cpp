// Reading numbers from texts: the quick path of plain decimals gives what
// the C library's conversion gives, value and end, for every form.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "services/NumberText.h"

TEST(NumberTextTest, DoublesReadAsTheCLibraryReadsThem) {
  // The C library reads the point as the decimal point in the C locale.
  std::setlocale(LC_NUMERIC, "C");
  const char* const texts[] = {
      "12", "-0.375", "0.1", "3.14159265358979", "123456789012345", "1234567890123456",
      "1234567890123456789", "0.000000000000001", "0.0000000000000001", "9.999999999999999",
      ".5", "5.", "-0", "+2.5", " \t7.25", "1e2", "1E-3", "1e", "0x10", "0x", "2.5in", "3,5",
      "1.2.3", "25.4mm", "", "-", ".", "inf", "nan", "0.30000000000000004", "1e400",
  };
  for (const char* text : texts) {
    char* expectedEnd = nullptr;
    const double expected = std::strtod(text, &expectedEnd);
    const char* end = nullptr;
    const double value = NumberTextToDouble(text, &end);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value)) << text;
    } else {
      EXPECT_EQ(value, expected) << text;
      EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
    EXPECT_EQ(end, expectedEnd) << text;
  }
  // Every plain decimal of up to 15 digits at every point position.
  for (const std::string digits : {"7", "31", "900719925474099", "123456789012345", "100000000000001"})
    for (std::size_t point = 0; point <= digits.size(); ++point) {
      const std::string text = digits.substr(0, point) + "." + digits.substr(point);
      EXPECT_EQ(NumberTextToDouble(text.c_str()), std::strtod(text.c_str(), nullptr)) << text;
    }
}
