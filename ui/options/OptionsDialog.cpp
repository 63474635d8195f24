#include "ui/options/OptionsDialog.h"

#include <array>
#include <vector>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "geometry/GeometrySettings.h"
#include "led/excel/LEDExcelLink.h"
#include "platform/dialogs/MessageBox.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "ui/frame/AppLink.h"
#include "ui/frame/MainFrame.h"
#include "ui/options/KeyboardOptionsPage.h"
#include "ui/options/PPCustomizeToolboxHC.h"
#include "ui/options/PPDefEdit.h"
#include "ui/options/PPDefLED.h"
#include "ui/options/PPDefSave.h"
#include "ui/options/PPDefText.h"
#include "ui/options/PPDefTools.h"
#include "ui/options/PPDefView.h"
#include "ui/options/PPPrefsGeneral.h"
#include "ui/options/PrefPropSheet.h"
#include "ui/propbars/PropBar.h"

namespace {

std::array<OptionsPageMaker, kOptionsPageSlots>& Makers() {
  static std::array<OptionsPageMaker, kOptionsPageSlots> makers;
  return makers;
}

bool IsBuiltIn(int slot) {
  return (slot >= kOptionsGeneralPage && slot <= kOptionsToolsPage) ||
         slot == kOptionsKeyboardPage || slot == kOptionsToolboxPage;
}

std::unique_ptr<CPropertyPage> MakePage(int slot, int* workingUnits) {
  switch (slot) {
    case kOptionsGeneralPage:
      return std::make_unique<CPPPrefsGeneral>(workingUnits);
    case kOptionsViewPage:
      return std::make_unique<CPPDefView>();
    case kOptionsEditPage:
      return std::make_unique<CPPDefEdit>();
    case kOptionsSavePage:
      return std::make_unique<CPPDefSave>();
    case kOptionsTextPage:
      return std::make_unique<CPPDefText>();
    case kOptionsLEDPage:
      return std::make_unique<CPPDefLED>();
    case kOptionsToolsPage:
      return std::make_unique<CPPDefTools>();
    case kOptionsKeyboardPage: {
      CAppLink* app = CAppLink::Get();
      HMENU menu = g_MainFrame ? g_MainFrame->GetMainMenu() : nullptr;
      return std::make_unique<CKeyboardOptionsPage>(
          menu, app ? app->GetCustomAccelerators() : nullptr,
          app ? app->GetCustomAlphaAccelerators() : nullptr);
    }
    case kOptionsToolboxPage:
      return std::make_unique<CPPCustomizeToolboxHC>();
    default: {
      const OptionsPageMaker& maker = Makers()[static_cast<std::size_t>(slot)];
      return maker ? maker() : nullptr;
    }
  }
}

}  // namespace

bool SetOptionsPageMaker(int slot, OptionsPageMaker maker) {
  if (slot < 0 || slot >= kOptionsPageSlots || IsBuiltIn(slot)) return false;
  Makers()[static_cast<std::size_t>(slot)] = std::move(maker);
  return true;
}

int DoOptionsDialog(int page) {
  const int start = page < 0 ? Globals.LastOptionTab : page;
  HWND parent = g_MainFrame ? g_MainFrame->GetSafeHwnd() : nullptr;
  // The sheet saves and reads the settings back before any page exists.
  CPrefPropSheet sheet("Options", parent, 0);
  // The working copy of the unit the General page edits.
  int units = Globals.Metric;
  std::vector<std::unique_ptr<CPropertyPage>> pages;
  std::vector<int> slots;
  for (int slot = 0; slot < kOptionsPageSlots; ++slot) {
    std::unique_ptr<CPropertyPage> made = MakePage(slot, &units);
    if (!made) continue;
    sheet.AddPage(made.get());
    pages.push_back(std::move(made));
    slots.push_back(slot);
  }
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == start) sheet.SetActivePage(static_cast<int>(i));

  const bool ok = sheet.DoModal() == IDOK;
  if (ok) {
    SetDisplayUnits(units);
    const int shown = sheet.GetLastActivePage();
    if (shown >= 0 && shown < static_cast<int>(slots.size()))
      Globals.LastOptionTab = slots[static_cast<std::size_t>(shown)];
    GetLEDExcelLink().LoadConfig();
    if (CPropBar* bar = CPropBar::GetCurrentPropBar()) bar->UpdateBar();
    // The settings are saved before the graphics are regenerated, and the
    // curve settings the geometry keeps (arc and Bezier resolution) read
    // again from them, so that the regeneration follows the values the
    // pages changed rather than those read at start.
    SaveGlobals();
    ReloadGeometrySettings();
    if (g_LayoutEditor) {
      g_LayoutEditor->RegenAllGraphics(true, false);
      // The info bar's figures in the unit chosen, not the one before.
      g_LayoutEditor->ShowLayoutAfterSteps();
    }
  }
  // The pages go in the reverse order of their making.
  while (!pages.empty()) pages.pop_back();
  return ok ? 1 : 0;
}
