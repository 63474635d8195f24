// The frame layout of a paragraph text: the margins inside the frame, the
// columns with the gutter between them, and the indents of the first and
// the other lines. A paragraph keeps its own; a paragraph-text frame
// graphic keeps one too (PF5_PARATEXT_FRAME), stored in binary layouts of
// versions 6 and 7.
#pragma once

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBinFile;

struct PARAFRAME {
  // The version written; 1 to 3 are read.
  static constexpr WORD kVersion = 3;

  FRECT Margins;  // left, top, right, bottom
  LONG Columns = 0;
  float Gutter = 0;
  float Indent = 0;
  float FirstLineIndent = 0;

  // The binary record: 16-bit version (3), the four margins, the column
  // count and the gutter (from version 2), the indent and the first-line
  // indent (from version 3); little-endian, each field written by itself.
  // Write answers true when a write fell short. Read follows the stored
  // version, so that a field an older record lacks keeps its value; it
  // throws CFileFormatError when the record runs past the end of the file.
  bool Write(CBinFile& out) const;
  void Read(CBinFile& in);
};
