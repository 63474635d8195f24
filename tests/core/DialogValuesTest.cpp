// Numbers and lengths in dialog controls and the table-driven exchange,
// through real dialogs: the "SETTING" template and a template file with a
// control of every kind.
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

constexpr int kValue = 1007;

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
  static void Reset() {
    SetDisplayUnits(kUnitsInches);
    Globals.DimRes = 32;
    SetDecimalCharacter('.');
  }
  HWND dialog = nullptr;
};

TEST_F(DialogValues, NumbersAndLengthsShownInTheDisplayUnit) {
  enum What { Float, Length, LengthPrec, Percent };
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
    SetDlgItemText(dialog, kValue, c.typed);
    EXPECT_NEAR(GetDlgItemNumber(dialog, kValue), c.number, std::fabs(c.number) * 1e-12 + 1e-9)
        << c.typed;
    EXPECT_NEAR(GetDlgItemLength(dialog, kValue), c.inches, std::fabs(c.inches) * 1e-6 + 1e-6)
        << c.typed;
  }
  EXPECT_EQ(GetDlgItemNumber(dialog, 4242), 0);  // no such control
}

TEST_F(DialogValues, TypedFractionsAreNotRoundedToTheFractionStep) {
  Globals.DimRes = 4;
  SetDlgItemText(dialog, kValue, "1 1/16\"");
  EXPECT_DOUBLE_EQ(GetDlgItemLength(dialog, kValue), 1.0625);
  // Shown lengths are decimals whatever the step.
  SetDlgItemLength(dialog, kValue, 1.0625);
  EXPECT_EQ(ItemText(dialog, kValue), "1.0625");
}

// A template with a control of every kind the exchange knows.
enum : int {
  kNumber = 101,
  kCheck,
  kPercent,
  kLength,
  kText,
  kUnsigned,
  kAngle,
  kCombo,
  kFine,
  kCoarse,
  kUntouched
};

std::string ExchangeTemplate() {
  std::string widgets;
  int y = 4;
  for (int id = kNumber; id <= kUntouched; ++id, y += 26) {
    if (id == kCheck) {
      widgets += UiWidget("QCheckBox", id, 4, y, 100, 22, UiText("Check"));
    } else if (id == kCombo) {
      widgets += UiWidget("QComboBox", id, 4, y, 100, 22,
                          "   <item>" + UiText("Inches") + "   </item>\n   <item>" +
                              UiText("Metres") + "   </item>\n");
    } else {
      widgets += UiWidget("QLineEdit", id, 4, y, 100, 22);
    }
  }
  return UiTemplate("EXCHANGE", "Exchange", 120, y + 4, widgets);
}

struct Values {
  float number = 1.25f;
  std::int32_t check = 1;
  float percent = 50;
  float length = 2;
  char text[8] = "hello";
  std::uint32_t count = 42;
  float angle = 1.5707964f;
  char combo[16] = "me";
  float fine = 1;
  float coarse = 1;
  float untouched = 3;
  float unknown = 4;
};

DialogExchangeItem g_table[14];

void FillTable(Values& v) {
  DialogExchangeItem table[] = {
      {kDdxNumber, &v.number, kNumber, 0},      {kDdxCheck, &v.check, kCheck, 0},
      {kDdxPercent, &v.percent, kPercent, 0},   {kDdxLength, &v.length, kLength, 0},
      {kDdxText, v.text, kText, sizeof v.text}, {kDdxUnsigned, &v.count, kUnsigned, 0},
      {kDdxAngle, &v.angle, kAngle, 0},         {kDdxComboText, v.combo, kCombo, sizeof v.combo},
      {kDdxLengthFine, &v.fine, kFine, 0},      {kDdxLengthCoarse, &v.coarse, kCoarse, 0},
      {2, &v.untouched, kUntouched, 0},  // no kind: never read
      {12, &v.unknown, kUntouched, 0},          {kDdxEnd, nullptr, 0, 0},
  };
  std::memcpy(g_table, table, sizeof table);
}

INT_PTR ExchangeProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      TransferDataToDialog(dlg, g_table);
      PostMessage(dlg, WM_APP, 0, 0);
      return TRUE;
    case WM_APP: {
      EXPECT_EQ(ItemText(dlg, kNumber), "1.25");
      EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), BST_CHECKED);
      EXPECT_EQ(ItemText(dlg, kPercent), "50%");
      EXPECT_EQ(ItemText(dlg, kLength), "50.8");
      EXPECT_EQ(ItemText(dlg, kText), "hello");
      EXPECT_EQ(ItemText(dlg, kUnsigned), "42");
      EXPECT_EQ(ItemText(dlg, kAngle), "90");
      EXPECT_EQ(ItemText(dlg, kCombo), "Metres");
      EXPECT_EQ(ItemText(dlg, kFine), "25.4");
      EXPECT_EQ(ItemText(dlg, kCoarse), "25.4");
      EXPECT_EQ(ItemText(dlg, kUntouched), "");
      // The user changes every value.
      SetDlgItemText(dlg, kNumber, "2.5");
      CheckDlgButton(dlg, kCheck, BST_UNCHECKED);
      SetDlgItemText(dlg, kPercent, "75%");
      SetDlgItemText(dlg, kLength, "10 cm");
      SetDlgItemText(dlg, kText, "a longer text");
      SetDlgItemText(dlg, kUnsigned, "7");
      SetDlgItemText(dlg, kAngle, "45");
      SendDlgItemMessage(dlg, kCombo, CB_SETCURSEL, 0, 0);
      SetDlgItemText(dlg, kFine, "1\"");
      SetDlgItemText(dlg, kCoarse, "12.7");
      SetDlgItemText(dlg, kUntouched, "9");
      TransferDataFromDialog(dlg, g_table);
      EndDialog(dlg, IDOK);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

TEST_F(DialogValues, ExchangeTableShowsAndReadsEveryKind) {
  SetDisplayUnits(kUnitsMillimetres);
  TemplateFolder folder;
  std::string path = folder.Write("EXCHANGE.ui", ExchangeTemplate());
  Values v;
  FillTable(v);
  TraceCapture trace;
  ASSERT_EQ(DialogBoxParamFromFile(path.c_str(), nullptr, ExchangeProc, 0), IDOK);
  EXPECT_FLOAT_EQ(v.number, 2.5f);
  EXPECT_EQ(v.check, 0);
  EXPECT_FLOAT_EQ(v.percent, 75);
  EXPECT_NEAR(v.length, 10 / 2.54, 1e-5);
  EXPECT_STREQ(v.text, "a longe");  // cut to the buffer
  EXPECT_EQ(v.count, 7u);
  EXPECT_NEAR(v.angle, 0.7853982f, 1e-6);
  EXPECT_STREQ(v.combo, "Inches");
  EXPECT_FLOAT_EQ(v.fine, 1);
  EXPECT_NEAR(v.coarse, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(v.untouched, 3);
  EXPECT_FLOAT_EQ(v.unknown, 4);
  // Types 2 and 12 are unknown when shown.
  std::string text = TraceCapture::Connection();
  std::size_t count = 0;
  for (std::size_t at = text.find("DDX: unknown type"); at != std::string::npos;
       at = text.find("DDX: unknown type", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
}

}  // namespace
