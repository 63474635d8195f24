// Numbers and lengths in dialog controls, through a real dialog: the
// "SETTING" template.
#include "core/dialogs/DialogValues.h"

#include <gtest/gtest.h>

#include "services/settings/GlobalSettings.h"

#include <cmath>
#include <cstring>
#include <string>

#include "tests/core/logs/TraceCapture.h"
#include "services/settings/SettingsStore2.h"
#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/platform/dialogs/TemplateFiles.h"

namespace {

// The control in the template that the tests write to and read from.
constexpr int kValue = 1007;

// Returns FALSE for each message, which leaves all handling to the dialog's defaults.
INT_PTR PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::string ItemText(HWND dlg, int id) {
  char buffer[256];
  GetDlgItemText(dlg, id, buffer, sizeof buffer);
  return buffer;
}

// Each test starts and ends in inches, with the fraction step 32 and ".".
class DialogValues : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    dialog = CreateDialogParam(nullptr, "SETTING", nullptr, PlainProc, 0);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog);
    Reset();
  }
  // Units, fraction step and decimal character are global. They are reset before the dialog is
  // made and again after it is destroyed, so no test passes its settings on to the next.
  static void Reset() {
    SetDisplayUnits(kUnitsInches);
    Globals.DimRes = 32;
    SetDecimalCharacter('.');
  }
  HWND dialog = nullptr;
};

TEST_F(DialogValues, NumbersAndLengthsShownInTheDisplayUnit) {
  enum What { Float, Length, LengthPrec, Percent };
  // Values of the length kinds are in inches and converted for display: 1.0 shows as 25.4 in
  // millimetres. In centimetres it shows as 2.5, and as 2.54 only when three decimals are asked
  // for. Trailing zeros go, so 3.0 with two decimals is "3". A percentage is not scaled. The
  // decimals field is unused for Length.
  struct Case {
    int unit;
    char decimal;
    What what;
    double value;
    int decimals;
    const char* shown;
  } cases[] = {
      {kUnitsInches, '.', Float, 3.14159, 2, "3.14"},
      {kUnitsInches, '.', Float, 3.0, 2, "3"},
      {kUnitsInches, '.', Length, 1.0, 0, "1"},
      {kUnitsMillimetres, '.', Length, 1.0, 0, "25.4"},
      {kUnitsCentimetres, '.', Length, 1.0, 0, "2.5"},
      {kUnitsCentimetres, '.', LengthPrec, 1.0, 3, "2.54"},
      {kUnitsInches, '.', Length, 2.5, 0, "2.5"},  // decimals, never fractions
      {kUnitsInches, '.', Percent, 12.5, 2, "12.5%"},
      {kUnitsMillimetres, ',', Length, 1.0, 0, "25,4"},
      {kUnitsInches, ',', Float, -0.25, 2, "-0,25"},
  };
  for (const Case& c : cases) {
    SetDisplayUnits(c.unit);
    SetDecimalCharacter(c.decimal);
    switch (c.what) {
      case Float:
        SetDlgItemFloat(dialog, kValue, c.value, c.decimals);
        break;
      case Length:
        SetDlgItemLength(dialog, kValue, c.value);
        break;
      case LengthPrec:
        SetDlgItemLengthPrec(dialog, kValue, c.value, c.decimals);
        break;
      case Percent:
        SetDlgItemPercent(dialog, kValue, c.value, c.decimals);
        break;
    }
    EXPECT_EQ(ItemText(dialog, kValue), c.shown) << c.value << " unit " << c.unit;
  }
}

TEST_F(DialogValues, TypedNumbersAndLengthsReadBack) {
  // Each text is read twice, as a bare number and as a length. "3 1/2\"" gives 3 as a number but
  // 3.5 as a length, and 5' 6 1/2" is 5 * 12 + 6.5 = 66.5 inches. A unit in the text overrides the
  // display unit, so "1 in" stays 1 in millimetre mode.
  struct Case {
    int unit;
    char decimal;
    const char* typed;
    double number;
    double inches;
  } cases[] = {
      {kUnitsInches, '.', "2.5", 2.5, 2.5},
      {kUnitsMillimetres, '.', "25.4", 25.4, 1.0},
      {kUnitsCentimetres, '.', "2.54", 2.54, 1.0},
      {kUnitsMillimetres, '.', "1 in", 1.0, 1.0},
      {kUnitsMillimetres, '.', "1\"", 1.0, 1.0},
      {kUnitsInches, '.', "10 cm", 10.0, 10 / 2.54},
      {kUnitsInches, '.', "3 1/2\"", 3.0, 3.5},
      {kUnitsInches, '.', "5' 6 1/2\"", 5.0, 66.5},
      {kUnitsInches, '.', "3/4", 3.0, 0.75},
      // Bad input: the number at the start, or 0; letters are skipped.
      {kUnitsInches, '.', "abc", 0.0, 0.0},
      {kUnitsInches, '.', "12abc", 12.0, 12.0},
      {kUnitsInches, '.', "", 0.0, 0.0},
      // The locale's decimal character reads back; "." always does.
      {kUnitsInches, ',', "2,5", 2.5, 2.5},
      {kUnitsInches, ',', "2.5", 2.5, 2.5},
      {kUnitsMillimetres, ',', "25,4 mm", 25.4, 1.0},
      // Only 19 characters are read.
      {kUnitsInches, '.', "12345678901234567895", 1234567890123456789.0, 1234567890123456789.0},
  };
  for (const Case& c : cases) {
    SetDisplayUnits(c.unit);
    SetDecimalCharacter(c.decimal);
    // The text is set directly, so reading is tested independently of the functions that format
    // values.
    SetDlgItemText(dialog, kValue, c.typed);
    // The tolerance grows with the value for the 19-digit case. The fixed part covers an expected
    // 0, where a relative tolerance would vanish.
    EXPECT_NEAR(GetDlgItemNumber(dialog, kValue), c.number, std::fabs(c.number) * 1e-12 + 1e-9)
        << c.typed;
    EXPECT_NEAR(GetDlgItemLength(dialog, kValue), c.inches, std::fabs(c.inches) * 1e-6 + 1e-6)
        << c.typed;
  }
  // A missing control reads as 0, the same as an empty one, so the result alone cannot tell the
  // two apart.
  EXPECT_EQ(GetDlgItemNumber(dialog, 4242), 0);  // no such control
}

TEST_F(DialogValues, TypedFractionsAreNotRoundedToTheFractionStep) {
  // A step of 4 means quarters. Rounding to it would turn 1 1/16 into 1, so reading back 1.0625
  // shows that the step is not applied.
  Globals.DimRes = 4;
  SetDlgItemText(dialog, kValue, "1 1/16\"");
  EXPECT_DOUBLE_EQ(GetDlgItemLength(dialog, kValue), 1.0625);
  // Shown lengths are decimals whatever the step.
  SetDlgItemLength(dialog, kValue, 1.0625);
  EXPECT_EQ(ItemText(dialog, kValue), "1.0625");
}

}  // namespace
