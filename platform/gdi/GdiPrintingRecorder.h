// The drawing of a printer DC: its fills, strokes and images go to the
// painter of the open page in device pixels, clipped by the DC's clip
// region. Internal to the platform layer.
#pragma once

#include <functional>

#include "platform/gdi/DeviceContextRecord.h"

class QPainter;

class GdiPrintingRecorder : public DrawingRecorder {
 public:
  // page answers the painter of the open page, or null between pages (the
  // drawing is then dropped); dc is the printer DC that owns the recorder.
  GdiPrintingRecorder(DeviceContextRecord* dc, std::function<QPainter*()> page)
      : dc_(dc), page_(std::move(page)) {}

  void Fill(const std::vector<Figure2D>& figures, bool winding, const BrushObject& brush) override;
  void Stroke(const std::vector<Figure2D>& figures, const PenObject& pen,
              double deviceWidth) override;
  // The DC's clip region already holds the path: every figure is clipped
  // by the region when it is drawn.
  void ClipPath(const std::vector<Figure2D>&, bool, int) override {}
  void Save() override {}
  void Restore(int) override {}
  void Comment(const std::uint8_t*, std::size_t) override {}
  void Dib(const RECT& device, const RECT& source, const BITMAPINFO& info, const void* bits,
           std::size_t bitsSize, DWORD rop) override;
  bool TakesBlits() const override { return true; }

 private:
  // The page's painter with the DC's clip set, or null.
  QPainter* Begin();
  DeviceContextRecord* dc_;
  std::function<QPainter*()> page_;
};
