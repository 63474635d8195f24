#include "editor/print/PrintJob.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintCopies.h"
#include "editor/print/PrintDialogHook.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrinterInfo.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "led/stats/LEDSummary.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DrawingEngineSelection.h"
#include "render/UserCancel.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kIdPrintCancelled = 7432;
constexpr const char* kProgressTemplate = "PRINTING";
// The worker's wake-up for the progress dialog: a new text waits for the
// control of wParam (see PendingProgressTexts).
constexpr UINT kProgressTextMessage = WM_APP + 0x126;

// The worker of the running job; a job still printing when the program
// ends is waited for, so its document is finished.
struct WorkerThread {
  std::thread thread;
  ~WorkerThread() {
    if (thread.joinable()) thread.join();
  }
};
std::thread& Worker() {
  static WorkerThread worker;
  return worker.thread;
}

// The pages of a job, rendered before the worker starts, and the order the
// worker prints them in.
struct JobPages {
  std::vector<CPrintedPass> passes;  // one per separation colour (or one)
  std::vector<CPassPlan> plan;
  HDC dc = nullptr;
  HWND progress = nullptr;
  HWND owner = nullptr;
  std::function<void(int)> stripObserver;
};

std::function<void(int)>& StripObserver() {
  static std::function<void(int)> observer;
  return observer;
}

// The latest text the worker has for each control of the progress dialog.
// The worker stores it here and posts only a wake-up naming the control, so
// that a message still queued when the dialog or the job ends owns nothing.
struct ProgressTexts {
  std::mutex lock;
  std::map<int, std::string> byControl;
};
ProgressTexts& PendingProgressTexts() {
  static ProgressTexts texts;
  return texts;
}

// Posts a text for a control of the progress dialog (never sent: the worker
// does not wait for the user-interface thread).
void PostProgressText(HWND dialog, int control, const std::string& text) {
  if (!dialog) return;
  {
    ProgressTexts& texts = PendingProgressTexts();
    std::lock_guard<std::mutex> hold(texts.lock);
    texts.byControl[control] = text;
  }
  PostMessage(dialog, kProgressTextMessage, static_cast<WPARAM>(control), 0);
}

INT_PTR ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        PrintState().Abort = true;
        SetDlgItemText(dialog, 431, "Cancelling...");
        return TRUE;
      }
      return FALSE;
    default:
      if (message == kProgressTextMessage) {
        std::string text;
        {
          ProgressTexts& texts = PendingProgressTexts();
          std::lock_guard<std::mutex> hold(texts.lock);
          auto found = texts.byControl.find(static_cast<int>(wParam));
          if (found == texts.byControl.end()) return TRUE;  // shown by an earlier wake-up
          text = std::move(found->second);
          texts.byControl.erase(found);
        }
        SetDlgItemText(dialog, static_cast<int>(wParam), text.c_str());
        return TRUE;
      }
      return FALSE;
  }
}

// The worker: every planned pass, each page of its rendering.
void PrintThreadProc(std::shared_ptr<JobPages> job) {
  CPrintState& state = PrintState();
  state.Printing = 1;
  try {
    for (const CPassPlan& pass : job->plan) {
      PostProgressText(job->progress, 428, pass.title);
      GetPrintLog().LogPrinting(pass.title.c_str());
      const CPrintedPass& pages = job->passes[static_cast<std::size_t>(pass.rendering)];
      for (const CPrintedPage& page : pages.pages) {
        if (state.Abort) throw std::string("Cancelled.");
        if (StartPage(job->dc) <= 0) throw std::string("The printer refused a page.");
        SendPrintedPage(job->dc, page, pages.table, [&](int strip, int strips) {
          if (job->stripObserver) job->stripObserver(strip);
          PostProgressText(job->progress, 431,
                           FormatTemp("Strip: %1.1d of %1.1d", strip + 1, strips));
          return PrintAbortProc(job->dc, 0);
        });
        if (state.Abort) throw std::string("Cancelled.");
        EndPage(job->dc);
      }
    }
  } catch (const std::string& message) {
    state.LastError = message;
    TraceMsg("\nPrinting error: %s\n", message.c_str());
  } catch (...) {
    state.LastError = "Unknown printing error";
    TraceMsg("\nPrinting error: unhandled\n");
  }
  state.JobRunning = false;
  state.Printing = 0;
  EndPrintDocument(job->dc);
}

std::string DocumentName(CLayoutEditor& editor) {
  const char* title = editor.GetTitle();
  std::string name = title ? title : "";
  if (name.size() > 259) name.resize(259);
  return name.empty() ? "Untitled" : name;
}

// A job that could not start: the owner enabled again, "Print cancelled: %s"
// shown, the document aborted and its DC and progress dialog gone.
void FailJobStart(const std::string& text, HWND owner, HDC dc) {
  CPrintState& state = PrintState();
  state.JobRunning = false;
  if (owner) EnableWindow(owner, TRUE);
  AppMessageBox(FormatTemp(GetResString(kIdPrintCancelled), text.c_str()), nullptr,
                MB_OK | MB_ICONWARNING);
  if (dc) {
    state.Abort = true;
    AbortDoc(dc);
    DeleteDC(dc);
  }
  state.PrinterDC = nullptr;
  if (state.ProgressDialog) DestroyWindow(state.ProgressDialog);
  state.ProgressDialog = nullptr;
  GetPrintLog().Close();
}

}  // namespace

void SetPrintStripObserverForTest(std::function<void(int)> observer) {
  StripObserver() = std::move(observer);
}

void CPrintJob::SetArea(CLayoutEditor& editor, bool zoom) {
  AreaWidth = editor.GetPageWidth();
  AreaHeight = editor.GetPageHeight();
  CBaseGraphic* current = editor.GetCurrentObject();
  if (zoom && current) {
    FRECT r;
    current->CalcTrueBounds(r, 1, 1, 1, 0);
    Margin = 0.03f * r.Width();
    r.left -= Margin;
    r.right += Margin;
    r.bottom -= Margin;
    r.top += Margin;
    AreaRect = r;
    AreaWidth = r.Width();
    AreaHeight = r.Height();
  } else {
    Margin = 0;
    AreaRect.InitLBRT(0, 0, AreaWidth, AreaHeight);
  }
  PrintoutWidthInches = AreaWidth;
  PrintoutHeightInches = AreaHeight;
  AreaAspect = AreaWidth == 0 ? 0 : AreaHeight / AreaWidth;
}

CPrintJob& PrintJob() {
  static CPrintJob job;
  return job;
}

CPrintState& PrintState() {
  static CPrintState state;
  return state;
}

bool PrintAbortProc(HDC, int) { return !PrintState().Abort; }

void EndPrintDocument(HDC dc) {
  CPrintState& state = PrintState();
  if (dc) {
    if (state.Abort)
      AbortDoc(dc);
    else
      EndDoc(dc);
  }
  PostMessage(state.Owner, kPrintJobDoneMessage, 0, 0);
}

void WaitForPrintJob() {
  if (Worker().joinable()) Worker().join();
}

std::string FinishPrintJob() {
  WaitForPrintJob();
  CPrintState& state = PrintState();
  if (state.ProgressDialog) DestroyWindow(state.ProgressDialog);
  state.ProgressDialog = nullptr;
  if (state.PrinterDC) DeleteDC(state.PrinterDC);
  state.PrinterDC = nullptr;
  if (state.Owner) EnableWindow(state.Owner, TRUE);
  GetPrintLog().Close();
  std::string error = state.LastError;
  state.LastError.clear();
  if (!error.empty()) {
    AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    if (error == "Cancelled.") AppMessageBeep(MB_OK);
  }
  return error;
}

int StartPrintJob(CLayoutEditor& editor, HWND owner) {
  CPrintState& state = PrintState();
  if (state.JobRunning || Worker().joinable()) return 0;
  CPrintOptions& options = PrintOptions();
  CPrintJob& job = PrintJob();
  state.Abort = false;
  state.Owner = owner;
  state.LastError.clear();

  job.PartGraphic = nullptr;
  job.SelectedObject = nullptr;
  CBaseGraphic* current = editor.GetCurrentObject();
  if (current && current->GetAsPart())
    job.PartGraphic = current;
  else
    job.SelectedObject = current;
  options.HasSelection = current != nullptr;
  options.ZoomToSelection =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("PrintEngine.ZoomToSelection", 0)
                           : 0;
  options.PrintAA = IsAnyAGGDrawingEngine();
  job.SetArea(editor, options.PrintSelection && options.ZoomToSelection);

  // The table is the LED summary of the layout as it is now.
  CLEDSummary summary;
  CGraphics graphics;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) graphics.Add(g);
  summary.BuildLEDSummary(graphics, false, current);
  options.SummaryTable.TakeLEDSummary(summary);
  options.SummaryTable.Kind = summary.IsEmpty() ? CSummaryTable::kNone : CSummaryTable::kLED;
  options.SummaryTable.Only = 0;

  state.JobRunning = true;
  if (ShowPrintDialog(editor, owner) != 1) {
    state.JobRunning = false;
    return 0;
  }
  HDC dc = nullptr;
  try {
    options.PrinterName = CurrentPrinterName();
    SavePerPrinterSettings();
    CPrinterInfo& printer = PrinterRecord();
    dc = printer.DC;
    printer.DC = nullptr;  // the job owns it now
    if (!dc) throw std::string("");
    state.PrinterDC = dc;
    if (owner) EnableWindow(owner, FALSE);
    const std::string name = DocumentName(editor);
    GetPrintLog().OpenPrintLog();
    GetPrintLog().LogPrinting(FormatTemp("szFileName: %s", name.c_str()));
    if (StartDoc(dc, name.c_str()) <= 0) throw std::string("Aborted.");

    HWND progress = CreateDialogParam(nullptr, kProgressTemplate, owner, ProgressDialogProc, 0);
    if (!progress) throw std::string("Failed to create print dialog box.");
    state.ProgressDialog = progress;
    SetDlgItemText(progress, 428, name.c_str());
    SetDlgItemText(progress, 430,
                   FormatTemp("%s  on  %s", printer.Name.c_str(),
                              printer.Name == kPrintToFilePrinter ? printer.OutputFile.c_str()
                                                                  : "CUPS"));
    const std::string paperW = FormatLengthWithUnitName(printer.PaperWidthInches(), 0);
    const std::string paperH = FormatLengthWithUnitName(printer.PaperHeightInches(), 0);
    SetDlgItemText(progress, 29, FormatTemp("%s  x  %s", paperW.c_str(), paperH.c_str()));
    const std::string outW = FormatLengthWithUnitName(job.PrintoutWidthInches, 0);
    const std::string outH = FormatLengthWithUnitName(job.PrintoutHeightInches, 0);
    SetDlgItemText(progress, 1604, FormatTemp("%s  x  %s", outW.c_str(), outH.c_str()));
    SetDlgItemText(progress, 122,
                   FormatTemp("%d  x  %d pixels  @ %d dots/inch", job.PrintableWidth,
                              job.PrintableHeight, printer.ResolutionX));
    // The raster path's memory: one page-wide strip of 16 bytes a pixel.
    if (HasPixelFeatures(editor, options.QuickPrint != 0) || IsAnyAGGDrawingEngine()) {
      const long long stripHeight = job.PrintableHeight / ClampPrintStrips(Globals.PrintStrips);
      SetDlgItemText(
          progress, 123,
          FormatTemp("%d MB", static_cast<int>(stripHeight * job.PrintableWidth * 16 / 1048576)));
    }
    SetDlgItemText(progress, 431, "Initializing...");
    ShowWindow(progress, SW_SHOW);

    // Every pass is rendered now, on this thread, into pages of the job's
    // own: the worker prints them while the user goes on editing.
    auto pages = std::make_shared<JobPages>();
    pages->dc = dc;
    pages->progress = progress;
    pages->owner = owner;
    pages->stripObserver = StripObserver();
    RenderPrintPasses(editor, dc, DocumentName(editor), job.Copies, pages->passes, pages->plan,
                      [progress](const std::string& status) {
                        SetDlgItemText(progress, 431, status.c_str());
                        PumpPrintProgress(progress);
                        return !PrintState().Abort.load();
                      });
    SetDlgItemText(progress, 431, "Printing...");
    Worker() = std::thread(PrintThreadProc, pages);
    // The worker prints its own pages: the user may go on editing.
    if (owner) EnableWindow(owner, TRUE);
    return 1;
  } catch (const std::string& message) {
    FailJobStart(message.empty() ? "The printer cannot be opened." : message, owner, dc);
    return 0;
  } catch (const UserCancel&) {
    FailJobStart("Cancelled.", owner, dc);
    return 0;
  } catch (...) {
    FailJobStart("Unknown error", owner, dc);
    return 0;
  }
}
