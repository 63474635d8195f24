// The pen fill dialog (template "LINEFILL"): the pen width (a length shown
// and typed in the display units, kept in inches), the overlap of
// neighbouring strokes in percent and whether the outline is inset by half
// the pen width first. The caller's values are edited as copies and come
// back only on OK; a width that is no length above 0, or an overlap outside
// 0 to below 100 percent (the strokes would never advance), is refused with
// a message and the dialog stays open. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kLineFillWidth = 420;
constexpr int kLineFillOverlap = 421;
constexpr int kLineFillInset = 422;
constexpr int kLineFillHelp = 600;

// The three values of the pen fill command, kept while the program runs.
struct LineFillValues {
  double penWidth = 0.1;  // inches
  double overlap = 50;    // percent
  bool insetFirst = false;
};

// True when the user pressed OK; the values are then the dialog's.
bool LineFillDlg(HWND parent, LineFillValues& values);

// The values the pen fill command keeps between its runs.
LineFillValues& KeptLineFillValues();
