/*
 * Checks that ApplyLocale records a locale with its separator and texts while the C run time and
 * the stored settings go on using the decimal point.
 */
#include "services/settings/LocaleHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "services/settings/SimpleSettingsStore.h"

namespace {

class LocaleHelpersTest : public ::testing::Test {
 protected:
  // The applied locale outlives a test, so the default is put back even after a failed one.
  void TearDown() override { ApplyLocale(kDefaultLocale); }
};

TEST_F(LocaleHelpersTest, GermanRecordsACommaWhileTheRunTimeKeepsThePoint) {
  ApplyLocale(0x0407);
  EXPECT_EQ(GetCurrentLocale(), 0x0407u);
  EXPECT_EQ(GetDecimalSeparator(), ',');
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", 0.15);
  EXPECT_STREQ(text, "0.1500");
  EXPECT_DOUBLE_EQ(std::atof("2.5"), 2.5);

  // Stored settings keep the point.
  CSimpleSettingsStore store;
  store.SetFloat("Globals.ExtraGapPct", 0.25);
  EXPECT_EQ(store.Values().at("ExtraGapPct"), "0.2500");
}

TEST_F(LocaleHelpersTest, LocaleTexts) {
  ApplyLocale(0x0409);
  EXPECT_EQ(GetDecimalSeparator(), '.');
  EXPECT_EQ(GetLocaleText(LOCALE_SCURRENCY), "$");
  // The current locale is still 0x0409; this call answers for the locale it is given.
  EXPECT_EQ(GetLocaleTextFor(LOCALE_SENGCOUNTRYNAME, 0x0407), "Germany");
  EXPECT_EQ(GetLocaleTextFor(LOCALE_SCURRENCY, 0x0407), "€");
}

TEST_F(LocaleHelpersTest, UnknownLocaleRecordsThePoint) {
  // German comes first, so that the point below has to replace a recorded comma.
  ApplyLocale(0x0407);
  ApplyLocale(0x7777);
  EXPECT_EQ(GetCurrentLocale(), 0x7777u);
  EXPECT_EQ(GetDecimalSeparator(), '.');
  EXPECT_EQ(GetLocaleText(LOCALE_SCURRENCY), "");
}

}  // namespace
