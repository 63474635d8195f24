// CGraphicCopies: deep copies of a graphic's parts that a tool shows and
// reworks in place of the graphic while it runs (an outline as it was, a
// live preview). The copies never join a layout.
//
// Ownership: the array owns its copies unless it was told otherwise; Clear
// and the destructor free owned copies. User-interface thread only.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;

class CGraphicCopies {
 public:
  CGraphicCopies() = default;
  ~CGraphicCopies() { Clear(); }
  CGraphicCopies(const CGraphicCopies&) = delete;
  CGraphicCopies& operator=(const CGraphicCopies&) = delete;

  // Frees the copies held, then copies every part of the graphic (the
  // graphic itself when it is a part); none for null.
  void MakeCopies(CBaseGraphic* graphic);
  void Clear();
  int Count() const { return static_cast<int>(copies_.size()); }
  CGraphic* At(int index) const { return copies_[static_cast<std::size_t>(index)]; }
  const std::vector<CGraphic*>& All() const { return copies_; }

  void ClearFill();
  void SetStrokeColor(COLORREF rgb);
  void SetStrokeWidth(float width);
  // Regenerates every copy for the next drawing.
  void Update();
  // Draws every copy on its editor.
  void Refresh();
  void DrawNodeMarkers(DWORD rop);

 private:
  std::vector<CGraphic*> copies_;
  bool owns_ = true;
};
