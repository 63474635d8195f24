// The design style record: a named set of graphic and text properties with
// a mask of the properties it carries. Every graphic holds one: the name of
// the style last applied to it, and the buffer a copied style goes through.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CBinFile;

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

  // The 334-byte record of a graphic's style in binary layouts of versions
  // 6 and 7: mask (u32), name (50), font (128), the eight values (f32, in
  // field order), alignment (u16), a zero u32, then the stroke colour and
  // the fill colour (57 bytes each). The writer answers whether every field
  // was written; the reader throws CFileFormatError when the file ends
  // inside the record.
  bool WriteLayoutRecord(CBinFile& file) const;
  void ReadLayoutRecord(CBinFile& file);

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
