/*
 * Builds a style record with zeroed numbers and cleared texts, then stores its name through the
 * same bounded copy that later renames go through.
 */
#include "graphics/DesignStyle.h"

#include <cstring>

#include "graphics/FixedText.h"

CDesignStyle::CDesignStyle(const char* styleName, bool empty)
    : Mask(empty ? 0 : DESIGN_STYLE_ALL),
      TextHeight(0),
      HSlant(0),
      VSlant(0),
      XScale(0),
      Rotation(0),
      Spacing(0),
      WordSpacing(0),
      LineSpacing(0),
      Alignment(0) {
  std::memset(Name, 0, sizeof Name);
  std::memset(Font, 0, sizeof Font);
  SetName(styleName);
}

void CDesignStyle::SetName(const char* text) { CopyStr50(Name, text); }
