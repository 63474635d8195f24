// What the layout file classes read and write of the layout editor they
// load into or save from: beside the record-file header's title, size and
// grid spacing, the page settings their own headers carry and the part
// editor whose graphic and group lists hold the layout. The layout editor
// implements it.
#pragma once

#include <vector>

#include "app/RecordFileEditor.h"
#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

class CPartEditor;

// A guide line: flags (1 horizontal, 2 vertical), a point on it and its
// angle in radians.
struct LAYOUTGUIDE {
  WORD Flags = 0;
  float x = 0;
  float y = 0;
  double Angle = 0;
};

// The number of entries of the version-4 palettes.
constexpr int kV4PaletteSize = 20;

struct LAYOUTPAGE {
  // Display options: 0x1 loop directions, 0x2 fills, 0x10 auto-square,
  // 0x20 guides, 0x40 set in every saved file, 0x80 rulers.
  WORD DisplayOptions = 0;
  // Grid flags: bit 0 grid shown, bit 1 snap to grid.
  WORD GridFlags = 0;
  std::vector<LAYOUTGUIDE> Guides;
  // The background colour as an index into the version-4 palette: 0 for
  // none, else 1 to 20.
  BYTE BackgroundIndex = 0;
  // The palette version-4 files store, and the working palette the
  // graphics' colour indexes select from.
  COLORREF V4Palette[kV4PaletteSize] = {};
  COLORREF Palette[kV4PaletteSize] = {};
  CColor6 Background;
};

class CLayoutFileEditor : public CRecordFileEditor {
 public:
  virtual LAYOUTPAGE& GetLayoutPage() = 0;
  virtual CPartEditor& GetPartEditor() = 0;
};
