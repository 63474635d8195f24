// The layout totals the variable texts show, from LED letters built by the
// tests, every expected value worked out by hand.
#include "led/stats/LEDLayoutTotals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/settings/GlobalSettings.h"
#include "led/LEDData.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/VariableText.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"

namespace {

using ledtest::Layout;
using ledtest::ModuleFields;

std::string Value(const LayoutTotals& totals, const char* name) {
  return VariableValue(VariableTextValues(totals, "1 Jan 2027"), name);
}

TEST(LEDLayoutTotalsTest, ALayoutWithoutLEDLettersHasZeroTotals) {
  ScopedGlobal imperial(Globals.Metric, 0);
  Layout layout;
  const LayoutTotals t = ComputeLEDLayoutTotals(layout.List());
  EXPECT_EQ(Value(t, "$TOTAL_AREA_SQ_FEET"), "0.00 sq ft");
  EXPECT_EQ(Value(t, "$TOTAL_MODULE_COUNT"), "0");
  EXPECT_EQ(Value(t, "$TOTAL_WATTS"), "0.00");
  EXPECT_EQ(Value(t, "$MODULE_NAME"), "");
  EXPECT_EQ(Value(t, "$WATTS_PER_MOD"), "");
  EXPECT_EQ(t.layoutLuminance, 0);
  EXPECT_EQ(GetLayoutLuminance(), 0);
}

TEST(LEDLayoutTotalsTest, PartNumbersWattsAndLettersWithoutModules) {
  const ModuleFields half{"P-1", 0.5f, "Cell"};
  const ModuleFields other{"P-2", 1.0f, "Big"};
  struct Case {
    const char* what;
    std::vector<const ModuleFields*> letters;  // null: a letter without modules
    const char* moduleName;
    const char* wattsPerModule;
    const char* countsAndNames;
  };
  const Case cases[] = {
      // The run modules' watts summed over the letters: 0.5 + 0.5.
      {"one part number", {&half, &half}, "P-1", "1.0 (P-1)", "(6) pcs Cell"},
      {"two part numbers",
       {&half, &other},
       "P-1, P-2",
       "0.5 (P-1), 1.0 (P-2)",
       "(3) pcs Big, (3) pcs Cell"},
      // The letter without modules adds an empty part number, first in order.
      {"a letter without modules",
       {nullptr, &half},
       ", P-1",
       "N/A (), 0.5 (P-1)",
       "(0) pcs , (3) pcs Cell"},
  };
  for (const Case& c : cases) {
    Layout layout;
    float x = 0;
    for (const ModuleFields* module : c.letters) {
      CGraphic& letter =
          layout.AddLetter("A", x, 0, module ? std::vector<int>{3} : std::vector<int>{}, module);
      letter.LEDParams.CanDepth = 5;
      x += 2;
    }
    const LayoutTotals t = ComputeLEDLayoutTotals(layout.List());
    EXPECT_EQ(Value(t, "$MODULE_NAME"), c.moduleName) << c.what;
    EXPECT_EQ(Value(t, "$WATTS_PER_MOD"), c.wattsPerModule) << c.what;
    EXPECT_EQ(Value(t, "$MODULE_COUNT_AND_NAMES"), c.countsAndNames) << c.what;
    // No luminance estimate unless exactly one part number.
    if (t.partNumbers.size() != 1) {
      EXPECT_EQ(t.layoutLuminance, 0) << c.what;
    }
  }
}

TEST(LEDLayoutTotalsTest, ALetterWithoutALinkHasNoModulesPerFoot) {
  const ModuleFields cell{"P-1", 0.5f, "Cell"};
  Layout layout;
  layout.AddLetter("I", 0, 0, {1}, &cell);
  const auto perFoot =
      LEDParams::GetModulesPerFoot(layout.List().GetAt(0)->GetAsPart()->LEDParams, 12, false);
  EXPECT_FALSE(perFoot.has_value());
  EXPECT_EQ(Value(ComputeLEDLayoutTotals(layout.List()), "$MODULES_PER_FOOT"), "N/A (P-1)");
}

// Can depths and the layout luminance of one part number: the depth's
// factor × lumens × modules × transmission (1) ÷ m² ÷ π.
TEST(LEDLayoutTotalsTest, LayoutLuminanceFollowsTheCommonDepth) {
  const ModuleFields lit{"P-1", 0.5f, "Cell", "Maker", 20.0f};
  struct Case {
    std::vector<float> depths;
    double factor;  // 0: no estimate
  };
  const Case cases[] = {
      {{1, 1}, 1.0},     // 25.4 mm
      {{3, 3}, 0.95},    // 76.2 mm
      {{5, 5}, 0.9},     // 127 mm
      {{10, 10}, 0.85},  // 254 mm
      {{0, 5, 5}, 0.9},  // the common depth 5: a zero leaves it unset
      {{5, 0}, 0},       // mixed
      {{0, 0}, 0},       // never set
  };
  for (const Case& c : cases) {
    Layout layout;
    float x = 0;
    for (float depth : c.depths) {
      layout.AddLetter("O", x, 0, {2}, &lit).LEDParams.CanDepth = depth;
      x += 2;
    }
    const LayoutTotals t = ComputeLEDLayoutTotals(layout.List());
    // Unit squares: one square inch a letter, two modules of 20 lm each.
    const double squareMeters = c.depths.size() * 0.00064516;
    const double expected = c.factor * 20.0 * (2.0 * c.depths.size()) / squareMeters / 3.141592654;
    EXPECT_NEAR(t.areaSquareInches, static_cast<double>(c.depths.size()), 1e-4);
    EXPECT_NEAR(t.layoutLuminance, expected, expected * 1e-5 + 1e-6) << c.depths.size();
  }
}

// The face passes its own fraction (all light when it has none) and a
// vinyl film its percentage of that; the luminance estimate takes the
// common transmission, and letters that differ give none.
TEST(LEDLayoutTotalsTest, TransmissionOfTheFaceAndItsVinylFilm) {
  const struct {
    float face;
    float vinylPct;
    float expected;
  } transmissions[] = {{0, 0, 1}, {0.5f, 0, 0.5f}, {0, 40, 0.4f}, {0.5f, 40, 0.2f}};
  for (const auto& c : transmissions) {
    CLEDData led;
    led.Face.SetPlex("Acrylite", "White", "white", 0.125f, c.face);
    led.VinylFace.SetVinyl("3M", "3630", "red", 0.0787402f, c.vinylPct);
    EXPECT_FLOAT_EQ(LEDParams::GetTransmission(led), c.expected) << c.face << " " << c.vinylPct;
  }

  const ModuleFields lit{"P-1", 0.5f, "Cell", "Maker", 20.0f};
  Layout layout;
  for (float x : {0.0f, 2.0f}) {
    CGraphic& letter = layout.AddLetter("O", x, 0, {2}, &lit);
    letter.LEDParams.CanDepth = 5;
    letter.LEDParams.Face.SetPlex("Acrylite", "White", "white", 0.125f, 0.5f);
    letter.LEDParams.VinylFace.SetVinyl("3M", "3630", "red", 0.0787402f, 40);
  }
  // Depth 5 in: factor 0.9; 20 lm × 4 modules × 0.2 over two square inches.
  const double expected = 0.9 * 20.0 * 4.0 * 0.2 / (2 * 0.00064516) / 3.141592654;
  EXPECT_NEAR(ComputeLEDLayoutTotals(layout.List()).layoutLuminance, expected, expected * 1e-5);
  layout.List().GetAt(1)->GetAsPart()->LEDParams.VinylFace.trans = 0;
  EXPECT_EQ(ComputeLEDLayoutTotals(layout.List()).layoutLuminance, 0) << "mixed transmission";
}

TEST(LEDLayoutTotalsTest, AreaAndPerimeterTakeTheScale) {
  const ModuleFields cell{"P-1", 0.5f, "Cell"};
  Layout layout;
  CGraphic& letter = layout.AddLetter("A", 0, 0, {2}, &cell, 12, 12);
  letter.scale = 2;
  // A square foot at scale 2: four square feet, a perimeter of 8 feet.
  const LayoutTotals t = ComputeLEDLayoutTotals(layout.List());
  ScopedGlobal imperial(Globals.Metric, 0);
  EXPECT_EQ(Value(t, "$TOTAL_AREA_SQ_FEET"), "4.00 sq ft");
  EXPECT_EQ(Value(t, "$TOTAL_PERIMETER_FEET"), "8.00 feet");
}

}  // namespace
