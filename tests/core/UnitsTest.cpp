/*
 * Checks how lengths are formatted and parsed in inches, millimetres and centimetres. Lengths are
 * held in inches; the display unit, the fraction step and the decimal character are global
 * settings that steer both directions, so the fixture resets them around each test. Many
 * formatters return pointers into storage they reuse, and separate tests pin how long such a text
 * stays valid. The last test joins the two halves by parsing what the formatter wrote.
 */
#include "core/Units.h"

#include <gtest/gtest.h>

#include "services/settings/GlobalSettings.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/core/logs/TraceCapture.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Each test starts in inches with the fraction step 32 and "." as the decimal
// character, and leaves them so.
class Units : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a unit or comma left by one test from changing the texts
  // expected in the next.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    SetDisplayUnits(kUnitsInches);
    SetFractionStep(32);
    SetDecimalCharacter('.');
  }
  // The step is the number of parts an inch is divided into: 32 rounds to 1/32 inch.
  static void SetFractionStep(double step) { Globals.DimRes = static_cast<float>(step); }
};

TEST_F(Units, ConversionsPrecisionAndNamesFollowTheDisplayUnit) {
  struct Case {
    int unit;
    double oneInch;
    int precision;
    const char* name;
  } cases[] = {
      {kUnitsInches, 1.0, 4, "in."},
      {kUnitsMillimetres, 25.4, 1, "mm."},
      {kUnitsCentimetres, 2.54, 1, "cm."},
  };
  for (const Case& c : cases) {
    // The setter returns the unit now in force.
    EXPECT_EQ(SetDisplayUnits(c.unit), c.unit);
    EXPECT_EQ(GetDisplayUnits(), c.unit);
    EXPECT_NEAR(InchesToDisplayUnits(1.0), c.oneInch, 1e-6) << c.unit;
    EXPECT_NEAR(DisplayUnitsToInches(c.oneInch), 1.0, 1e-6) << c.unit;
    EXPECT_EQ(GetDefaultPrecision(), c.precision) << c.unit;
    EXPECT_STREQ(GetDisplayUnitName(), c.name) << c.unit;
  }
}

TEST_F(Units, UnsetOrNegativeDisplayUnitBecomesMillimetres) {
  Globals.Metric = -1;  // the record's default: unset
  EXPECT_EQ(GetDisplayUnits(), kUnitsMillimetres);
  // Reading the unit also repairs it: the getter stores millimetres back in the global, so code
  // that reads Metric directly afterwards sees the same unit.
  EXPECT_EQ(Globals.Metric, kUnitsMillimetres);
  Globals.Metric = -3;
  EXPECT_EQ(GetDisplayUnits(), kUnitsMillimetres);
}

TEST_F(Units, FormatFixed) {
  // The width counts the places before the decimal point, not the whole text: width 4 with one
  // decimal pads "2.5" to 4 + 1 + 1 = 6 characters. A number too long for its width is written in
  // full. Without keepZeros, trailing zeros after the point go, and then the point itself, but
  // zeros before it stay, as in "30" and "100".
  struct Case {
    double value;
    int width;
    int decimals;
    bool keepZeros;
    const char* text;
  } cases[] = {
      {2.5, 0, 3, false, "2.5"},
      {2.5, 0, 3, true, "2.500"},
      {3.0, 0, 2, false, "3"},
      {30.0, 0, 0, false, "30"},
      {100.0, 0, 2, false, "100"},
      {0.05, 0, 3, false, "0.05"},
      {0.0, 0, 3, false, "0"},
      {-0.5, 0, 1, false, "-0.5"},
      {-745.1339, 0, 3, false, "-745.134"},
      {1.23456, 0, 4, false, "1.2346"},
      {2.5, 4, 1, false, "   2.5"},
      {-1.25, 4, 2, false, "  -1.25"},
      {0.25, 3, 2, false, "  0.25"},
      {12345.0, 2, 1, false, "12345"},
  };
  for (const Case& c : cases) {
    char text[kNumberTextSize];
    EXPECT_STREQ(FormatFixed(text, c.value, c.width, c.decimals, c.keepZeros, false), c.text)
        << c.value << " " << c.decimals;
  }
}

TEST_F(Units, FormatFixedStaysInItsBuffer) {
  char text[kNumberTextSize + 8];
  // The filler makes an overrun visible: the byte just past kNumberTextSize must still be 'x'
  // after a number with 41 digits before the point and 30 decimals was asked for.
  std::memset(text, 'x', sizeof text);
  FormatFixed(text, 1e40, 100, 30, true, false);
  EXPECT_LE(std::strlen(text), kNumberTextSize - 1);
  EXPECT_EQ(text[kNumberTextSize], 'x');
  EXPECT_STREQ(FormatFixed(text, std::nan(""), 0, 3, false, false), "nan");
}

TEST_F(Units, LocaleDecimalCharacterUnlessForced) {
  SetDecimalCharacter(',');
  char text[kNumberTextSize];
  EXPECT_STREQ(FormatFixed(text, 2.5, 0, 3, false, false), "2,5");
  // Dropping the zeros has to take the comma with it, just as it takes a point.
  EXPECT_STREQ(FormatFixed(text, 2.0, 0, 3, false, false), "2");
  // The last argument forces the point whatever the setting; the second argument of
  // FormatUnitsRing does the same.
  EXPECT_STREQ(FormatFixed(text, 2.5, 0, 3, false, true), "2.5");
  EXPECT_STREQ(FormatUnitsRing(0.125, true), "0.125");
  EXPECT_STREQ(FormatUnitsRing(0.125, false), "0,125");
  SetDisplayUnits(kUnitsMillimetres);
  // A precision of -1 takes the default of the display unit, here one decimal.
  EXPECT_STREQ(FormatLength(1.0, 0, -1), "25,4");
  // Long lengths keep the point, as they always did.
  EXPECT_STREQ(FormatLongLength(120.0, 2, true), "3.05 m");
  // Both characters are read back, whatever the locale.
  EXPECT_DOUBLE_EQ(ParseLengthInches("2,5", nullptr), 2.5);
  EXPECT_DOUBLE_EQ(ParseLengthInches("2.5", nullptr), 2.5);
}

TEST_F(Units, FormatUnitsInInches) {
  // With fractions the value is first rounded to the step: 0.703125 * 32 = 22.5 goes down to
  // 22/32, shown reduced as 11/16, and 2.99 * 32 = 95.68 goes up to 96/32, which carries into a
  // whole 3. Feet appear only from 12 inches on, and 24.0 drops its zero inches. Fraction texts
  // end in a blank. The inch mark flag turns their mark into '>' unless the plain quote flag is
  // set too; decimal texts get a plain quote.
  struct Case {
    double value;
    int decimals;
    int flags;
    const char* text;
  } cases[] = {
      {3.5, 4, kUnitsFractions, "3 1/2\" "},
      {3.0, 4, kUnitsFractions, "3\" "},
      {0.71875, 4, kUnitsFractions, "0 23/32\" "},
      {0.703125, 4, kUnitsFractions, "0 11/16\" "},  // 45/64: the tie goes down
      {2.99, 4, kUnitsFractions, "3\" "},
      {30.25, 4, kUnitsFeetInches | kUnitsFractions, "2' 6 1/4\" "},
      {30.25, 2, kUnitsFeetInches, "2' 6.25\""},
      {24.0, 2, kUnitsFeetInches, "2'"},
      {6.5, 2, kUnitsFeetInches | kUnitsFractions, "6 1/2\" "},
      {3.5, 4, kUnitsFractions | kUnitsInchMark, "3 1/2> "},
      {3.5, 4, kUnitsFractions | kUnitsInchMark | kUnitsPlainQuoteMark, "3 1/2\" "},
      {2.5, 3, kUnitsInchMark, "2.5\""},
      {2.5, 3, kUnitsInchMark | kUnitsKeepZeros, "2.500\""},
      {2.5, 3, 0, "2.5"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(FormatUnits(nullptr, c.value, c.decimals, c.flags, 0, false), c.text)
        << c.value << " flags " << c.flags;
  }
  char text[kNumberTextSize];
  // Given a buffer, the function returns that same buffer; the null used above makes it supply the
  // storage.
  EXPECT_EQ(FormatUnits(text, 1.0, 1, 0, 0, false), text);
  EXPECT_STREQ(text, "1");
}

TEST_F(Units, FeetFractionsAndMarksApplyOnlyToInches) {
  for (int unit : {kUnitsMillimetres, kUnitsCentimetres}) {
    SetDisplayUnits(unit);
    // 0xF sets the four lowest flag bits together. The number is not converted either: FormatUnits
    // takes a value already in the display unit.
    EXPECT_STREQ(FormatUnits(nullptr, 30.25, 2, 0xF, 0, false), "30.25") << unit;
  }
}

TEST_F(Units, FractionStep) {
  // Examples of the rounding: 0.03 * 16 = 0.48 becomes 0, and 0.7 * 8 = 5.6 becomes 6/8, shown as
  // 3/4. Step 0 leaves 0.03 * 64 = 1.92, cut to 1/64. Step 1 does not round to whole inches, so
  // 1.5 keeps its half. With step 128, 3/128 is one and a half 64ths and is cut to 1/64.
  struct Case {
    double step;
    double value;
    const char* text;
  } cases[] = {
      {16, 0.03, "0\" "},                              // nearer to 0 than to 1/16
      {32, 0.015625, "0\" "},                          // a tie goes to the lower multiple
      {8, 0.7, "0 3/4\" "},   {0, 0.03, "0 1/64\" "},  // no rounding: 64ths, truncated
      {1, 1.5, "1 1/2\" "},   {128, 1.0 + 3.0 / 128, "1 1/64\" "},  // finer steps still show 64ths
  };
  for (const Case& c : cases) {
    SetFractionStep(c.step);
    EXPECT_STREQ(FormatUnits(nullptr, c.value, 4, kUnitsFractions, 0, false), c.text)
        << "step " << c.step << " value " << c.value;
  }
}

TEST_F(Units, FormatFractionAppendsWithinItsBuffer) {
  // The result fits exactly: five characters already there, six added and the terminator make 12.
  char text[12] = "Size ";
  char scratch[8];
  FormatFraction(text, sizeof text, scratch, sizeof scratch, 3.5, '"');
  EXPECT_STREQ(text, "Size 3 1/2\"");
  // Room for five characters and the terminator, so the whole inches use it up and the fraction is
  // left out.
  char tiny[6] = "";
  FormatFraction(tiny, sizeof tiny, scratch, sizeof scratch, 12345.25, '"');
  EXPECT_STREQ(tiny, "12345");
}

// The expected texts follow from the default precision, which is one decimal in metric units and
// four in inches, with trailing zeros dropped. So 2.54 cm shows as "2.5", and one third of an inch
// as "0.3333".
TEST_F(Units, LengthTexts) {
  SetDisplayUnits(kUnitsMillimetres);
  EXPECT_STREQ(FormatLength(1.0, 0, -1), "25.4");
  EXPECT_STREQ(FormatLength(1.0, 0, 3), "25.4");
  EXPECT_STREQ(FormatLengthWithUnitName(1.0, 0), "25.4mm");
  EXPECT_STREQ(FormatLengthWithUnit(1.0, -1, true), "25.4 mm");
  EXPECT_STREQ(FormatLengthWithUnit(1.0, -1, false), "25.4");
  EXPECT_STREQ(FormatLengthWithUnitType(1.0, -1, kUnitsInches), "25.4 mm");
  // Long lengths change to a larger unit: 120 inches are 3.048 metres, or 10 feet when inches are
  // displayed. They keep their zeros, as "10.00 ft" shows.
  EXPECT_STREQ(FormatLongLength(120.0, 2, true), "3.05 m");
  EXPECT_STREQ(FormatLongLength(120.0, 2, false), "3.05");

  SetDisplayUnits(kUnitsCentimetres);
  EXPECT_STREQ(FormatLength(1.0, 0, -1), "2.5");
  EXPECT_STREQ(FormatLengthWithUnitName(10.0, 0), "25.4cm");
  EXPECT_STREQ(FormatLengthWithUnitType(10.0, 1, kUnitsInches), "25.4 cm");
  EXPECT_STREQ(FormatLengthWithUnitType(10.0, 1, kUnitsMillimetres), "25.4 mm");

  SetDisplayUnits(kUnitsInches);
  EXPECT_STREQ(FormatLength(1.0, 0, -1), "1");
  EXPECT_STREQ(FormatLength(1.0 / 3, 0, -1), "0.3333");
  EXPECT_STREQ(FormatLengthWithUnitName(2.0, 0), "2in");
  EXPECT_STREQ(FormatLengthWithUnit(2.0, -1, true), "2 in");
  EXPECT_STREQ(FormatLengthWithUnitType(2.0, -1, kUnitsCentimetres), "2 cm");
  EXPECT_STREQ(FormatLongLength(120.0, 2, true), "10.00 ft");
  EXPECT_STREQ(FormatLongLength(-18.0, 1, true), "-1.5 ft");
}

// All four pointers are held at once and read only afterwards, so a slot shared by mistake would
// show up as a changed text. FormatUnitsInSlot and FormatUnitsInSlotPrec are both given slot 2 and
// still do not overwrite each other.
TEST_F(Units, SlotsHoldTheirTextsApart) {
  const char* a = FormatLength(1.0, 0, -1);
  const char* b = FormatLength(2.0, 1, -1);
  const char* c = FormatUnitsInSlot(1.23456, 2, false);
  const char* d = FormatUnitsInSlotPrec(1.23456, 2, 1, false);
  EXPECT_STREQ(a, "1");
  EXPECT_STREQ(b, "2");
  EXPECT_STREQ(c, "1.235");
  EXPECT_STREQ(d, "1.2");
  // A slot outside the set is slot 0, never memory beyond it.
  EXPECT_EQ(FormatLength(3.0, 99, -1), a);
  // The pointers are compared, not the texts, because these calls overwrite slot 0 and what a
  // points to now reads "3".
  EXPECT_EQ(FormatLength(3.0, -1, -1), a);
}

// A caller can hold ten results of FormatUnitsRing. The eleventh call writes into the first entry
// again, so an older pointer then reads the new number, here "42".
TEST_F(Units, RingsComeRoundAfterTenTexts) {
  std::vector<const char*> texts;
  for (int i = 0; i < 10; ++i) texts.push_back(FormatUnitsRing(i, true));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(texts[i], std::to_string(i)) << i;
  EXPECT_EQ(FormatUnitsRing(42, true), texts[0]);
  EXPECT_STREQ(texts[0], "42");
  EXPECT_STREQ(FormatUnitsRingPrec(1.23456, 2, true), "1.23");
  // Ring entries of 20 characters keep the first 19 of a longer number.
  EXPECT_STREQ(FormatUnitsRing(-1234567890123.5, true), "-1234567890123.5");
  // 1e25 has 26 digits, so it cannot fit.
  EXPECT_EQ(std::strlen(FormatUnitsRing(1e25, true)), 19u);
}

TEST_F(Units, ParseLength) {
  // A number without a unit is in the display unit if displayDefault is set, otherwise in inches;
  // a unit in the text overrides both. Feet add up: 5' 6 1/2" is 60 + 6.5 = 66.5. A foot mark
  // alone reports no unit, hence ' ' for "5'6". Parsing stops at a second decimal point, and a
  // missing or zero denominator leaves the number before the slash, so nothing is divided by zero.
  struct Case {
    int displayUnit;
    const char* text;
    bool displayDefault;
    double inches;
    char unit;
  } cases[] = {
      {kUnitsInches, "25.4mm", false, 1.0, 'm'},
      {kUnitsInches, "2,54 cm", false, 1.0, 'c'},
      {kUnitsInches, "25.4 MM ", false, 1.0, 'm'},
      {kUnitsMillimetres, "1in", true, 1.0, 'i'},
      {kUnitsMillimetres, "12", true, 12 / 25.4, ' '},
      {kUnitsMillimetres, "12", false, 12.0, ' '},
      {kUnitsCentimetres, "10", true, 10 / 2.54, ' '},
      {kUnitsCentimetres, "10\"", true, 10.0, 'i'},
      {kUnitsInches, "5' 6 1/2\"", false, 66.5, 'i'},
      {kUnitsInches, "5'6", false, 66.0, ' '},
      {kUnitsInches, "5 1/2'", false, 66.0, ' '},
      {kUnitsInches, "3/4", false, 0.75, ' '},
      {kUnitsInches, "1 3/8", false, 1.375, ' '},
      {kUnitsInches, "3 1/2 in", false, 3.5, 'i'},
      {kUnitsInches, "3  1/2", false, 3.5, ' '},
      {kUnitsInches, "-2.5", false, -2.5, ' '},
      {kUnitsInches, "1.2.3", false, 1.2, ' '},
      {kUnitsInches, "1/", false, 1.0, ' '},
      {kUnitsInches, "1/0", false, 1.0, ' '},
      {kUnitsInches, "abc", false, 0.0, ' '},
      {kUnitsInches, "", false, 0.0, ' '},
      {kUnitsInches, "-", false, 0.0, ' '},
  };
  for (const Case& c : cases) {
    SetDisplayUnits(c.displayUnit);
    // Starts as a character no case expects, which proves the parser writes ' ' itself when the
    // text names no unit.
    char unit = 'x';
    double inches = ParseLength(c.text, &unit, c.displayDefault);
    EXPECT_NEAR(inches, c.inches, 1e-9) << "\"" << c.text << "\"";
    EXPECT_EQ(unit, c.unit) << "\"" << c.text << "\"";
  }
  // Null text counts as zero, and a caller that does not want the unit may pass null for it.
  EXPECT_EQ(ParseLength(nullptr, nullptr, true), 0.0);
}

TEST_F(Units, ParseDisplayLengthAndInches) {
  SetDisplayUnits(kUnitsCentimetres);
  // The display unit applies only to the bare number; the quote and mm in the next texts override
  // it.
  EXPECT_NEAR(ParseDisplayLength("10"), 10 / 2.54, 1e-12);
  EXPECT_DOUBLE_EQ(ParseDisplayLength("10\""), 10.0);
  EXPECT_DOUBLE_EQ(ParseDisplayLength("25.4mm"), 1.0);
  char unit = 'x';
  // The same bare "10" stays 10 inches here, although the display unit is still centimetres.
  EXPECT_DOUBLE_EQ(ParseLengthInches("10", &unit), 10.0);
  EXPECT_EQ(unit, ' ');
}

TEST_F(Units, ParserTracesWhatItSkips) {
  TraceCapture capture;
  EXPECT_EQ(ParseLengthInches("abc", nullptr), 0.0);
  EXPECT_EQ(TraceCapture::Connection(),
            "ignoring char 'a'\nignoring char 'b'\nignoring char 'c'\n");
  // The trace accumulates, so the skipped letters must go before the next comparison.
  TraceCapture::Clear();
  EXPECT_EQ(ParseLengthInches("3/4", nullptr), 0.75);
  EXPECT_EQ(TraceCapture::Connection(), "CNumberParser: /\n");
}

TEST_F(Units, FractionTextsReadBack) {
  for (int flags : {kUnitsFractions, kUnitsFractions | kUnitsFeetInches}) {
    // Steps of 7 reach every 32nd of an inch, since 7 and 32 share no factor, and run up to 40
    // inches so that the feet form is used too. The values are multiples of the fraction step, so
    // formatting loses nothing and the parser must return exactly the same number.
    for (int n = 0; n <= 40 * 32; n += 7) {
      double inches = n / 32.0;
      const char* text = FormatUnits(nullptr, inches, 4, flags, 0, false);
      EXPECT_DOUBLE_EQ(ParseLengthInches(text, nullptr), inches) << text;
    }
  }
}

}  // namespace
