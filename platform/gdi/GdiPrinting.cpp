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

class PrinterDcTarget : public DcTarget {
 public:
  PrinterDcTarget() : printer_(QPrinter::HighResolution) {}
  ~PrinterDcTarget() override {
    if (painter_.isActive()) painter_.end();
  }

  QPrinter& Printer() { return printer_; }
  PixelSurface* Acquire() override { return nullptr; }
  QPainter* VectorPainter() override { return inPage_ ? &painter_ : nullptr; }
  bool DeviceCaps(int index, int* value) const override {
    const int dpi = printer_.resolution();
    const QRect area = printer_.pageLayout().paintRectPixels(dpi);
    const QRect paper = printer_.pageLayout().fullRectPixels(dpi);
    switch (index) {
      case HORZRES: *value = area.width(); return true;
      case VERTRES: *value = area.height(); return true;
      case HORZSIZE:
        *value = static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
        return true;
      case VERTSIZE:
        *value =
            static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
        return true;
      case LOGPIXELSX:
      case LOGPIXELSY: *value = dpi; return true;
      case PHYSICALWIDTH: *value = paper.width(); return true;
      case PHYSICALHEIGHT: *value = paper.height(); return true;
      case PHYSICALOFFSETX: *value = area.left() - paper.left(); return true;
      case PHYSICALOFFSETY: *value = area.top() - paper.top(); return true;
      case TECHNOLOGY: *value = DT_RASPRINTER; return true;
      case BITSPIXEL: *value = 24; return true;
      case PLANES: *value = 1; return true;
      case NUMCOLORS: *value = -1; return true;
      case COLORRES: *value = 24; return true;
      case COLORMGMTCAPS: *value = 0; return true;
      // The page's painter scales and stretches bitmaps and never needs
      // banding.
      case RASTERCAPS:
        *value = RC_BITBLT | RC_SCALING | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        return true;
      default: return false;
    }
  }

  int StartDoc(const char* name) {
    if (docOpen_) return SP_ERROR;
    // A PDF without a file would have nowhere to go.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty())
      return SP_ERROR;
    printer_.setDocName(QString::fromUtf8(name ? name : ""));
    // Colour pages: Qt's PDF writer would otherwise turn images grey.
    printer_.setColorMode(QPrinter::Color);
    if (!painter_.begin(&printer_)) return SP_ERROR;
    docOpen_ = true;
    pages_ = 0;
    return 1;
  }
  int StartPage() {
    if (!docOpen_ || inPage_) return SP_ERROR;
    if (pages_ > 0 && !printer_.newPage()) return SP_ERROR;
    inPage_ = true;
    ++pages_;
    return 1;
  }
  int EndPage() {
    if (!inPage_) return SP_ERROR;
    inPage_ = false;
    return 1;
  }
  int EndDoc() {
    if (!docOpen_) return SP_ERROR;
    inPage_ = false;
    docOpen_ = false;
    return painter_.end() ? 1 : SP_ERROR;
  }
  int AbortDoc() {
    if (!docOpen_) return SP_ERROR;
    inPage_ = false;
    docOpen_ = false;
    printer_.abort();
    if (painter_.isActive()) painter_.end();
    // A PDF file is the document itself: an aborted one is not left behind.
    if (!printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
    return 1;
  }
  int Pages() const { return pages_; }

 private:
  QPrinter printer_;
  QPainter painter_;
  bool docOpen_ = false;
  bool inPage_ = false;
  int pages_ = 0;
};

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
  if (mode.dmPrintQuality > 0) printer.setResolution(mode.dmPrintQuality);
}

// Registers the DC of the target with its drawing going to the open page.
HDC RegisterPrinterDC(std::unique_ptr<PrinterDcTarget> target) {
  PrinterDcTarget* t = target.get();
  auto* record = new DeviceContextRecord(std::move(target));
  record->recorder = std::make_unique<GdiPrintingRecorder>(record, [t] { return t->VectorPainter(); });
  return RegisterDC(record);
}

PrinterDcTarget* PrinterOf(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dynamic_cast<PrinterDcTarget*>(dc->Target()) : nullptr;
}

}  // namespace

HDC CreatePrinterDC(const char* printerName, const char* outputFile) {
  return CreatePrinterDCWithMode(printerName, outputFile, nullptr);
}

HDC CreatePrinterDCWithMode(const char* printerName, const char* outputFile,
                            const DEVMODE* mode) {
  auto target = std::make_unique<PrinterDcTarget>();
  QPrinter& printer = target->Printer();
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
  if (info.isNull()) return false;
  *mode = DEVMODE{};
  const QByteArray name = info.printerName().toUtf8();
  std::strncpy(mode->dmDeviceName, name.constData(), sizeof mode->dmDeviceName - 1);
  mode->dmPaperSize = PaperOf(info.defaultPageSize());
  mode->dmOrientation = DMORIENT_PORTRAIT;
  mode->dmCopies = 1;
  return true;
}

HDC CreatePrinterDCLike(const QPrinter& chosen) {
  auto target = std::make_unique<PrinterDcTarget>();
  QPrinter& printer = target->Printer();
  if (chosen.outputFormat() == QPrinter::PdfFormat || !chosen.outputFileName().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen.outputFileName());
  } else {
    printer.setPrinterName(chosen.printerName());
  }
  printer.setPageLayout(chosen.pageLayout());
  printer.setCopyCount(chosen.copyCount());
  printer.setCollateCopies(chosen.collateCopies());
  printer.setDuplex(chosen.duplex());
  printer.setColorMode(chosen.colorMode());
  printer.setPageOrder(chosen.pageOrder());
  return RegisterPrinterDC(std::move(target));
}

void SetPrinterDCCopies(HDC hdc, int copies) {
  if (PrinterDcTarget* p = PrinterOf(hdc)) p->Printer().setCopyCount(copies < 1 ? 1 : copies);
}

int StartDoc(HDC hdc, const char* documentName) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->StartDoc(documentName) : SP_ERROR;
}

int StartPage(HDC hdc) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->StartPage() : SP_ERROR;
}

int EndPage(HDC hdc) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->EndPage() : SP_ERROR;
}

int EndDoc(HDC hdc) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->AbortDoc() : SP_ERROR;
}

int GetPrinterDCPageCount(HDC hdc) {
  PrinterDcTarget* p = PrinterOf(hdc);
  return p ? p->Pages() : 0;
}
