// The print options of the print dialog and of a print job: one record the
// dialog's controls are bound to and the job reads (PrintOptions()), with
// the scale type, the check-box options, the page counters, the black
// separation colours, the printer's name and the summary table.
// User-interface thread only; a job's worker never reads it (the job takes
// what it needs when it starts).
#pragma once

#include <string>
#include <vector>

#include "editor/print/SummaryTable.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// The scale types: the ids of the dialog's three radio buttons.
constexpr int kPrintActualSize = 1064;
constexpr int kPrintFitToPage = 1065;
constexpr int kPrintScale = 1066;

class CPrintOptions {
 public:
  int ScaleType = kPrintActualSize;
  int HasSelection = 0;
  int PrintSelection = 0;
  int ZoomToSelection = 0;
  int PrintAA = 0;
  int PrintLayoutFrame = 0;
  int BlackSeparations = 0;
  int CenterOnPage = 1;
  int AutoOrientation = 1;
  int ShowPreview = 0;
  int EnableICM = 1;
  int QuickPrint = 1;
  int PageCounter = 1;  // the page now printed, from 1
  int PreviewPage = 1;  // the page the preview shows
  COLORREF CurrentSeparationColor = 0;
  // Unique, in the order of first appearance.
  std::vector<COLORREF> SeparationColors;
  BYTE FontSizeChanged = 0;
  std::string PrinterName;
  CSummaryTable SummaryTable;
  int PrintColors = 0;

  // Adds the colour unless it is there or is no colour (0xFFFFFFFF).
  void AddSeparationColor(COLORREF color);
  // The pages of a pass: the summary pages and the graphics page unless
  // the table prints alone.
  int TotalPages() const { return SummaryTable.PageCount + (SummaryTable.Only ? 0 : 1); }
};

// The one record of the program.
CPrintOptions& PrintOptions();
