// Inside the platform layer: the target a printer DC draws through.
#pragma once

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "platform/gdi/DcTarget.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiTypes.h"

// A printer DC's target: the printer and the painter of its open page.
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

// The target of a printer DC; null for another DC.
PrinterDcTarget* PrinterDcTargetOf(HDC hdc);
