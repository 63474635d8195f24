// The print preview's rulers: the step and tick table for the page's scale
// in inches and millimetres, and the labels they give.
#include <gtest/gtest.h>

#include "core/Units.h"
#include "editor/print/PrintRuler.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/ScopedGlobal.h"
#include "ui/RulerWindow.h"

// Checks CPrintRuler's static helpers against tables of expected values: the first test feeds the
// index from ChooseStep to GetRulerTickTable, the second hands fixed indices to Label.
TEST(PrintRulerTest, StepAndTicksFollowThePixelsPerUnit) {
  struct Case {
    const char* what;
    int unit;
    double pixelsPerUnit;
    double step;
    int subdivisions;
    bool fractions;
  } cases[] = {
      {"60 px/in", kUnitsInches, 60, 1, 8, true},
      {"300 px/in", kUnitsInches, 300, 0.25, 16, true},
      {"10 px/in", kUnitsInches, 10, 8, 8, true},
      {"2 px/in", kUnitsInches, 2, 30, 10, false},
      {"2 px/mm", kUnitsMillimetres, 2, 100, 10, false},
      {"2000 px/mm", kUnitsMillimetres, 2000, 0.1, 10, false},
      {"0.001 px/mm", kUnitsMillimetres, 0.001, 1000, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ChooseStep isn't passed the unit, yet 2 px/in and 2 px/mm both pass it 25 and expect 30 and
    // 100.
    ScopedGlobal unit(Globals.Metric, c.unit);
    int index = -1;
    // The first argument is the length of 50 pixels in units: 300 px/in gives about 0.167, and the
    // step is 0.25. At 0.001 px/mm it is 50000, yet the step stays at 1000.
    EXPECT_DOUBLE_EQ(CPrintRuler::ChooseStep(50 / c.pixelsPerUnit, &index), c.step);
    const RulerTickTable table = GetRulerTickTable(index);
    EXPECT_EQ(table.subdivisions, c.subdivisions);
    EXPECT_EQ(table.fractions, c.fractions);
  }
}

TEST(PrintRulerTest, LabelsAreWholeNumbersFractionsOrDecimals) {
  struct Case {
    double m, step;
    int index;
    const char* label;
  } cases[] = {
      {3, 1, 2, "3"},        {2.25, 0.25, 3, "1/4"}, {2.5, 0.25, 3, "1/2"},
      {2.0, 0.25, 3, "2"},   {0.75, 0.25, 3, "3/4"}, {0.5, 0.5, 1, "0.50"},
      {200, 100, 1, "200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // With index 3 a fractional position shows only its fraction, so 2.25 gives "1/4"; with index
    // 1, 0.5 gives "0.50".
    EXPECT_EQ(CPrintRuler::Label(c.m, c.step, c.index), c.label);
  }
  // Fractions come out in lowest terms.
  EXPECT_EQ(CPrintRuler::FormatFraction(8, 16), "1/2");
  EXPECT_EQ(CPrintRuler::FormatFraction(3, 16), "3/16");
}
