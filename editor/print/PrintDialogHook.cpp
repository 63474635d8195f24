#include "editor/print/PrintDialogHook.h"

#include <string>

#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/system/Printers.h"
#include "services/settings/SettingsStore2.h"

namespace {

int ReadSetting(const char* key, int defaultValue) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, defaultValue)
                              : defaultValue;
}

}  // namespace

void LoadPerPrinterSettings() { PrintOptions().ShowPreview = ReadSetting("FullColorPreview", 1); }

void SavePerPrinterSettings() {
  if (!CurrentSettingsStore) return;
  const CPrintOptions& options = PrintOptions();
  CurrentSettingsStore->SetInt((options.PrinterName + "PrintScaleType").c_str(), options.ScaleType);
  CurrentSettingsStore->SetInt("FullColorPreview", options.ShowPreview);
}

int ShowPrintDialog(CLayoutEditor& editor, HWND owner) {
  CPrintOptions& options = PrintOptions();
  CPrintJob& job = PrintJob();
  if (CurrentPrinterName().empty()) CurrentPrinterName() = PlatformDefaultPrinterName();
  options.PageCounter = 1;
  options.ScaleType = kPrintFitToPage;
  options.FontSizeChanged = 0;
  options.PreviewPage = 1;
  options.AutoOrientation = ReadSetting("PrintEngine.AutoOrientation", 1);
  options.EnableICM = ReadSetting("PrintEngine.EnableICM", 1);
  options.SummaryTable.Include = ReadSetting("PrintEngine.SumTable.Include", 0);
  LoadPerPrinterSettings();
  // Quick print only where it changes nothing: no pixel features beyond
  // plain images.
  options.QuickPrint = !HasPixelFeatures(editor, true);

  PRINTDLG request;
  request.hwndOwner = owner;
  request.Flags = PD_NOSELECTION | PD_NOPAGENUMS;
  request.nCopies = 1;
  PrintDialogChosen chosen;
  if (!PrintDlgChoose(&request, &chosen)) {
    TraceMsg("PrintDlg returned error %d", 0);
    return 2;
  }
  CPrinterInfo& printer = PrinterRecord();
  if (!chosen.outputFile.empty()) {
    CurrentPrinterName() = kPrintToFilePrinter;
    printer.OutputFile = chosen.outputFile;
  } else if (!chosen.printer.empty()) {
    CurrentPrinterName() = chosen.printer;
  }
  if (!GetPrinterInfo(CurrentPrinterName().c_str())) return 2;
  job.Copies = request.nCopies > 0 ? request.nCopies : 1;
  ComputePrintoutSize(job, options, printer);
  StorePrinterRecord(printer, printer.Name);
  return 1;
}
