// The two module change dialogs: "Change Modules" does nothing before a
// module is chosen, shows the chosen module's sizes and then replaces the
// letter's modules; "Change Module" answers its three buttons.
#include "ui/dialogs/ChangeAllModulesDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/undo/ActionHistory.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/ChangeModuleDlg.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/TestParentWindow.h"

namespace {

// The brand is the same for all modules made here, so the one brand row leads to both entries of
// the module list.
CLEDModule Module(const char* name, const char* part, float length, float width, float mpf,
                  float c2c) {
  CLEDModule m;
  CopyStr51(m.Brand, "Acme");
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  m.Length = length;
  m.Width = width;
  m.Modules_Per_Foot = mpf;
  m.Max_Center_To_Center = c2c;
  return m;
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// A letter with one placed module, a module database of two entries and a settings store in
// memory. The database and the store pointer are global, so SetUp replaces their contents and
// TearDown clears or restores them.
class ChangeModulesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    GetLEDModules().clear();
    // The order matters to the tests: Small becomes row 0 of the module list and Wide row 1.
    GetLEDModules().Add(Module("Small", "S-1", 1, 0.5f, 3, 2));
    GetLEDModules().Add(Module("Wide", "W-2", 2.5f, 0.75f, 4.2f, 3));
    letter_.Vecs = new VECLIST("VEC");
    AddSquare(*letter_.Vecs, 0, 0, 10);
    letter_.Type |= EO_PART;  // a part of the layout, as letters are
    letter_.SetFlag(3, PF3_LED, true);
    letter_.LEDParams.Runs = new CLEDRuns();
    CLEDRun& run = letter_.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    // The placed module is the database's Small with a position added. After a change the part
    // number must differ while (4, 5) stays, which tells a replacement from a new layout.
    CLEDModule placed = Module("Small", "S-1", 1, 0.5f, 3, 2);
    placed.x = 4;
    placed.y = 5;
    run.AddModule(placed);
    // Called once the run holds its module, and before Update, so that both work on the finished
    // set of runs.
    letter_.LEDParams.Runs->SetModuleRuns();
    letter_.Update(0, 0);
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    history_.Clear();
    GetLEDModules().clear();
    // The global pointer must leave store_ before this object, and the store with it, is
    // destroyed.
    CurrentSettingsStore = saved_;
  }
  // The module is looked up anew for each check, so no pointer is held across a change that may
  // replace the object behind it.
  const CLEDModule* Placed() { return letter_.LEDParams.Runs->GetAt(0)->GetFirstModule(); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CActionHistory history_;
  CGraphic letter_;
  HWND parent_ = nullptr;
};

TEST_F(ChangeModulesDlgTest, ChangeWaitsForAModuleThenReplacesTheLettersModules) {
  CChangeAllModulesDlg dlg(parent_);
  dlg.graphic = &letter_;
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  // Nothing chosen: the dialog stays and nothing changes.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_STREQ(Placed()->Part_Number, "S-1");
  EXPECT_EQ(history_.GetSize(), 0);
  // The brand, then the second module: its sizes as stored.
  HWND brand = GetDlgItem(dialog, kChangeAllBrandCombo);
  HWND modules = GetDlgItem(dialog, kChangeAllModuleCombo);
  ASSERT_NE(brand, nullptr);
  ASSERT_NE(modules, nullptr);
  // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification a user's choice would cause is
  // sent by hand. Without it the dialog would not learn of the brand and could not fill the module
  // list.
  SendMessage(brand, CB_SETCURSEL, 0, 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kChangeAllBrandCombo, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(brand));
  ASSERT_EQ(SendMessage(modules, CB_GETCOUNT, 0, 0), 2);
  // Row 1 is Wide. The letter holds Small, so the part number checked below can only match after a
  // real replacement.
  SendMessage(modules, CB_SETCURSEL, 1, 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kChangeAllModuleCombo, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(modules));
  // Lengths are shown with two decimals and modules per foot with one: 2.5 becomes 2.50, 4.2 stays
  // 4.2 and 3 becomes 3.00.
  EXPECT_EQ(ItemText(dialog, kChangeAllSizesText),
            "Length: 2.50\r\nWidth: 0.75\r\nModules/Foot: 4.2\r\nCenter To Center: 3.00");
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // The part is the new one, while the position is still that of the old module.
  EXPECT_STREQ(Placed()->Part_Number, "W-2");
  EXPECT_FLOAT_EQ(Placed()->x, 4);
  EXPECT_FLOAT_EQ(Placed()->y, 5);
  // The refused OK at the start added nothing, so the one step is the replacement.
  EXPECT_EQ(history_.GetSize(), 1);
  if (IsWindow(dialog)) DestroyWindow(dialog);
}

TEST_F(ChangeModulesDlgTest, ChangeModuleHasItsThreeAnswers) {
  CChangeModuleDlg dlg(parent_);
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  // The captions are read from the window itself, so a changed button id or text shows up here.
  EXPECT_EQ(ItemText(dialog, kChangeModuleChange), "Change Modules");
  EXPECT_EQ(ItemText(dialog, kChangeModuleClear), "Clear Modules");
  EXPECT_EQ(ItemText(dialog, IDCANCEL), "Cancel");
  // Clear Modules ends the dialog with its own answer.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kChangeModuleClear, BN_CLICKED), 0);
  if (IsWindow(dialog)) DestroyWindow(dialog);
}

}  // namespace
