/*
 * Keeps one modeless dialog in step with the force fields of Globals and forwards its buttons as
 * commands. FillControls copies the settings out once, when the window is made, and ReadControls
 * copies all of them back in one go before a command or redraw that depends on them. Commands go
 * to the editor window, or to the current freehand tool without one, while redraws go to the tool
 * directly. The g_filling flag separates the program's own writes to the controls from the user's
 * edits.
 */
#include "ledtools/freehand/force/UseTheForceLukeDlg.h"

#include <cstdio>
#include <cstdlib>

#include "editor/BasePartEditor.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/force/UseTheForceLukeDlgInternals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"

HWND use_the_force_luke_dlg_internals::g_dialog = nullptr;

namespace {

// While the controls are filled their change notices are not edits.
bool g_filling = false;

// %g keeps six significant digits, so 0.12345678 shows as 0.123457, and that rounded value is what
// the next ReadControls stores.
void SetNumber(HWND dialog, int id, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  SetDlgItemText(dialog, id, text);
}

// The buffer starts zeroed and atof gives 0 for empty or non-numeric text, so a blank field stores
// 0 unless ReadControls limits it.
double GetNumber(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return std::atof(text);
}

// Ties a check box to a settings field through a member pointer, so one loop can serve all the
// boxes.
struct CheckSetting {
  int id;
  std::int32_t GlobalSettingsRecord::*value;
};

// Both FillControls and ReadControls walk this table; a new check box needs just one row here to
// be shown and stored.
const CheckSetting kChecks[] = {
    {CUseTheForceLukeDlg::kUseAllModules, &GlobalSettingsRecord::F_AM},
    {CUseTheForceLukeDlg::kTwoLights, &GlobalSettingsRecord::F_TL},
    {CUseTheForceLukeDlg::kRespace, &GlobalSettingsRecord::F_RS},
    {CUseTheForceLukeDlg::kAutoAdd, &GlobalSettingsRecord::F_AA},
    {CUseTheForceLukeDlg::kModuleForce, &GlobalSettingsRecord::F_IMF},
    {CUseTheForceLukeDlg::kShowDirection, &GlobalSettingsRecord::F_SLF},
    {CUseTheForceLukeDlg::kScaledMagnitude, &GlobalSettingsRecord::F_USM},
    {CUseTheForceLukeDlg::kShowNodes, &GlobalSettingsRecord::F_SFL},
};

// The command goes to the layout editor, which hands it to its tool; with
// no editor window the current freehand tool takes it directly.
void SendToEditor(UINT id) {
  if (HWND editor = GetEditorHwnd()) {
    SendMessage(editor, WM_COMMAND, id, 0);
  } else if (CRudevUvedTool* tool = GetCurrentFreehandTool()) {
    tool->OnCommandId(id);
  }
}

void RedrawLayout() {
  if (CRudevUvedTool* tool = GetCurrentFreehandTool()) tool->Repaint();
}

}  // namespace

void CUseTheForceLukeDlg::Show(HWND owner) {
  if (!use_the_force_luke_dlg_internals::g_dialog) {
    use_the_force_luke_dlg_internals::g_dialog = CreateDialogParam(nullptr, "USETHEFORCE", owner, &DialogProc, 0);
    if (!use_the_force_luke_dlg_internals::g_dialog) return;
    // Runs only for a new window. A later Show presents the controls as they were left, even if
    // Globals has changed in the meantime.
    FillControls(use_the_force_luke_dlg_internals::g_dialog);
  }
  ShowWindow(use_the_force_luke_dlg_internals::g_dialog, SW_SHOW);
}

void CUseTheForceLukeDlg::FillControls(HWND dialog) {
  g_filling = true;
  // Raised in the settings themselves, not just in the text, so the dialog and Globals agree from
  // the start.
  if (Globals.F_ES < 1) Globals.F_ES = 1;
  SetNumber(dialog, kConstantK, Globals.F_CK);
  SetNumber(dialog, kEdgeCharge, Globals.F_EC);
  SetNumber(dialog, kModuleCharge, Globals.F_MC);
  SetNumber(dialog, kEdgeStep, Globals.F_ES);
  SetNumber(dialog, kIterations, Globals.F_ITER);
  SetNumber(dialog, kMoveIncrement, Globals.F_MI);
  for (const CheckSetting& c : kChecks)
    CheckDlgButton(dialog, c.id, Globals.*c.value ? BST_CHECKED : BST_UNCHECKED);
  g_filling = false;
}

void CUseTheForceLukeDlg::ReadControls(HWND dialog) {
  Globals.F_CK = static_cast<float>(GetNumber(dialog, kConstantK));
  Globals.F_EC = static_cast<float>(GetNumber(dialog, kEdgeCharge));
  Globals.F_MC = static_cast<float>(GetNumber(dialog, kModuleCharge));
  // The cast drops the fraction: 2.7 becomes 2, and 0.5 becomes 0, which the next line lifts to 1.
  Globals.F_ES = static_cast<std::int32_t>(GetNumber(dialog, kEdgeStep));
  if (Globals.F_ES < 1) Globals.F_ES = 1;
  Globals.F_ITER = static_cast<std::int32_t>(GetNumber(dialog, kIterations));
  // A negative count is stored as 0 iterations.
  if (Globals.F_ITER < 0) Globals.F_ITER = 0;
  Globals.F_MI = static_cast<float>(GetNumber(dialog, kMoveIncrement));
  for (const CheckSetting& c : kChecks)
    Globals.*c.value = IsDlgButtonChecked(dialog, c.id) == BST_CHECKED ? 1 : 0;
}

INT_PTR CUseTheForceLukeDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      switch (id) {
        case kApply:
          ReadControls(dialog);
          SendToEditor(CRudevUvedTool::kCmdMagPop);
          return TRUE;
        case kAllForces:
          ReadControls(dialog);
          SendToEditor(CRudevUvedTool::kCmdAllModuleForces);
          return TRUE;
        // Sent without ReadControls, so edits still waiting in the fields do not affect this
        // command.
        case kSelectedForces:
          SendToEditor(26486);
          return TRUE;
        // For these two buttons the control id is itself the command number and passes through
        // unchanged.
        case 26470:
        case 26471:
          SendToEditor(static_cast<UINT>(id));
          return TRUE;
        // The display options take effect at once, but ReadControls reads the whole dialog, so
        // numbers typed earlier are stored along with them.
        case kShowDirection:
        case kScaledMagnitude:
        case kShowNodes:
          ReadControls(dialog);
          RedrawLayout();
          return TRUE;
        case kEdgeCharge:
        case kModuleCharge:
          // The charges show at once; the other edits wait for a button.
          if (code == EN_CHANGE && !g_filling) {
            ReadControls(dialog);
            RedrawLayout();
          }
          return TRUE;
        case IDCANCEL:
          ShowWindow(dialog, SW_HIDE);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_DESTROY:
      // Clearing the handle lets the next Show make a new dialog instead of using a dead window.
      if (use_the_force_luke_dlg_internals::g_dialog == dialog) use_the_force_luke_dlg_internals::g_dialog = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
