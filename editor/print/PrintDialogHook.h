// The print dialog of a job: the printer, copies, options, scale and
// summary-table choices, kept in step with the print records, and the
// per-printer settings. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// Runs the dialog for the editor's layout; 1 when the user pressed Print
// (the printer record then holds the chosen printer's DC, the job its
// copies and printout size), 2 otherwise.
int ShowPrintDialog(CLayoutEditor& editor, HWND owner);
// "FullColorPreview" (default "1") into ShowPreview.
void LoadPerPrinterSettings();
// The scale type under the printer's name followed by "PrintScaleType",
// and ShowPreview under "FullColorPreview".
void SavePerPrinterSettings();
