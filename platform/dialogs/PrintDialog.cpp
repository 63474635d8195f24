#include "platform/dialogs/PrintDialog.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPageSize>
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

BOOL PrintDlgChoose(PRINTDLG* request, PrintDialogChosen* chosen) {
  if (!request || !chosen) return FALSE;
  request->hDC = nullptr;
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
  chosen->printer = chosen->outputFile.empty() ? printer.printerName().toStdString() : std::string();
  request->nCopies = ClampPage(printer.copyCount());
  return TRUE;
}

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
    default: mode->dmPaperSize = DMPAPER_LETTER; break;
  }
  return TRUE;
}
