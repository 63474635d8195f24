// CColorPalette: a named, ordered list of colour records, as the palette
// strips and the colour controls show it. Indices count from 0. The
// standard colours are the program's own built-in set, shown while no
// palette file is read. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"

class CColorPalette {
 public:
  int GetCount() const { return static_cast<int>(colors_.size()); }
  // Colour i, or an RGB black without a name outside the range.
  CColor6 GetColor(int i) const;
  // COLORREF of colour i; -1 outside the range.
  COLORREF GetCOLORREF(int i) const;
  std::string GetColorName(int i) const;
  bool IsValidIndex(int i) const { return i >= 0 && i < GetCount(); }
  // The index of the first colour equal to the record (name, palette text
  // and value); -1 when the palette holds none.
  int IndexOf(const CColor6& color) const;
  // Appends the colour; the new count.
  int Append(const CColor6& color);
  void Clear() { colors_.clear(); }
  const std::string& GetName() const { return name_; }
  // At most 259 characters; null gives an empty name.
  void SetName(const char* name);
  // Replaces the colours with the standard set, named "Standard".
  void LoadStandardColors();

 private:
  std::vector<CColor6> colors_;
  std::string name_;
};
