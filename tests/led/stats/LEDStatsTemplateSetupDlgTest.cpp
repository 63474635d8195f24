// The statistics template dialog driven through its controls: it opens with
// the templates of the current language and units, OK stores the edited
// texts (byte 0xB2 under the per-language key) and the font, both list
// options off ask first and No keeps the dialog open with nothing stored,
// Reset gives the metric texts, Cancel changes nothing; the font combo
// lists the installed faces.
#include "led/stats/LEDStatsTemplateSetupDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "layers/StatsTemplates.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// Each test edits process-wide Globals through the dialog, so the fixture copies the ones it
// touches in SetUp and puts them back in TearDown.
class LEDStatsTemplateSetupDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With scripting enabled, a message box is recorded and answered from the script. Clearing it
    // first lets a test count only its own boxes.
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The positions matter: 0 is the letter template, 1 the totals template, 2 the font, and
    // TearDown reads them back by the same indexes.
    saved_ = {Globals.LetterStatsTemplate, Globals.TotalsStatsTemplate, Globals.LEDStatsFont};
    savedChecks_[0] = Globals.StatsTotalsListModuleName;
    savedChecks_[1] = Globals.StatsTotalsListPartNumber;
    metric_ = Globals.Metric;
    // Units are fixed before the templates are seeded, because the dialog opens with the templates
    // of the current units.
    Globals.Metric = 0;
    SetLetterStatsTemplate("$LETTER\r\n$WATTS w");
    SetTotalsStatsTemplate("$TOTAL_MODULES");
  }
  // GoogleTest runs this even after a failed ASSERT ends the test body early, so the globals are
  // restored then too.
  void TearDown() override {
    Globals.LetterStatsTemplate = saved_[0];
    Globals.TotalsStatsTemplate = saved_[1];
    Globals.LEDStatsFont = saved_[2];
    Globals.StatsTotalsListModuleName = savedChecks_[0];
    Globals.StatsTotalsListPartNumber = savedChecks_[1];
    Globals.Metric = metric_;
    MessageBoxScript::Clear();
  }
  // Text beyond 1023 characters would be cut. The zeroed buffer gives an empty string if nothing
  // is written to it.
  static std::string Text(HWND dialog, int id) {
    char buffer[1024] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
  }
  // Sends the command a button click produces: control id in the low word, BN_CLICKED in the high
  // word. SendMessage returns only after the handler has run, so results can be checked on the
  // next line.
  static void Press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  }

  std::vector<std::string> saved_;
  std::int32_t savedChecks_[2] = {};
  std::int32_t metric_ = 0;
};

TEST_F(LEDStatsTemplateSetupDlgTest, OKStoresTheEditedTemplatesAndTheFont) {
  Globals.LEDStatsFont = "";
  // One list option stays on, so OK has no reason to ask; the empty Shown() list below confirms
  // it.
  Globals.StatsTotalsListModuleName = 1;
  Globals.StatsTotalsListPartNumber = 0;
  CLEDStatsTemplateSetupDlg dialog(nullptr);
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(Text(hwnd, kStatsLetterTemplateEdit), "$LETTER\r\n$WATTS w");
  EXPECT_EQ(Text(hwnd, kStatsTotalsTemplateEdit), "$TOTAL_MODULES");
  EXPECT_EQ(Text(hwnd, kStatsFontCombo), "Arial") << "an empty font shows as Arial";
  EXPECT_EQ(IsDlgButtonChecked(hwnd, kStatsListModuleName), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(hwnd, kStatsListPartNumber), static_cast<UINT>(BST_UNCHECKED));

  SetDlgItemText(hwnd, kStatsLetterTemplateEdit, "$LETTER\r\n$MODS_SQ_FT mod/ft²");
  SetDlgItemText(hwnd, kStatsFontCombo, "Liberation Sans");
  Press(hwnd, IDOK);
  // Ending the dialog hides it, but the window exists until DestroyWindow, so the handle can still
  // be queried here.
  EXPECT_FALSE(IsWindowVisible(hwnd)) << "ended";
  DestroyWindow(hwnd);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Globals.LetterStatsTemplate, "$LETTER\r\n$MODS_SQ_FT mod/ft²");
  EXPECT_EQ(GetLetterStatsTemplate(), "$LETTER\r\n$MODS_SQ_FT mod/ft²");
  // The global and the getter hold ² as this source spells it, while the store holds the single
  // byte 0xB2, so the expected literals differ.
  EXPECT_EQ(CurrentSettingsStore->GetString(LetterStatsTemplateKey().c_str(), ""),
            "$LETTER\r\n$MODS_SQ_FT mod/ft\xB2")
      << "the store keeps the Windows-1252 byte";
  EXPECT_EQ(Globals.LEDStatsFont, "Liberation Sans");
}

TEST_F(LEDStatsTemplateSetupDlgTest, TheFontComboListsTheInstalledFacesAndKeepsAnUnknownOne) {
  const std::vector<std::string> faces = ListStatsFontFaces();
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
  for (const char* face : {"Arial", "Liberation Sans", "DejaVu Sans"})
    EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
  Globals.LEDStatsFont = "No Such Face";
  CLEDStatsTemplateSetupDlg dialog(nullptr);
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  HWND combo = GetDlgItem(hwnd, kStatsFontCombo);
  // The one entry beyond the installed faces is the unknown current font, added so that it can
  // stay selected.
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(faces.size() + 1));
  // Starting at -1 searches the whole list; a miss returns CB_ERR, which is negative, so any index
  // from 0 up means found.
  for (const char* face : {"Liberation Sans", "No Such Face"})
    EXPECT_GE(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(face)),
              0)
        << face;
  EXPECT_EQ(Text(hwnd, kStatsFontCombo), "No Such Face");
  DestroyWindow(hwnd);
}

TEST_F(LEDStatsTemplateSetupDlgTest, BothListOptionsOffAskFirstAndNoStoresNothing) {
  CLEDStatsTemplateSetupDlg dialog(nullptr);
  HWND hwnd = dialog.Create();
  ASSERT_NE(hwnd, nullptr);
  CheckDlgButton(hwnd, kStatsListModuleName, BST_UNCHECKED);
  CheckDlgButton(hwnd, kStatsListPartNumber, BST_UNCHECKED);
  // An edit that differs from the seeded text makes a wrongful store visible: the getter would
  // then return "changed".
  SetDlgItemText(hwnd, kStatsTotalsTemplateEdit, "changed");
  // The answer must be queued before OK is pressed, since the box opens and closes inside that
  // call.
  MessageBoxScript::Push(IDNO);
  Press(hwnd, IDOK);
  // ASSERT rather than EXPECT, because the next check indexes the first box.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Are you sure you don't want module names or part numbers listed?");
  EXPECT_TRUE(IsWindowVisible(hwnd)) << "No stays in the dialog";
  EXPECT_EQ(GetTotalsStatsTemplate(), "$TOTAL_MODULES");

  // Reset shows and stores the metric texts, whatever the units.
  Press(hwnd, kStatsResetButton);
  const std::string metricTotals =
      "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n$TOTAL_AREA_SQ_METERS m²\r\n"
      "$TOTAL_PERIMETER_METERS perim m";
  EXPECT_EQ(Text(hwnd, kStatsTotalsTemplateEdit), metricTotals);
  // Read while the dialog is still open and Metric is 0: Reset stores at once, without waiting for
  // OK.
  EXPECT_EQ(GetTotalsStatsTemplate(), metricTotals);
  EXPECT_EQ(Globals.TotalsStatsTemplate, metricTotals);
  Press(hwnd, IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  DestroyWindow(hwnd);
}

}  // namespace
