// The design style record: a named set of graphic and text properties with
// a mask of the properties it carries. Every graphic holds one: the name of
// the style last applied to it, and the buffer a copied style goes through.
#pragma once

#include <cstddef>

#include "bitmaps/Color6.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBaseGraphic;
class CBinFile;
class CGraphic;

// Mask of a style that carries every property.
constexpr DWORD DESIGN_STYLE_ALL = 0x1FFF;
// The properties of the mask.
constexpr DWORD DS_FONT = 0x1;
constexpr DWORD DS_TEXTHEIGHT = 0x2;
constexpr DWORD DS_HSLANT = 0x4;
constexpr DWORD DS_VSLANT = 0x8;
constexpr DWORD DS_XSCALE = 0x10;
constexpr DWORD DS_ROTATION = 0x20;
constexpr DWORD DS_SPACING = 0x40;
constexpr DWORD DS_WORDSPACING = 0x80;
constexpr DWORD DS_LINESPACING = 0x100;
constexpr DWORD DS_ALIGNMENT = 0x200;  // edited and stored, never applied
constexpr DWORD DS_FILLCOLOR = 0x800;
constexpr DWORD DS_STROKECOLOR = 0x1000;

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
  // The 330-byte record of the style list's file: mask (u32), name (50),
  // font (128), the eight values (f32, in field order), alignment (u16),
  // then the stroke colour and the fill colour (57 bytes each). The writer
  // answers whether every field was written; the reader checks the whole
  // record against what is left of the file first and throws
  // CFileFormatError for one cut short, the style unchanged.
  static constexpr std::size_t kRecordSize = 330;
  bool WriteRecord(CBinFile& file) const;
  void ReadRecord(CBinFile& file);

  // The values the mask selects taken from a graphic; a group gives those
  // of its first part (its text height as that part's scale times 10).
  void CopyStyleFrom(CBaseGraphic* graphic);
  // The values the mask selects given to a graphic as one deep step "Apply
  // Style"; a group's parts each get theirs inside one undo group "Apply
  // Style" (with the spacing value, each part after the first set two text
  // heights below the one before it). The graphic's own style takes the
  // name. The alignment is not applied.
  void ApplyTo(CBaseGraphic* graphic) const;

  // The clipboard form: mask, name (50 bytes), font (128 bytes), the eight
  // values, alignment, fill colour and stroke colour, in the archive's
  // forms. Serialize throws CArchiveException on a short input.
  void Serialize(CArchive& archive);
  // A new zero-filled movable block holding the clipboard form; null when
  // no memory could be had.
  HGLOBAL ToClipboardData() const;
  // Reads the clipboard form from a block (or bytes); false, the style
  // unchanged, when it is short or missing.
  bool FromClipboardData(HGLOBAL block);
  bool ReadClipboardBytes(const void* data, std::size_t size);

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
