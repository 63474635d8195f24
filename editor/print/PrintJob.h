// A print job: the area and sizes of the printout (CPrintJob, one global
// record the dialog and the job share), and the job itself: the print
// dialog, the document on the chosen printer, the modeless progress dialog
// and a worker thread that sends the pages to the printer.
//
// Threads: the passes render on the user-interface thread when the job
// starts, into pages of their own (CPrintedPages: strip bitmaps and
// summary pages), so that the worker owns everything it prints and never
// touches the editor; a job printed while the user edits prints the layout
// as it was when it started. The worker posts every message to the user-
// interface thread; the abort flag is atomic. The end of a job is message
// kPrintJobDoneMessage (2126) to the main frame, which calls
// FinishPrintJob.
#pragma once

#include <atomic>
#include <string>

#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CLayoutEditor;

constexpr UINT kPrintJobDoneMessage = 2126;

class CPrintJob {
 public:
  CBaseGraphic* PartGraphic = nullptr;     // the current object when it is a part
  CBaseGraphic* SelectedObject = nullptr;  // the current object otherwise
  double AreaAspect = 0;                   // height / width; 0 for width 0
  int Copies = 1;
  double ScaleValue = 1.0;  // left number of the scale pair
  double RealValue = 12.0;  // right number
  unsigned PrintoutPixelWidth = 0, PrintoutPixelHeight = 0;
  float AreaWidth = 0, AreaHeight = 0;  // inches
  unsigned PrintableWidth = 0, PrintableHeight = 0;
  float PrintoutWidthInches = 0, PrintoutHeightInches = 0;
  FRECT AreaRect;  // layout units, y up
  float Margin = 0;

  // The area: the layout's page, or with zoom and a current object, the
  // object's true bounds grown by 3 % of their width on every side.
  void SetArea(CLayoutEditor& editor, bool zoom);
};

CPrintJob& PrintJob();

// The process-wide state of printing.
struct CPrintState {
  std::atomic<bool> Abort{false};       // Cancel of the progress dialog
  std::atomic<bool> JobRunning{false};  // from the dialog to the worker's end
  std::atomic<int> Printing{0};         // 1 while the worker prints
  int QuickPrintMode = 0;
  std::string LastError;  // shown by the main frame when the job ends
  HWND ProgressDialog = nullptr;
  HWND Owner = nullptr;
  HDC PrinterDC = nullptr;
  FPOINT ZoomOffset;
};
CPrintState& PrintState();

// The Print command: the dialog, the document and the worker; 1 when a job
// started, 0 otherwise.
int StartPrintJob(CLayoutEditor& editor, HWND owner);
// The main frame's end of a job (message 2126): the progress dialog
// destroyed, a non-empty last error shown as a warning and emptied, the
// worker joined. Answers the error that was shown (empty for none).
std::string FinishPrintJob();
// The spooler's abort procedure: true to go on (the abort flag clear).
bool PrintAbortProc(HDC dc, int code);
// Ends the document (AbortDoc when aborted, else EndDoc) and posts
// kPrintJobDoneMessage to the owner.
void EndPrintDocument(HDC dc);
// Waits for a running worker to end (tests, shut-down).
void WaitForPrintJob();
