// The layers of the open layout in z-order (index 0 is the topmost), with
// the current layer, the one that carries LF_ACTIVE. The list owns the
// layers it holds; a layer taken out with Remove or RemoveAt belongs to
// whoever took it (the undo action of the removal). There is one list in
// the program (GetGlobalLayerList).
#pragma once

#include <memory>
#include <vector>

#include "layers/LayerItem.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CLayer;
class GrProp;

// Bits of the "LayerOptions" setting.
constexpr LONG kLayerOptionEditAll = 0x1;   // every layer editable
constexpr LONG kLayerOptionCollapse = 0x2;  // the pane opens only the selection's layer

class CLayerList {
 public:
  // The default layer "Layer 1", made current; the options from the
  // setting "LayerOptions" (default "0").
  CLayerList();
  // Destroys every layer it holds.
  virtual ~CLayerList();
  CLayerList(const CLayerList&) = delete;
  CLayerList& operator=(const CLayerList&) = delete;

  // ---- Counting and finding.
  int GetCount() const { return static_cast<int>(Layers.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
  // Null outside 0 .. count - 1.
  CLayer* GetAt(int index) const;
  // -1 when absent.
  int IndexOf(const CLayer* layer) const;
  // Case-insensitive; -1 when no layer has the name.
  // Only the tests call it; defined in tests/support/probes.
  int IndexOfName(const char* name) const;
  // True, and the index, when a layer has the identifier.
  bool FindId(LONG id, int* index) const;
  CLayer* GetLayerById(LONG id) const;
  // The highest identifier; 0 for an empty list.
  LONG GetMaxLayerID() const;
  // The first layer of exactly that name; with create, a missing one is
  // made (a new layer with a new identifier, added at the bottom) and
  // created (when given) set. created is false whenever an existing layer
  // is answered. Null when there is none and create is false, or for a
  // null or empty name.
  CLayer* FindLayer(const char* name, bool create, bool* created = nullptr);
  CLayer* GetLayer(const char* name) { return FindLayer(name, false); }
  // Appends the layers that switch the parts of LED letters ("LED
  // Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires", in
  // this order) where they are missing, as new layers, each with the
  // identifier one above the list's highest; true when one was made. With
  // undoable, each layer made is recorded in the undo step open
  // now (the command's that needs them): undo takes it out again and redo
  // puts it back, the current layer kept as it is.
  bool AddLEDLayers(bool undoable = false);

  // ---- Adding and taking out.
  // Appends the layer at the bottom (the list takes it over), then keeps
  // the top layers on top; answers the layer.
  CLayer* Add(CLayer* layer);
  // Inserts at the index (clamped to the list), then OrderTopLayers.
  void Insert(int index, CLayer* layer);
  // Takes the layer out without destroying it: the caller keeps it. When
  // it was current, the default layer becomes current. Null, or false,
  // when it is not in the list.
  CLayer* RemoveAt(int index);
  bool Remove(CLayer* layer);
  // The user's delete, as one undo step: the layer's graphics are deleted
  // with undo, the layer is taken out into its undo action and the layer
  // above it becomes current. Nothing on a list of fewer than two layers,
  // or for a layer not in the list.
  void RemoveLayer(CLayer* layer);
  // Destroys every layer; the list is empty afterwards.
  void RemoveAll();
  // RemoveAll, then a new default "Layer 1", made current.
  void Reset();

  // ---- Order. None of these runs OrderTopLayers.
  // Takes the layer out at from and inserts it at to, less one when from
  // lies before to: it ends just above the layer that was at to (at the
  // bottom for the count).
  void Move(int from, int to);
  // The layer ends directly above other; nothing when either is missing or
  // they are the same.
  void MoveToBefore(CLayer* layer, CLayer* other);
  // The layer ends directly below other (at the top when other is
  // missing); nothing when the layer is missing.
  void MoveAfter(CLayer* layer, CLayer* other);
  // MoveToBefore the layer now at the index, when there is one.
  void MoveToIndex(CLayer* layer, int index);
  // Move (index of the layer, index) when the layer is in the list.
  void MoveToPosition(CLayer* layer, int index);
  // Moves the layer at index 1 or more to the front; true when it moved.
  bool MoveToFront(CLayer* layer);
  // "Notes" on top, "Dimensions" second, then the always-on-top layers in
  // the reverse of their order, then the rest; true when anything moved.
  bool OrderTopLayers();

  // ---- The current layer.
  // The requested layer becomes current when it is shown, editable, may be
  // current and holds no neon data; otherwise the default layer does. The
  // layers pane is asked to repaint.
  void SetActiveLayer(CLayer* layer);
  // "Layer 1" when it may be current, else the first layer that holds no
  // neon data, may be current and is editable; it gets LF_ACTIVE. Null
  // when none qualifies.
  CLayer* GetDefaultLayer();
  // The first layer with LF_ACTIVE, else the default layer.
  CLayer* GetActiveLayer();
  // Its identifier, -1 when there is none; 0 for a null list.
  static LONG GetActiveLayerId(CLayerList* list);

  // ---- The rows of the layers pane (LayerList_items.cpp). The getters
  // rebuild first when the rows are missing or marked dirty. Row numbers
  // ("n") count shown rows only, from 0; row indexes count every row.
  // Rebuilds every row; answers the number of shown rows.
  int BuildItems();
  // Rebuilds when there are no rows, they are dirty or force is true.
  void EnsureItems(bool force);
  // EnsureItems (force), then the number of rows, shown or not.
  int GetItemCount(bool force);
  // The shown rows, after EnsureItems (false) when ensure is true.
  int CountVisibleItems(bool ensure);
  int GetVisibleItemCount() const;
  // The row at an index: copied (an empty row with list index -1 and
  // false when out of range) or its address (null).
  bool GetItem(int index, LAYERITEM& out);
  LAYERITEM* GetItemPtr(int index);
  // The n-th shown row; and the row index of the n-th shown row (-1).
  bool GetVisibleItem(int n, LAYERITEM& out);
  LAYERITEM* GetVisibleItemPtr(int n);
  int GetVisibleItemIndex(int n);
  // What the n-th shown row holds, or null.
  CLayer* GetItemLayer(int n);
  CBaseGraphic* GetItemGroup(int n);
  CGraphic* GetItemGraphic(int n);
  GrProp* GetItemProp(int n);
  // The shown-row number of a graphic's row, else of a property row of
  // it; -1 when none. With open, a closed layer of the graphic is opened
  // and the rows rebuilt first (opened, when given, tells).
  int FindGraphicItem(CBaseGraphic* graphic, bool open, bool* opened = nullptr);
  // The shown-row number of a group's row; with open its layer (that of
  // its first member) is opened first. -1 when none or the group is gone.
  int FindGroupItem(CBaseGraphic* group, bool open);
  // Opens the layer, or opens a closed one and closes an open one, then
  // refreshes the shown marks. Callers rebuild after these.
  void OpenLayer(CLayer* layer);
  void ToggleLayerOpen(CLayer* layer);
  // Every row is shown exactly when its parent layer is open; answers the
  // row count.
  int RefreshItemVisibility();
  // Destroys every row and its property item.
  void FreeItems();
  // The rows are built again at their next use, and the change count
  // moves on.
  void MarkItemsDirty();
  // Moves on at every change of the list's layers, their order and their
  // rows, so that the pane can tell whether to repopulate.
  unsigned GetChangeCount() const { return ChangeCount; }
  // The number of property rows a graphic has, listed or folded: its clip
  // path and its stroke.
  static int CountProperties(CGraphic* graphic);

  // ---- Flags and options.
  // Set or clear the bits on every layer; answer the layer count.
  int SetFlagOnAll(DWORD bits);
  int ClearFlagOnAll(DWORD bits);
  LONG GetLayerOptions() const { return LayerOptions; }
  static LONG GetLayerOptions(const CLayerList* list) { return list ? list->LayerOptions : 0; }
  // ORs the bits in. With kLayerOptionEditAll every layer becomes editable
  // and the options are written to "LayerOptions"; other bits change only
  // the word in memory until its next write.
  void SetLayerOptions(LONG bits);
  // Clears the bits and writes "LayerOptions"; with kLayerOptionEditAll
  // and alsoLock every layer loses LF_EDIT.
  void ClearLayerOptions(LONG bits, bool alsoLock);

  // After a layout was read: each layer whose identifier an earlier layer
  // has gets the highest identifier plus one. True when any changed.
  bool FixDuplicateLayerIDs();
  // Every layer's move marker to 0; answers the count.
  int ClearMoveMarkers();

 private:
  std::vector<CLayer*> Layers;
  LONG LayerOptions = 0;
  std::vector<LAYERITEM> Items;
  std::vector<std::unique_ptr<GrProp>> Props;
  bool ItemsDirty = true;
  unsigned ChangeCount = 0;
};

// The program's layer list, made on first use; with recreate a new one
// replaces it. User-interface thread only.
CLayerList* GetGlobalLayerList(bool recreate);
// FindLayer on the program's list.
// Only the tests call it; defined in tests/support/probes.
CLayer* FindGlobalLayer(const char* name, bool create);
// The layer that SetActiveLayer chose last; null when there is none.
CLayer* GetCurrentLayer();
// A layer's destructor: the current layer is forgotten when it is that one.
void ForgetCurrentLayer(const CLayer* layer);
