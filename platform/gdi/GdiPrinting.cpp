/*
 * Builds device contexts over a printer or a PDF file and passes the document and page calls on to
 * them. A create function sets up the QPrinter inside a new target, then registers a DC record
 * that owns this target and a recorder for the drawing. The job calls find the target again from
 * the handle and leave the order checks to it: StartDoc, then StartPage and EndPage for a sheet,
 * then EndDoc or AbortDoc.
 */
#include "platform/gdi/GdiPrinting.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <memory>

#include "platform/gdi/DcTarget.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiPrintingInternals.h"
#include "platform/gdi/GdiPrintingRecorder.h"

namespace {

// Paper codes without a case here become Letter; PaperOf is the reverse and falls back the same
// way.
QPageSize PageSizeOf(short paper) {
  switch (paper) {
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    case DMPAPER_TABLOID: return QPageSize(QPageSize::Tabloid);
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    default: return QPageSize(QPageSize::Letter);
  }
}

short PaperOf(const QPageSize& size) {
  switch (size.id()) {
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::Tabloid: return DMPAPER_TABLOID;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A4: return DMPAPER_A4;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_LETTER;
  }
}

void ApplyMode(QPrinter& printer, const DEVMODE& mode) {
  printer.setPageSize(PageSizeOf(mode.dmPaperSize));
  printer.setPageOrientation(mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
  printer.setCopyCount(mode.dmCopies < 1 ? 1 : mode.dmCopies);
  // Zero or less leaves the high resolution the target's constructor chose.
  if (mode.dmPrintQuality > 0) printer.setResolution(mode.dmPrintQuality);
}

// Registers the DC of the target with its drawing going to the open page.
HDC RegisterPrinterDC(std::unique_ptr<PrinterDcTarget> target) {
  // Taken before the move, which empties target. The pointer stays good in the callback because
  // the record takes over the target itself.
  PrinterDcTarget* t = target.get();
  auto* record = new DeviceContextRecord(std::move(target));
  // The painter is asked for at every drawing, not stored, since VectorPainter answers null
  // outside a page.
  record->recorder = std::make_unique<GdiPrintingRecorder>(record, [t] { return t->VectorPainter(); });
  return RegisterDC(record);
}

}  // namespace

PrinterDcTarget* PrinterDcTargetOf(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // The cast gives null for a DC with another kind of target, so the job calls answer SP_ERROR for
  // it just as for an unknown handle.
  return dc ? dynamic_cast<PrinterDcTarget*>(dc->Target()) : nullptr;
}

HDC CreatePrinterDCWithMode(const char* printerName, const char* outputFile,
                            const DEVMODE* mode) {
  auto target = std::make_unique<PrinterDcTarget>();
  QPrinter& printer = target->Printer();
  // An output file takes precedence: printerName is then not looked up at all.
  if (outputFile && *outputFile) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromUtf8(outputFile));
  } else {
    const QPrinterInfo info = (printerName && *printerName)
                                  ? QPrinterInfo::printerInfo(QString::fromUtf8(printerName))
                                  : QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    printer.setPrinterName(info.printerName());
  }
  // Comes after the printer or format is chosen, so the mode's values are the last ones set.
  if (mode) ApplyMode(printer, *mode);
  return RegisterPrinterDC(std::move(target));
}

HDC CreatePdfFileDC(const char* outputFile, const DEVMODE* mode) {
  auto target = std::make_unique<PrinterDcTarget>();
  QPrinter& printer = target->Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromUtf8(outputFile ? outputFile : ""));
  if (mode) ApplyMode(printer, *mode);
  return RegisterPrinterDC(std::move(target));
}

bool GetPrinterDeviceMode(const char* printerName, DEVMODE* mode) {
  if (!mode) return false;
  const QPrinterInfo info = (printerName && *printerName)
                                ? QPrinterInfo::printerInfo(QString::fromUtf8(printerName))
                                : QPrinterInfo::defaultPrinter();
  // Leaves before *mode is written, so a failed call keeps the caller's record as it was.
  if (info.isNull()) return false;
  *mode = DEVMODE{};
  const QByteArray name = info.printerName().toUtf8();
  // At most 31 of the 32 bytes are copied; the last stays zero from the reset above and ends the
  // string.
  std::strncpy(mode->dmDeviceName, name.constData(), sizeof mode->dmDeviceName - 1);
  mode->dmPaperSize = PaperOf(info.defaultPageSize());
  mode->dmOrientation = DMORIENT_PORTRAIT;
  mode->dmCopies = 1;
  return true;
}

int StartDoc(HDC hdc, const char* documentName) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->StartDoc(documentName) : SP_ERROR;
}

int StartPage(HDC hdc) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->StartPage() : SP_ERROR;
}

// Only stops the drawing; the sheet is changed by the next StartPage.
int EndPage(HDC hdc) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->EndPage() : SP_ERROR;
}

// Also accepted while a page is still open, which it closes.
int EndDoc(HDC hdc) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrinterDcTarget* p = PrinterDcTargetOf(hdc);
  return p ? p->AbortDoc() : SP_ERROR;
}
