// The stock objects of the drawing layer, made once and never counted as
// live objects or deleted.
#pragma once

#include "platform/gdi/BitmapObject.h"
#include "platform/gdi/BrushObject.h"
#include "platform/gdi/FontObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PaletteObject.h"
#include "platform/gdi/PenObject.h"

class GdiStockObjects {
 public:
  static GdiStockObjects& Instance();

  HGDIOBJ Get(int index) const;
  HPEN BlackPen() const { return blackPen_; }
  HBRUSH WhiteBrush() const { return whiteBrush_; }
  HFONT SystemFont() const { return systemFont_; }
  HBITMAP DefaultBitmap() const { return defaultBitmap_; }
  HPALETTE DefaultPalette() const { return defaultPalette_; }

 private:
  GdiStockObjects();
  HGDIOBJ objects_[20] = {};
  HPEN blackPen_ = nullptr;
  HBRUSH whiteBrush_ = nullptr;
  HFONT systemFont_ = nullptr;
  HBITMAP defaultBitmap_ = nullptr;
  HPALETTE defaultPalette_ = nullptr;
};
