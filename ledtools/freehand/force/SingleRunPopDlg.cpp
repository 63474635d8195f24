/*
 * Runs one modeless panel whose handle is g_panel, created on the first Show and after that shown
 * or hidden. Its values travel from the edit controls through TakeValues into g_modulesPerFoot and
 * Globals.PR_LL, and a command id then goes to the editor window, or straight to the current
 * freehand tool if there is no such window. The values have to be stored before the command is
 * sent, because SendMessage returns only after the receiver has handled it.
 */
#include "ledtools/freehand/force/SingleRunPopDlg.h"

#include <cstdio>
#include <cstdlib>

#include "editor/BasePartEditor.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/force/SingleRunPopDlgInternals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"

HWND single_run_pop_dlg_internals::g_panel = nullptr;

namespace {

// Lives outside the window, so a density typed earlier fills the controls again if the panel is
// destroyed and remade.
float g_modulesPerFoot = 2.5f;
// SetDlgItemText on an edit control raises EN_CHANGE; without this flag the first fill would look
// like typing and send a radar command.
bool g_filling = false;

// These are command numbers for the editor, separate from the control ids in the header: the
// button with id 2121 sends command 2122.
constexpr UINT kCmdSingleRunPopPanel = 26479;
constexpr UINT kCmdPolyRadarToggle = 2120;
constexpr UINT kCmdPolyRadarOn = 2121;
constexpr UINT kCmdPolyOptimize = 2122;
constexpr UINT kCmdPolyOptimizeAll = 2123;

void SetNumber(HWND dialog, int id, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  SetDlgItemText(dialog, id, text);
}

double GetNumber(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return std::atof(text);
}

void TakeValues(HWND dialog) {
  const double mpf = GetNumber(dialog, CSingleRunPopDlg::kModulesPerFoot);
  // A density of no size would give no spacing: the last good one stays.
  if (mpf > 0) g_modulesPerFoot = static_cast<float>(mpf);
  // An emptied field reads as 0 through atof, so clearing it to type a new limit leaves the old
  // limit in force.
  const double limit = GetNumber(dialog, CSingleRunPopDlg::kRadarLengthLimit);
  if (limit > 0) Globals.PR_LL = static_cast<float>(limit);
}

void SendToEditor(UINT id) {
  if (HWND editor = GetEditorHwnd()) {
    SendMessage(editor, WM_COMMAND, id, 0);
  } else if (CRudevUvedTool* tool = GetCurrentFreehandTool()) {
    tool->OnCommandId(id);
  }
}

}  // namespace

bool CSingleRunPopDlg::IsShown() { return single_run_pop_dlg_internals::g_panel && IsWindowVisible(single_run_pop_dlg_internals::g_panel); }

// A hidden panel still reports its density; only a panel that was never made, or was destroyed,
// gives 0.
float CSingleRunPopDlg::ModulesPerFoot() { return single_run_pop_dlg_internals::g_panel ? g_modulesPerFoot : 0.0f; }

void CSingleRunPopDlg::Show(HWND owner) {
  if (!single_run_pop_dlg_internals::g_panel) {
    single_run_pop_dlg_internals::g_panel = CreateDialogParam(nullptr, "SINGLERUNPOP", owner, &DialogProc, 0);
    if (!single_run_pop_dlg_internals::g_panel) return;
    g_filling = true;
    SetNumber(single_run_pop_dlg_internals::g_panel, kModulesPerFoot, g_modulesPerFoot);
    SetNumber(single_run_pop_dlg_internals::g_panel, kRadarLengthLimit, Globals.PR_LL);
    g_filling = false;
  }
  ShowWindow(single_run_pop_dlg_internals::g_panel, SW_SHOW);
}

INT_PTR CSingleRunPopDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRadarLengthLimit:
          if (HIWORD(wParam) == EN_CHANGE && !g_filling) {
            TakeValues(dialog);
            SendToEditor(kCmdPolyRadarOn);
          }
          return TRUE;
        case kPop:
          TakeValues(dialog);
          SendToEditor(kCmdSingleRunPopPanel);
          return TRUE;
        case kPolyRadar:
          SendToEditor(kCmdPolyRadarToggle);
          return TRUE;
        case kOptimize:
          SendToEditor(kCmdPolyOptimize);
          return TRUE;
        case kOptimizeAll:
          SendToEditor(kCmdPolyOptimizeAll);
          return TRUE;
        case IDCANCEL:
          // Hiding keeps the window and its text, so the next Show brings it back without a
          // refill.
          ShowWindow(dialog, SW_HIDE);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      if (single_run_pop_dlg_internals::g_panel == dialog) single_run_pop_dlg_internals::g_panel = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
