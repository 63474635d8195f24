// CColorPalette: a named, ordered list of colour records, as the palette
// strips, the colour controls and the palette files hold it. Indices count
// from 0. A print colour (a colour whose name holds " (Print)") is the
// version of its base colour, the colour of the same palette named by the
// text before " (Print)", used when printing; while a palette is in use its
// print colours sit apart in `printColors`, and they are put back, each
// after its base colour, when the palette is written. The working palette
// is the layout's own: it follows the colours the layout's graphics use.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"

class CColorPalette {
 public:
  int GetCount() const { return static_cast<int>(colors_.size()); }
  // Copies colour i, which must be below the count.
  void GetColorAt(CColor6& out, int i) const { out = colors_.at(static_cast<std::size_t>(i)); }
  // Colour i, or an RGB black without a name outside the range.
  CColor6 GetColor(int i) const;
  // COLORREF of colour i; -1 outside the range.
  COLORREF GetCOLORREF(int i) const;
  // 0 for a negative i, else GetCOLORREF without its top byte (white for
  // an i beyond the count).
  COLORREF GetRGB(int i) const;
  std::string GetColorName(int i) const;
  bool IsValidIndex(int i) const { return i >= 0 && i < GetCount(); }
  // The index of the first colour equal to the record (name, palette text
  // and value, or the value alone with valueOnly); -1 when none is.
  int IndexOf(const CColor6& color, bool valueOnly = false) const;
  int IndexOfValue(const CColor6& color) const { return IndexOf(color, true); }
  // The first index whose name equals the text, both trimmed, letter case
  // aside; -1 when none does.
  int IndexOfName(const char* name) const;
  // Appends the colour; the new count.
  int Append(const CColor6& color);
  // Inserts before colour i when i is below the count, else appends; a
  // negative i appends too.
  void InsertAt(const CColor6& color, int i);
  void Clear() { colors_.clear(); }
  const std::vector<CColor6>& GetColors() const { return colors_; }
  std::vector<CColor6>& GetColors() { return colors_; }
  const std::string& GetName() const { return name_; }
  // At most 259 characters; null gives an empty name.
  void SetName(const char* name);
  // Replaces the colours with the standard set, named "Standard".
  void LoadStandardColors();

  bool IsWorkingPalette() const { return working_ != 0; }
  void SetWorkingPalette(bool working) { working_ = working ? 1 : 0; }
  bool IsRefreshPending() const { return pending_ != 0; }

  // Loads the palette file of the palette's own base name from the data
  // folder's palette folder, reporting failures.
  bool Reload();
  // LoadPaletteFile(name, as a name, report).
  bool LoadByName(const char* name, bool report);
  // Loads the file at PalettePath(name), reporting failures.
  bool LoadFromDataFolder(const char* name);

  // The working palette's part of RefreshWorkingPalette: with onlyIfPending
  // and nothing pending nothing happens; with defer the refresh is marked
  // pending; otherwise a working palette keeps the colours the graphics
  // still use in their order, appends the ones they newly use in the order
  // `collect` yields them, and drops the others. `collect` appends the
  // layout's fill and stroke colours, graphic by graphic. Answers whether
  // the colours were rebuilt.
  bool RefreshFromLayout(bool defer, bool onlyIfPending,
                         const std::function<void(std::vector<CColor6>&)>& collect);

  // Print colours held apart while the palette is in use.
  std::vector<CColor6> printColors;

 private:
  std::vector<CColor6> colors_;
  std::string name_;
  int working_ = 0;
  int pending_ = 0;
};

// Whether the colour's name holds " (Print)".
bool IsPrintColor(const CColor6& color);
// Puts each held print colour back directly after its base colour; one
// whose base colour is missing goes to the end, so that nothing is lost
// when the palette is written. `printColors` is emptied.
void MergePrintColors(CColorPalette& palette);
// MergePrintColors, then moves every print colour of the palette, in
// order, to the end of `printColors`.
void SplitPrintColors(CColorPalette& palette);
