// The texts of the LED information labels: a letter's label from the
// letter template (the default template's figures worked by hand, the
// placeholder order, quotients of zero divisors), the module key, and the
// totals text (power-supply lines, the list switches, empty values closed
// up, the fallback text).
#include "led/stats/LEDStatsTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "graphics/Graphic.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"

namespace {

class LEDStatsTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    letterTemplate_ = Globals.LetterStatsTemplate;
    totalsTemplate_ = Globals.TotalsStatsTemplate;
  }
  void TearDown() override {
    Globals.LetterStatsTemplate = letterTemplate_;
    Globals.TotalsStatsTemplate = totalsTemplate_;
  }
  // A 60 x 24 inch letter (1440 square inches, 168 inches around) with
  // twelve modules of 0.35 W.
  static void Letter(CGraphic& g, const char* name, float modulesPerFoot = 0) {
    ledtest::ModuleFields fields;
    fields.watts = 0.35f;
    fields.lumens = 10;
    ledtest::FillLetter(g, name, 0, 0, {7, 5}, &fields, 60, 24);
    for (int r = 0; r < g.LEDParams.Runs->GetCount(); ++r)
      for (int i = 0; i < g.LEDParams.Runs->GetAt(r)->GetModuleCount(); ++i)
        g.LEDParams.Runs->GetAt(r)->GetModule(i)->Modules_Per_Foot = modulesPerFoot;
  }
  static CLEDPowerSupply Supply(const char* brand, const char* name, const char* part,
                                float price) {
    CLEDPowerSupply s;
    std::strcpy(s.Brand, brand);
    std::strcpy(s.Name, name);
    std::strcpy(s.Part_Number, part);
    s.Price = price;
    return s;
  }

  std::string letterTemplate_, totalsTemplate_;
};

TEST_F(LEDStatsTextsTest, TheDefaultLetterTemplateGivesTheFiguresWorkedByHand) {
  CGraphic g;
  Letter(g, "A");
  // 12 / (1440 x 0.00064516) = 12.92 modules per square metre; 0.929 m²;
  // 168 x 0.0254 = 4.267 m.
  EXPECT_EQ(BuildLetterStatsText(g, true, true),
            "A\r\n12 mods\r\n4.2 w\r\n12.9 mod/m²\r\n0.929 m²\r\n4.267 perim m");
  // Without the name its line closes up; the watts line keeps the
  // template's own " w".
  EXPECT_EQ(BuildLetterStatsText(g, false, false),
            "12 mods\r\n w\r\n12.9 mod/m²\r\n0.929 m²\r\n4.267 perim m");
}

TEST_F(LEDStatsTextsTest, PlaceholdersAreReplacedWholeAndZeroDivisorsShowZero) {
  CGraphic g;
  Letter(g, "A", 4);
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      // 0.3 x 120 lumens over 4.2 W, never "$LUMENS" followed by "_PER_WATT".
      {"$LUMENS_PER_WATT|$LUMENS", "8.57|36.0"},
      // 12 / 10 square feet, both spellings.
      {"$MODS_SQ_FT|$MODS_SQ_FEET", "1.2|1.2"},
      {"$AREA_SQ_FT|$AREA_SQ_FEET", "10.000|10.000"},
      {"$PERIMETER_FEET", "14.000"},
      // 12 modules at 4 per foot.
      {"$FOOTAGE", "3.0"},
      {"$MOD_COST", "$0.00"},
      {"\n\r\n$MOD_COUNT", "12"},
      {"$UNKNOWN $MOD_COUNT", "$UNKNOWN 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Globals.LetterStatsTemplate = c.text;
    EXPECT_EQ(BuildLetterStatsText(g, true, true), c.expected);
  }
  // A letter of no area, no watts and no modules per foot shows zeros.
  CGraphic empty;
  ledtest::ModuleFields none;
  none.watts = 0;
  ledtest::FillLetter(empty, "B", 0, 0, {2}, &none, 0, 0);
  Globals.LetterStatsTemplate = "$MODS_SQ_METER|$LUMENS_PER_WATT|$FOOTAGE";
  EXPECT_EQ(BuildLetterStatsText(empty, true, true), "0.0|0.00|0.0");
  // The empty template's fallback.
  Globals.LetterStatsTemplate = "";
  EXPECT_EQ(BuildLetterStatsText(g, true, true), "A\r\n12\r\n4.2 w\r\n");
}

TEST_F(LEDStatsTextsTest, TheModuleKeyFollowsTheListSwitches) {
  CLEDModule m = ledtest::MakeModule(ledtest::ModuleFields());
  struct Case {
    int name, part;
    const char* key;
  };
  for (const Case& c : {Case{1, 1, "Maker - Cell - P-1"}, Case{1, 0, "Maker - Cell"},
                        Case{0, 1, "Maker - P-1"}, Case{0, 0, "Maker"}}) {
    ScopedGlobal n(Globals.StatsTotalsListModuleName, c.name);
    ScopedGlobal p(Globals.StatsTotalsListPartNumber, c.part);
    EXPECT_EQ(GetStatsModuleKey(m), c.key);
  }
}

TEST_F(LEDStatsTextsTest, TotalsListModulesAndPowerSuppliesByKey) {
  CLEDPowerSupply a = Supply("Volt", "PS60", "X-1", 20);
  CLEDPowerSupply b = Supply("Volt", "PS60", "X-1", 20);
  CLEDPowerSupply c = Supply("Amp", "", "Y-2", 5);
  LEDTotalsFigures f;
  f.counts = {{"Maker - Cell - P-1", 12}, {"Acme - Dot - D", 3}};
  f.footage = {{"Maker - Cell - P-1", 3}};
  f.cost = {{"Maker - Cell - P-1", 6}};
  f.modules = 15;
  f.watts = 7.5f;
  f.area = 1440;
  f.perimeter = 168;
  f.powerSupplies = {&a, &b, &c};
  Globals.TotalsStatsTemplate =
      "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n$TOTAL_LUMENS\r\n$TOTAL_COST\r\n"
      "$TOTAL_MODULE_COST|$TOTAL_PS_COST|$TOTAL_FOOTAGE\r\n$TOTAL_AREA_SQ_FEET "
      "$TOTAL_AREA_SQ_METERS $TOTAL_PERIMETER_FEET $TOTAL_PERIMETER_METERS";
  // Keys in byte order; the same supply twice is one line of two; an empty
  // name leaves no empty middle part; "$TOTAL_LUMENS" is empty and its
  // line closes up.
  EXPECT_EQ(BuildTotalsStatsText(f),
            "3 Modules: Acme - Dot - D\r\n12 Modules: Maker - Cell - P-1\r\n15 Total Modules\r\n"
            "7.5 Watts\r\n1 Power Supply: Amp - Y-2\r\n2 Power Supplies: Volt - PS60 - X-1\r\n"
            "$51.00\r\n$6.00|$45.00|3.00\r\n10.000 0.929 14.000 4.267");

  // The fallback: module lines, the count, the watts, then costs and footage.
  Globals.TotalsStatsTemplate = "";
  f.powerSupplies.clear();
  EXPECT_EQ(BuildTotalsStatsText(f),
            "3 Modules: Acme - Dot - D\r\n12 Modules: Maker - Cell - P-1\r\n15 Total Modules\r\n"
            "7.5 Watts\r\n$6.00\r\n$6.00\r\n3.00\r\n");
}

}  // namespace
