// A list of graphic pointers with a flag that says whether the list owns
// its graphics. The list never frees a graphic on its own: destroying it
// frees only its array, whatever the flag.
#pragma once

#include <memory>
#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CEditorLink;
class VECLIST;

class CGraphics {
 public:
  explicit CGraphics(BYTE owning = 0) : Owning(owning) {}
  CGraphics(const CGraphics&) = delete;
  CGraphics& operator=(const CGraphics&) = delete;
  ~CGraphics() { items_.clear(); }

  // Appends the graphic unless the list holds it already.
  void AddUnique(CBaseGraphic* graphic);
  void Add(CBaseGraphic* graphic) { items_.push_back(graphic); }
  int GetSize() const { return static_cast<int>(items_.size()); }
  CBaseGraphic* GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  // Forgets every entry (the graphics stay).
  void RemoveAll() { items_.clear(); }

  // Every part below the group (itself for a part), in member order; the
  // list does not own them. Answers the size.
  int FillFromGroup(CBaseGraphic* group);
  // Sorts by z-order, lowest first; equal z-orders keep their order.
  void SortByZOrder();

  // ---- Lists of groups and editors (groups/Graphics_groups.cpp).
  // A new list of the graphics the group contains, layer by layer in
  // layer-list order and in editor order within a layer, contour cut paths
  // included.
  static std::unique_ptr<CGraphics> CGraphicsFromGroup(CGroup* group);
  // The same for a group; the part itself for a part.
  static std::unique_ptr<CGraphics> CGraphicsFromGraphic(CBaseGraphic* graphic);
  static std::unique_ptr<CGraphics> CGraphicsFromEditor(CEditorLink* editor);
  int AddFromGraphic(CBaseGraphic* graphic);
  // Every present graphic of the editor, in editor order.
  int AddAllFromEditor(CEditorLink* editor);

  // ---- Orders (groups/Graphics_groups.cpp).
  void SortByLeft();
  // The trace of every graphic's z-order and layer.
  void DumpZOrder() const;

  // ---- Combining into one part (groups/Graphics_combine.cpp).
  // Merges the list into the target, graphics with an active clip path
  // last with the self weld (flags: 0x80000 soft shadows welded in,
  // 0x200000 strokes turned into outlines); answers the list's size, 0
  // with the target untouched for an empty list.
  int CombineAll(CGraphic* target, int mode, float chordTolerance, DWORD flags, DWORD elementBits,
                 DWORD weldOptions, VECLIST* extra);
  // Appends the normalised vectors of every graphic to the target and
  // welds once (mode 1 weld, 2 self weld); clipping graphics are merged
  // after; with clip sets a list that has one goes set by set.
  void CombineAll2(CGraphic* target, int mode, DWORD weldOptions, bool clipSets);
  // Each set of graphics that share a non-zero `ClippingID`, in order of
  // first appearance, combined apart and welded into the target.
  int CombineAllWithClipping(CGraphic* target, int mode, DWORD weldOptions);
  // A graphic of the list has an active clip path and a `ClippingID`.
  bool HasClippingSet() const;

  BYTE Owning;

 private:
  // The graphic store keeps its sequence in this list.
  friend class CGraphicStore;
  std::vector<CBaseGraphic*> items_;
};

// Appends the value unless the vector holds it; true when appended.
bool AddUniqueInt(std::vector<int>& values, int value);
