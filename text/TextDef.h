// The record from which texts are created and into which a text graphic's
// settings are copied: font, string, origin, height, spacings, slants,
// extend/condense, rotation, alignment, colours and the flag bits a new
// text gets. Lengths are layout units except where a field says otherwise.
#pragma once

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

struct TEXTDEF {
  static constexpr int kFontNameBytes = 128;
  static constexpr int kTextBytes = 300;

  // The defaults: "HELVM.FNT", empty text, origin (0, 0), height 1, line
  // spacing 0.5, word spacing 100, letter spacing 1, no slants, horizontal
  // scale 1, no rotation, left aligned, no flag bits, colours cleared.
  TEXTDEF();

  // Fills the record from a graphic: font name; text (a bitmap graphic's
  // bitmap name instead, at most 299 characters); type word; alignment;
  // the three spacings; height = `h` x `scale`; slants; horizontal scale;
  // rotation; origin; fill and stroke colour; `PF_NEWSPACING` when the
  // graphic uses new spacing; the whole `flags2` and `flags3` words.
  void InitFromGraphic(CGraphic& graphic);

  char FontName[kFontNameBytes];
  char Text[kTextBytes];
  FPOINT Origin;
  float Height;
  float LineSpacing;
  float WordSpacing;
  float CharSpacing;
  float HSlant;
  float VSlant;
  float XScale;
  float Rotation;
  int Align;
  DWORD TypeBits;  // `EO_` bits to set
  LONG UserValue;  // kept with the record for the caller
  CColor6 FillColor;
  CColor6 StrokeColor;
  LONG Value2;
  WORD FlagBits;  // `TE_`/`PF_` bits to set
  DWORD Flags2Bits;
  DWORD Flags3Bits;

  // The drawing fields of a font snapshot: the device context the picture
  // is selected into, its requested size in pixels (0: 50), where the
  // picture's byte count goes and, afterwards, the bitmap the picture
  // replaced in the device context.
  HDC SnapshotDC = nullptr;
  int SnapshotSize = 0;
  DWORD* SnapshotByteCount = nullptr;
  HBITMAP SnapshotPrevious = nullptr;
};
