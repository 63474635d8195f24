#include "platform/dialogs/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/dialogs/PrintDialogScript.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiPrintingInternals.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

WORD ClampPage(int page) {
  return static_cast<WORD>(page < 1 ? 1 : (page > 0xFFFF ? 0xFFFF : page));
}

BOOL AnswerFromScript(PRINTDLG* request) {
  PrintDialogRecord record;
  record.owner = request->hwndOwner;
  record.flags = request->Flags;
  const std::optional<PrintDialogChoice> answer = PrintDialogScript::Answer(record);
  if (!answer) return FALSE;
  request->Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE);
  if (!answer->outputFile.empty()) request->Flags |= PD_PRINTTOFILE;
  request->nCopies = ClampPage(answer->copies);
  if (request->Flags & PD_RETURNDC) {
    request->hDC = CreatePrinterDC(answer->printer.c_str(), answer->outputFile.c_str());
    if (!request->hDC) return FALSE;
    SetPrinterDCCopies(request->hDC, request->nCopies);
  }
  return TRUE;
}

}  // namespace

BOOL PrintDlg(PRINTDLG* request) {
  if (!request) return FALSE;
  request->hDC = nullptr;
  if (PrintDialogScript::Enabled() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      Headless())
    return AnswerFromScript(request);

  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(request->hwndOwner)) parent = w->window();
  if (!parent) parent = QApplication::activeWindow();
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(request->nCopies > 0 ? request->nCopies : 1);
  QPrintDialog dialog(&printer, parent);
  QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
  if (!(request->Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
  if (!(request->Flags & PD_NOPAGENUMS)) {
    options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setMinMax(request->nMinPage, request->nMaxPage);
    dialog.setFromTo(request->nFromPage, request->nToPage);
  }
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return FALSE;

  request->Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE);
  if (dialog.printRange() == QAbstractPrintDialog::Selection) request->Flags |= PD_SELECTION;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
    request->Flags |= PD_PAGENUMS;
    request->nFromPage = ClampPage(dialog.fromPage());
    request->nToPage = ClampPage(dialog.toPage());
  }
  if (!printer.outputFileName().isEmpty()) request->Flags |= PD_PRINTTOFILE;
  request->nCopies = ClampPage(printer.copyCount());
  if (request->Flags & PD_RETURNDC) {
    request->hDC = CreatePrinterDCLike(printer);
    if (!request->hDC) return FALSE;
  }
  return TRUE;
}
