/*
 * Both values are saved in the initializer list before the constructor body overwrites them, and
 * the destructor writes them back, so an early return restores them too.
 */
#include "editor/bitmap/RasterizeScope.h"

#include "editor/LayoutEditor.h"
#include "services/settings/GlobalSettings.h"

CRasterizeScope::CRasterizeScope(CLayoutEditor& editor, const CColor6* background)
    : editor_(editor),
      transparentBackground_(Globals.TransBG),
      background_(editor.GetLayoutPage().Background) {
  Globals.TransBG = 0;
  if (background) editor.GetLayoutPage().Background = *background;
}

CRasterizeScope::~CRasterizeScope() {
  Globals.TransBG = transparentBackground_;
  editor_.GetLayoutPage().Background = background_;
}
