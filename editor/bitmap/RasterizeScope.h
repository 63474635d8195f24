// CRasterizeScope: the editor's state while a graphic is rasterized. The
// view's transparent background ("Globals.TransBG") is switched off, and
// the page's background colour, which the rendering starts from where the
// result is not transparent, is replaced by the given colour; both are
// restored when the scope ends.
#pragma once

#include "bitmaps/Color6.h"

class CLayoutEditor;

class CRasterizeScope {
 public:
  // A null background keeps the page's colour.
  CRasterizeScope(CLayoutEditor& editor, const CColor6* background);
  ~CRasterizeScope();
  CRasterizeScope(const CRasterizeScope&) = delete;
  CRasterizeScope& operator=(const CRasterizeScope&) = delete;

 private:
  CLayoutEditor& editor_;
  int transparentBackground_;
  CColor6 background_;
};
