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

  // Frees the owned data of every graphic, in order; a list that owns its
  // graphics then frees the graphic objects too and forgets them, so that
  // no freed graphic stays listed. A list that does not own them keeps
  // its entries.
  void Delete();

  // The diagnostic batch weld: the graphics welded in place (CGraphic::
  // Weld with WELD_DROP_INNER, no update) in list order, a batch of
  // min(cores, 8) at a time, each on a worker thread of its own, the
  // caller polling the batch every 10 ms until it has finished; then each
  // graphic is regenerated and updated in order. A core count of 0 or
  // less means the processor count. Members that are no parts, and a
  // graphic listed twice after its first entry, are left alone.
  void WeldAllOnCores(int cores);

  // ---- Lists of groups and editors (groups/Graphics_groups.cpp).
  // A new list of the graphics the group contains, layer by layer in
  // layer-list order and in editor order within a layer, contour cut paths
  // included.
  static std::unique_ptr<CGraphics> CGraphicsFromGroup(CGroup* group);
  // The same for a group; the part itself for a part.
  static std::unique_ptr<CGraphics> CGraphicsFromGraphic(CBaseGraphic* graphic);
  static std::unique_ptr<CGraphics> CGraphicsFromEditor(CEditorLink* editor);
  int AddFromGraphic(CBaseGraphic* graphic);
  // Marks the list as not owning and fills it from the group.
  int InitFromGroup(CGroup* group);
  // Appends copies of the group's contained graphics; the list then owns
  // its graphics.
  int AppendCopiesOfGroup(CGroup* group);
  // The list's graphics become parts of the group (AddPartsToGroup with
  // undo, growing the group and each graphic's old owner link cleared);
  // answers how many were added. The list itself is left as it is.
  int FromPartsOfGroup(CGroup* group);
  // Every present graphic of the editor, in editor order.
  int AddAllFromEditor(CEditorLink* editor);
  // Every graphic the editor keeps marked absent (deleted, kept for undo).
  int AddAbsentGraphics(CEditorLink* editor);
  // Every present graphic of the editor whose `Flags5` bit 0x2000 is clear.
  int AddAllUnmarked(CEditorLink* editor);
  void AppendAll(const CGraphics& other);
  // Keeps the graphics that are present in the editor's graphic list;
  // answers the new size.
  int KeepPresent(CEditorLink* editor);
  // Keeps the graphics with a closed loop and LED runs without runs that
  // are not power supplies with power-supply data.
  int KeepEmptyLEDGraphics();
  bool Find(const CBaseGraphic* graphic, int* position = nullptr) const;
  // False when the graphic is not listed; else erases its first occurrence
  // and answers whether no further occurrence remains.
  bool Remove(const CBaseGraphic* graphic);
  bool AnyNeedsDependantUpdate() const;
  // The graphic before the given one; null for the first or an absent one.
  CBaseGraphic* GetPredecessor(const CBaseGraphic* graphic) const;
  // Deletes every graphic from the current editor with undo, then empties
  // the list.
  void FullDeleteAll();
  // Takes every part out of the current editor's graphic list, then
  // empties the list.
  void UnlinkAll();

  // ---- Orders (groups/Graphics_groups.cpp).
  void SortByLeft();
  void SortByRows();
  // The trace of every graphic's z-order and layer.
  void DumpZOrder() const;
  // True when two neighbours of the list have overlapping rotated bounds.
  bool HasAdjacentOverlap() const;
  // Deletes from the editor (and takes out of the list) every graphic whose
  // vectors and rotated bounds repeat an earlier graphic of the list;
  // true when any was removed.
  bool RemoveDuplicateLoops(bool undo, bool ownActionGroup, int compareMode);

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
  // A new part of the current editor holding the merge of the list.
  CGraphic* MakePartFromList(bool neonCentreLine, DWORD elementBits, const CGraphic* creation,
                             DWORD flags);

  BYTE Owning;

 private:
  // The graphic store keeps its sequence in this list.
  friend class CGraphicStore;
  std::vector<CBaseGraphic*> items_;
};

// Appends the value unless the vector holds it; true when appended.
bool AddUniqueInt(std::vector<int>& values, int value);
