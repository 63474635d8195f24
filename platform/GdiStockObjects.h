// The stock objects of the drawing layer, made once and never counted as
// live objects or deleted.
#pragma once

#include "platform/BitmapObject.h"
#include "platform/BrushObject.h"
#include "platform/FontObject.h"
#include "platform/GdiTypes.h"
#include "platform/PaletteObject.h"
#include "platform/PenObject.h"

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
