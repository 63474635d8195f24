// The design style record: a named set of graphic and text properties with
// a mask of the properties it carries. Every graphic holds one: the name of
// the style last applied to it, and the buffer a copied style goes through.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/WinTypes.h"

// Mask of a style that carries every property.
constexpr DWORD DESIGN_STYLE_ALL = 0x1FFF;

class CDesignStyle {
 public:
  // A style named by the text (null for none); the mask is 0 with `empty`,
  // else every property; its other texts are empty and its numbers 0.
  explicit CDesignStyle(const char* styleName = nullptr, bool empty = false);

  const char* GetName() const { return Name; }
  // At most 49 characters and the terminator.
  void SetName(const char* text);
  // True when the mask has any of the bits.
  bool Has(DWORD bits) const { return (Mask & bits) != 0; }

  DWORD Mask;
  char Name[50];
  char Font[128];
  float TextHeight;
  float HSlant;
  float VSlant;
  float XScale;
  float Rotation;
  float Spacing;
  float WordSpacing;
  float LineSpacing;
  WORD Alignment;
  CColor6 FillColor;
  CColor6 StrokeColor;
};
