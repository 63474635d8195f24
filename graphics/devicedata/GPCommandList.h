// GPCommandList: the program's list of drawing commands that the PDF and
// PostScript import records in its experimental GP mode ("Globals.GPMode"):
// each imported fill as path commands in layout units, replayed
// anti-aliased onto the layout window after the layout is drawn, so that
// imported paths show exactly as the import received them. The import
// empties the list before it starts. One list for the process;
// user-interface thread only.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

struct GPCOMMAND {
  // The first bit set decides, tested in the order of kStartPath, kClose,
  // kMoveTo, kLineTo, the three Bezier points, kColor, kFill, kStroke.
  static constexpr DWORD kStartPath = 0x1;  // the path is reset
  static constexpr DWORD kMoveTo = 0x2;
  static constexpr DWORD kLineTo = 0x4;
  static constexpr DWORD kBezierControl1 = 0x8;
  static constexpr DWORD kBezierControl2 = 0x10;
  static constexpr DWORD kBezierEnd = 0x20;  // the curve from the current point
  static constexpr DWORD kColor = 0x40;      // red x, green y, blue z (0..255)
  static constexpr DWORD kFill = 0x100;      // solid, in the current colour
  static constexpr DWORD kStroke = 0x200;    // 2 pixels wide
  static constexpr DWORD kClose = 0x400;     // closes the current figure

  DWORD kind = 0;
  float x = 0, y = 0, z = 0;
};

class GPCommandList {
 public:
  void Clear() { commands_.clear(); }
  void Add(DWORD kind, float x = 0, float y = 0, float z = 0) {
    commands_.push_back(GPCOMMAND{kind, x, y, z});
  }
  const std::vector<GPCOMMAND>& Commands() const { return commands_; }
  bool IsEmpty() const { return commands_.empty(); }

  // Replays the commands onto the device context, points mapped through
  // the window's mapping; the colour starts opaque black. An empty list
  // draws nothing.
  void Draw(HDC dc, const CRealWnd& window) const;

 private:
  std::vector<GPCOMMAND> commands_;
};

GPCommandList& TheGPCommandList();
