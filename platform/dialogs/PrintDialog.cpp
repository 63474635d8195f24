/*
 * Runs the print dialog by one of three routes and brings the result back in the same two records.
 * A request with a template goes through TemplatedPrintDlg, whose dialog procedure copies the
 * controls into the request; without one, either the script or Qt's own print dialog gives the
 * answer. The dialog procedure finds its request through a static pointer, so that pointer must be
 * set before the dialog is made and put back afterwards. PrinterSetupDlg stands apart and edits
 * the orientation and paper of a device mode.
 */
#include "platform/dialogs/PrintDialog.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/PrintDialogScript.h"
#include "platform/system/Printers.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WinMessages.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiPrintingInternals.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

// Limits the number before it is narrowed to 16 bits: 65536 would otherwise wrap to 0. So 0 gives
// 1 and 70000 gives 65535.
WORD ClampPage(int page) {
  return static_cast<WORD>(page < 1 ? 1 : (page > 0xFFFF ? 0xFFFF : page));
}

// The request of the templated dialog now running (one at a time).
PRINTDLG*& TemplatedRequest() {
  static PRINTDLG* request = nullptr;
  return request;
}

std::string ItemText(HWND dialog, int id) {
  char text[1024] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Selects the printer in the combo (the first one when it is not there).
void SelectPrinter(HWND dialog, const std::string& name) {
  HWND combo = GetDlgItem(dialog, kPrintDlgPrinterCombo);
  const std::vector<std::string> printers = PlatformPrinterNames();
  // The index is a place in PlatformPrinterNames and fits the combo's rows because TemplatedProc
  // adds the names in that same order. Keep the two in step; the starting 0 is the fallback.
  int index = 0;
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (printers[i] == name) index = static_cast<int>(i);
  if (combo) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Reads the choice into the request.
void ReadChoice(HWND dialog, PRINTDLG* request) {
  request->printerName = ItemText(dialog, kPrintDlgPrinterCombo);
  const UINT copies = GetDlgItemInt(dialog, kPrintDlgCopies, nullptr, FALSE);
  // An empty or unreadable field reads as 0 and counts as one copy.
  request->nCopies = ClampPage(static_cast<int>(copies ? copies : 1));
  // The flag is rebuilt from the check box each time, but outputFile keeps its earlier text when
  // the box is off. Readers must therefore test PD_PRINTTOFILE first, as PrintDlgChoose does.
  request->Flags &= ~PD_PRINTTOFILE;
  if (IsDlgButtonChecked(dialog, kPrintDlgToFile)) {
    request->Flags |= PD_PRINTTOFILE;
    request->outputFile = ItemText(dialog, kPrintDlgFileName);
  }
}

// Fills the controls before the hook sees WM_INITDIALOG, so the hook finds the printer list ready.
// For later messages, a hook that returns TRUE ends the handling, and IDOK or IDCANCEL then does
// not close the dialog.
INT_PTR TemplatedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PRINTDLG* request = TemplatedRequest();
  if (!request) return FALSE;
  auto hook = (request->Flags & PD_ENABLEPRINTHOOK) ? request->lpfnPrintHook : nullptr;
  if (message == WM_INITDIALOG) {
    HWND combo = GetDlgItem(dialog, kPrintDlgPrinterCombo);
    for (const std::string& name : PlatformPrinterNames())
      if (combo) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SelectPrinter(dialog, request->printerName);
    SetDlgItemInt(dialog, kPrintDlgCopies, request->nCopies ? request->nCopies : 1, FALSE);
    CheckDlgButton(dialog, kPrintDlgToFile, (request->Flags & PD_PRINTTOFILE) ? 1 : 0);
    SetDlgItemText(dialog, kPrintDlgFileName, request->outputFile.c_str());
    // Read back at once, so that the request names the printer really selected: an unknown name
    // has become the first in the list by now.
    ReadChoice(dialog, request);
    if (hook) hook(dialog, message, wParam, lParam);
    return TRUE;
  }
  // The request is updated before the hook gets the same notification, so the hook reads the new
  // values and not the previous ones.
  if (message == WM_COMMAND && (LOWORD(wParam) == kPrintDlgPrinterCombo ||
                                LOWORD(wParam) == kPrintDlgToFile ||
                                LOWORD(wParam) == kPrintDlgCopies))
    ReadChoice(dialog, request);
  if (hook && hook(dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    // Edits to the file name alone do not update the request above, so everything is read once
    // more before closing.
    ReadChoice(dialog, request);
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

// The templated dialog answered from the script: made without being shown,
// the scripted printer, copies and file put in its controls (with their
// notifications to the hook), then its Print or Cancel pressed.
BOOL TemplatedFromScript(PRINTDLG* request) {
  PrintDialogRecord record;
  record.owner = request->hwndOwner;
  record.flags = request->Flags;
  // The request is recorded and its answer taken before the dialog is made, so a template that
  // cannot be created still uses up one queued answer.
  const std::optional<PrintDialogChoice> answer = PrintDialogScript::Answer(record);
  HWND dialog =
      CreateDialogParam(nullptr, request->lpPrintTemplateName, request->hwndOwner, TemplatedProc, 0);
  if (!dialog) return FALSE;
  BOOL chosen = FALSE;
  if (answer) {
    if (!answer->printer.empty()) {
      SelectPrinter(dialog, answer->printer);
      // Setting a combo's selection from code sends no CBN_SELCHANGE in Win32, so it is sent by
      // hand for the hook to see.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kPrintDlgPrinterCombo, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPrintDlgPrinterCombo)));
    }
    SetDlgItemInt(dialog, kPrintDlgCopies, static_cast<UINT>(std::max(1, answer->copies)), FALSE);
    CheckDlgButton(dialog, kPrintDlgToFile, answer->outputFile.empty() ? 0 : 1);
    SetDlgItemText(dialog, kPrintDlgFileName, answer->outputFile.c_str());
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kPrintDlgToFile, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPrintDlgToFile)));
    // Brings the request in line with all the controls before inDialog runs, so code it sets off
    // sees the scripted choice.
    ReadChoice(dialog, request);
    if (answer->inDialog) answer->inDialog(dialog);
    // The hook may keep the dialog open on IDOK; from a script it has the
    // last word only once.
    TemplatedProc(dialog, WM_COMMAND, IDOK, 0);
    chosen = TRUE;
  } else {
    TemplatedProc(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  // CreateDialogParam has no modal loop that would clean up, so the window is destroyed here
  // unless closing it already did so.
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return chosen;
}

BOOL TemplatedPrintDlg(PRINTDLG* request) {
  // The earlier request is put back at the end, so a templated dialog opened from within a hook
  // leaves the outer one with its own request again.
  PRINTDLG* previous = TemplatedRequest();
  TemplatedRequest() = request;
  // Just the 1 that IDOK hands to EndDialog counts as chosen; 0 for cancel and -1 for a dialog
  // that could not be made both give FALSE.
  BOOL result = FALSE;
  if (PrintDialogScript::Enabled() || Headless())
    result = TemplatedFromScript(request);
  else
    result = DialogBoxParam(nullptr, request->lpPrintTemplateName, request->hwndOwner,
                            TemplatedProc, 0) == 1;
  TemplatedRequest() = previous;
  return result;
}

}  // namespace

BOOL PrintDlgChoose(PRINTDLG* request, PrintDialogChosen* chosen) {
  if (!request || !chosen) return FALSE;
  request->hDC = nullptr;
  // This route comes before the script test below, because TemplatedPrintDlg makes that test
  // itself and still runs the program's template and hook.
  if ((request->Flags & PD_ENABLEPRINTTEMPLATE) && request->lpPrintTemplateName) {
    if (!TemplatedPrintDlg(request)) return FALSE;
    chosen->printer = request->printerName;
    chosen->outputFile = (request->Flags & PD_PRINTTOFILE) ? request->outputFile : std::string();
    return TRUE;
  }
  // Qt widgets need a QApplication. Without one the script answers even when it is not enabled,
  // and an empty queue then means cancel.
  if (PrintDialogScript::Enabled() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      Headless()) {
    PrintDialogRecord record;
    record.owner = request->hwndOwner;
    record.flags = request->Flags;
    const std::optional<PrintDialogChoice> answer = PrintDialogScript::Answer(record);
    if (!answer) return FALSE;
    chosen->printer = answer->printer;
    chosen->outputFile = answer->outputFile;
    request->nCopies = ClampPage(answer->copies);
    return TRUE;
  }
  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(request->hwndOwner)) parent = w->window();
  if (!parent) parent = QApplication::activeWindow();
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(request->nCopies > 0 ? request->nCopies : 1);
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  chosen->outputFile = printer.outputFileName().toStdString();
  // A print to file leaves the printer name empty, so on this route at most one of the two results
  // is set.
  chosen->printer = chosen->outputFile.empty() ? printer.printerName().toStdString() : std::string();
  request->nCopies = ClampPage(printer.copyCount());
  return TRUE;
}

// Works on a temporary QPrinter, so the mode is written only after the user accepts and stays as
// it was on every FALSE.
BOOL PrinterSetupDlg(HWND owner, const char* printerName, DEVMODE* mode) {
  if (!mode || PrintDialogScript::Enabled() ||
      !qobject_cast<QApplication*>(QCoreApplication::instance()) || Headless())
    return FALSE;
  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(owner)) parent = w->window();
  QPrinter printer(QPrinter::HighResolution);
  if (printerName && *printerName) printer.setPrinterName(QString::fromUtf8(printerName));
  printer.setPageOrientation(mode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  mode->dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                            ? DMORIENT_LANDSCAPE
                            : DMORIENT_PORTRAIT;
  switch (printer.pageLayout().pageSize().id()) {
    case QPageSize::A3: mode->dmPaperSize = DMPAPER_A3; break;
    case QPageSize::A4: mode->dmPaperSize = DMPAPER_A4; break;
    case QPageSize::A5: mode->dmPaperSize = DMPAPER_A5; break;
    case QPageSize::Legal: mode->dmPaperSize = DMPAPER_LEGAL; break;
    case QPageSize::Tabloid: mode->dmPaperSize = DMPAPER_TABLOID; break;
    // A size without a case of its own is reported as Letter, B5 for example.
    default: mode->dmPaperSize = DMPAPER_LETTER; break;
  }
  return TRUE;
}
