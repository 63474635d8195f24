#include "platform/gdi/GdiPrinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/gdi/DcTarget.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiPrintingInternals.h"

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
    const QRect area = printer_.pageLayout().paintRectPixels(printer_.resolution());
    switch (index) {
      case HORZRES:
        *value = area.width();
        return true;
      case VERTRES:
        *value = area.height();
        return true;
      case HORZSIZE:
        *value = static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
        return true;
      case VERTSIZE:
        *value =
            static_cast<int>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
        return true;
      case LOGPIXELSX:
      case LOGPIXELSY:
        *value = printer_.resolution();
        return true;
      default:
        return false;
    }
  }

  int StartDoc(const char* name) {
    if (docOpen_) return SP_ERROR;
    printer_.setDocName(QString::fromUtf8(name ? name : ""));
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

 private:
  QPrinter printer_;
  QPainter painter_;
  bool docOpen_ = false;
  bool inPage_ = false;
  int pages_ = 0;
};

PrinterDcTarget* PrinterOf(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dynamic_cast<PrinterDcTarget*>(dc->Target()) : nullptr;
}

}  // namespace

HDC CreatePrinterDC(const char* printerName, const char* outputFile) {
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
  return RegisterDC(new DeviceContextRecord(std::move(target)));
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
  return RegisterDC(new DeviceContextRecord(std::move(target)));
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
