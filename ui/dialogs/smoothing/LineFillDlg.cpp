/*
 * Asks for the pen width, overlap and inset option of a line fill and gives them back only when OK
 * accepts them. The caller's values are copied into a session on the stack, shown in the controls,
 * then parsed and checked on OK, and copied out after the dialog has ended with IDOK. A refused
 * value shows a message and leaves the dialog open.
 */
#include "ui/dialogs/smoothing/LineFillDlg.h"

#include <cmath>
#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

namespace {

constexpr const char* kTemplate = "LINEFILL";
constexpr const char* kHelpTopic = "c/IDH_PENFILL";

struct LineFillSession {
  LineFillValues values;
};

void ToDialog(HWND dialog, const LineFillValues& values) {
  SetDlgItemText(dialog, kLineFillWidth, FormatLength(values.penWidth, 0, -1));
  char text[32];
  // Two decimals are shown and OK reads the text back, so an overlap of 33.333 returns as 33.33
  // even if left untouched.
  std::snprintf(text, sizeof text, "%.2f", values.overlap);
  SetDlgItemText(dialog, kLineFillOverlap, text);
  CheckDlgButton(dialog, kLineFillInset, values.insetFirst ? BST_CHECKED : BST_UNCHECKED);
}

void Refuse(const char* message) {
  AppMessageBox(TranslateText(message), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// The controls read back; false (after the message) when a value is refused.
bool FromDialog(HWND dialog, LineFillValues& values) {
  char width[64] = {};
  char overlap[64] = {};
  GetDlgItemText(dialog, kLineFillWidth, width, static_cast<int>(sizeof width));
  GetDlgItemText(dialog, kLineFillOverlap, overlap, static_cast<int>(sizeof overlap));
  // Text that is not a number becomes 0 here and -1 for the overlap, values the range checks
  // refuse, so one message covers both cases.
  const double w = IsNumberText(width) ? ParseDisplayLength(width) : 0;
  // Written as a negated comparison so that NaN is refused too; infinity needs the separate test.
  if (!(w > 0) || !std::isfinite(w)) {
    Refuse("Enter a pen width greater than 0.");
    return false;
  }
  const double o = IsNumberText(overlap) ? ParseNumberText(overlap) : -1;
  // 0 and 99.9 pass, 100 does not. The upper bound also keeps infinity out, and NaN fails both
  // comparisons.
  if (!(o >= 0 && o < 100)) {
    Refuse("Enter an overlap of at least 0 and less than 100 percent.");
    return false;
  }
  // Stored only after both checks, so a refused entry leaves the session as it was.
  values.penWidth = w;
  values.overlap = o;
  values.insetFirst = IsDlgButtonChecked(dialog, kLineFillInset) == BST_CHECKED;
  return true;
}

INT_PTR LineFillProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* session = reinterpret_cast<LineFillSession*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // The session is a local of LineFillDlg; the pointer stays valid because that function waits
      // until the dialog ends.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CenterWindowOnParent(dialog);
      ToDialog(dialog, reinterpret_cast<LineFillSession*>(lParam)->values);
      return TRUE;
    case WM_COMMAND:
      if (!session) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          if (FromDialog(dialog, session->values)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kLineFillHelp:
          ShowHelpTopic(kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

LineFillValues& KeptLineFillValues() {
  // One instance lasts for the whole run of the program, and callers change it through the
  // reference.
  static LineFillValues values;
  return values;
}

bool LineFillDlg(HWND parent, LineFillValues& values) {
  TraceMsg("LineFillDlg()");
  LineFillSession session{values};
  // Cancel and a dialog that could not be opened both end here, with the caller's values
  // unchanged.
  if (DoDialogParam(kTemplate, parent, &LineFillProc, reinterpret_cast<LPARAM>(&session)) != IDOK)
    return false;
  values = session.values;
  return true;
}
