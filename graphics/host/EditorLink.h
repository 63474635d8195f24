// What the model asks of the current part editor, the editor whose graphic
// list holds the layout being edited: the walks over its graphics and
// groups, the current selection, moves, taking parts out and deleting, the
// links between graphics, and the notice that graphics changed. The part
// editor implements it and registers itself as the current one; the model
// calls through it and so builds, links and is tested without the editor.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"
#include "render/ViewFlags.h"

class CBaseGraphic;
class CEditTool;
class CGraphic;
class CGraphicHost;
class CGraphics;
class CGroup;
class CLayerList;
class CRealWnd;
struct FRECT;
struct LINKID;
class LIST;

class CEditorLink {
 public:
  virtual ~CEditorLink() = default;

  // The current part editor; null while there is none.
  static CEditorLink* GetCurrent();
  static void SetCurrent(CEditorLink* editor);
  // Gives the keyboard focus to the current editor's window, as a side-bar
  // pane does once one of its buttons or lists was used, so that the keys
  // go back to the layout; false without a current editor or window.
  static bool FocusWindow();

  // The layout's graphic list.
  virtual LIST* GetGraphicList() const = 0;
  // Walks over the present items; a null cursor starts, null ends.
  virtual CGraphic* GetNextGraphic(void*& position) const = 0;
  virtual CGroup* GetNextGroup(void*& position) const = 0;
  // The current selection.
  virtual CBaseGraphic* GetCurrentObject() const = 0;
  // The layers of the layout.
  virtual CLayerList* GetLayerList() const = 0;

  // Reorders the graphic list.
  virtual void MoveGraphicBefore(CGraphic* graphic, CGraphic* other) = 0;
  virtual void MoveGraphicAfter(CGraphic* graphic, CGraphic* other) = 0;
  // Marks the part's item absent (kept for undo); false when the part is
  // not an item of the editor's graphic list.
  virtual bool UnlinkPart(CGraphic* part) = 0;
  // Deletes a part, or a group with everything below it, as one undo step
  // when undoable (see the part editor).
  virtual void DeleteGraphic(CBaseGraphic* graphic, bool erase, bool undoable, int changeFlags = 0,
                             bool ask = false, bool notify = true) = 0;
  // After graphics were added or removed (flags as the part editor reads
  // them).
  virtual void OnGraphicsChanged(int flags) = 0;
  // Redraws the layout (the editor's update with the flags, no rectangle).
  virtual void RedrawLayout(UINT flags) { (void)flags; }

  // The first present graphic whose `LinkID` is the id (see the part
  // editor); the effect graphic of a source.
  virtual CGraphic* FindByLinkId(const LINKID& id, const CGraphic* excluded = nullptr,
                                 const CBaseGraphic* topGroup = nullptr) const = 0;
  virtual CGraphic* FindDependant(const LINKID& key, const char* name, const char* secondName,
                                  bool keepScanning, const CGraphic* excluded) = 0;
  // Rebuilds the sign blank made from the graphic (only when its settings
  // or outline changed, with onlyWhenNeeded) and answers it; null where the
  // editor builds none.
  virtual CGraphic* BuildSignBlank(CGraphic* graphic, bool onlyWhenNeeded) { return nullptr; }
  // Gives back memory before a large bitmap is loaded: the cached
  // renderings of the graphics are freed. Nothing where the editor keeps
  // none.
  virtual void ReclaimMemory() {}
  // Places a group that an import has just added to the layout with the
  // mouse: the innermost open undo group is the import's step, which the
  // placing closes when the group lands or takes back when it is
  // cancelled. False (the step untouched) where the editor has no window
  // to place in.
  virtual bool StartGroupPlacement(CGroup* group) { return false; }

  // Asked by graphics, layers, effects, text and bitmaps.

  // The view flags of the editor (see the part editor).
  virtual WORD GetViewFlags() const = 0;
  // The height of the editor's page.
  virtual float GetPageHeight() const = 0;
  virtual int GetGraphicCount() const = 0;
  // Appends a deep copy of the template without undo; null on failure.
  virtual CGraphic* AppendGraphic(const CGraphic& graphic) = 0;
  // The same graphic made in the new item by move (CGraphic(CGraphic&&)):
  // for a reader's or an import's work record, which is created again or
  // destroyed afterwards.
  virtual CGraphic* AppendMovedGraphic(CGraphic&& graphic) = 0;
  // A new graphic, made in a new item at the end of the graphic list
  // straight as Create (no source, full mode) makes it for the host
  // (CGraphic::ForCreation), for a reader that fills each graphic where it
  // stays instead of in a record of its own then moved: the reader
  // finishes it with FinishPlacedPart, or takes it out again with
  // DiscardPlacedPart when the reading fails. Null where the editor makes
  // none in place; the reader then creates and fills a record and hands it
  // over with AddMovedPart.
  virtual CGraphic* PlaceNewGraphic(CGraphicHost* host) = 0;
  // AddMovedPart's work after the item is made, without undo, for a
  // graphic from PlaceNewGraphic; answers it.
  virtual CGraphic* FinishPlacedPart(CGraphic* part, int changeFlags) = 0;
  // Destroys a graphic from PlaceNewGraphic and frees its item.
  virtual void DiscardPlacedPart(CGraphic* part) = 0;
  // Drops the current object, nothing else.
  virtual void NoSelection() = 0;
  // Null for id 0; else the first present group with that id.
  virtual CGroup* FindGroupByID(DWORD id) const = 0;
  // One more than the highest id of the groups (present or not).
  virtual DWORD GetNextGroupID() const = 0;
  // Stores the layout to the active store (without force, not while batch
  // updates are open).
  virtual void RefreshActiveStore(bool force) = 0;
  // Set by drawing when it meets a graphic with a source link.
  virtual bool LinkedGraphicsDrawn() const = 0;
  // The clip-group flag: some graphic clips within its group.
  virtual void UpdateClipGroupFlag() = 0;

  // Makes the graphic (or nothing) the current object (see the part
  // editor); the one-argument form is the full selection with erase, no
  // undo step, bar flag 0 and draw.
  virtual void SelectGraphic(CBaseGraphic* graphic, bool erase, bool recordUndo, int ignored1,
                             int ignored2, int barFlag, bool keepBar, bool draw) = 0;
  void SelectGraphic(CBaseGraphic* graphic) {
    SelectGraphic(graphic, true, false, 0, 0, 0, false, true);
  }
  // The light selection (see the part editor).
  virtual void SimpleSelectGraphic(CBaseGraphic* graphic) = 0;
  // Clears the selection of the tool (the current one when null) and the
  // current object, dissolving a temporary selection group when asked.
  virtual void DeselectObj(CEditTool* tool, bool dissolveSelection) = 0;
  void DeselectObj(bool dissolveSelection) { DeselectObj(nullptr, dissolveSelection); }

  // Adding parts: a copy of the template appended (AddPart), a copy with an
  // identity of its own (AddPartCopy), a new empty part (CreateNewPart), a
  // deep copy right after an existing graphic (InsertGraphicAfter); each
  // with its insertion recorded when undo is asked. Null when the list gives
  // no item.
  virtual CGraphic* AddPart(const CGraphic& graphic, bool withUndo, bool refreshPalette,
                            int changeFlags) = 0;
  // AddPart with the part made from the graphic by move (AppendMovedGraphic).
  virtual CGraphic* AddMovedPart(CGraphic&& graphic, bool withUndo, bool refreshPalette,
                                 int changeFlags) = 0;
  virtual CGraphic* AddPartCopy(const CGraphic& source, bool withUndo, bool refreshPalette) = 0;
  virtual CGraphic* CreateNewPart(bool withUndo, const CGraphic* creation) = 0;
  virtual CGraphic* InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic,
                                       bool withUndo) = 0;
  // A copy of the template right below the anchor.
  virtual CGraphic* InsertPartBefore(CGraphic* anchor, const CGraphic& graphic, bool withUndo) = 0;
  // Records a graphic already in the layout as inserted, one undo step of
  // the open group (an import's parts); nothing where the editor keeps no
  // undo.
  virtual void RecordInsertion(CGraphic* graphic) { (void)graphic; }
  // AddPart with the template put on the current layer first.
  virtual CGraphic* AddPartOnLayer(CGraphic& graphic, bool withUndo, bool refreshPalette,
                                   int changeFlags) = 0;
  // Hands the graphic to the current tool as the graphic it works on
  // (nothing without a tool).
  virtual void GiveToolGraphic(CBaseGraphic* graphic) = 0;
  // Marks the part's item present again; false when the part is not an
  // item of the editor's graphic list.
  virtual bool RelinkPart(CGraphic* part) = 0;
  // Takes the part out of the layout, with an undo step (see the part
  // editor).
  virtual void DeletePart(CGraphic* part, bool withUndo, bool withDependants, bool refreshPalette,
                          bool selectOnUndo) = 0;
  // Moves the graphic in the graphic list right after the item (to the
  // front for none) as one recorded move step of the name.
  virtual void MoveGraphicAfterRecorded(CBaseGraphic* graphic, void* after, const char* name) = 0;

  // Groups: a new group made from the template (its temporary-selection
  // bit set or cleared), a group's item marked absent or present again
  // (false when it is not an item of the editor's group list), a group
  // deleted with its members (throughDelete) or dissolved.
  virtual CGroup* AddNewGroup(bool selected) = 0;
  virtual bool MarkGroupDeleted(CGroup* group) = 0;
  virtual bool UndeleteGroup(CGroup* group) = 0;
  virtual void DeleteGroup(CGroup* group, bool throughDelete, bool undo) = 0;

  // The graphics that depend on the graphic's `LinkID` (see the part
  // editor), added to the given list or to a new one; null when none.
  virtual CGraphics* CollectLinked(const CGraphic* graphic, CGraphics* list,
                                   bool clipped) const = 0;

  // Asked by led, document, render, raster and exchange.

  // The layout's group list and the count of present groups.
  virtual LIST* GetGroupList() const = 0;
  virtual int GetGroupCount() const = 0;
  // Appends a copy of the group.
  virtual CGroup* AppendGroup(const CGroup& group) = 0;
  // Whether a group id is above 0xFFFF (every group rebuilt first).
  virtual bool HasLargeGroupIDs() = 0;
  // Whether some graphic clips within its group.
  virtual bool HasClipGroups() const = 0;
  // Empties the layout (see the part editor).
  virtual void DeleteAllData() = 0;
  // Makes this editor the current one, or (false) leaves none current.
  virtual void MakeCurrent(bool current) = 0;

  // The device mapping of the editor's window.
  virtual CRealWnd* GetRealWnd() = 0;
  // The width of the editor's page.
  virtual float GetPageWidth() const = 0;
  // Whether the current tool draws its handles from the device nodes.
  virtual bool ToolNeedsDeviceNodes() const = 0;
  // The list refresh: requested, or (false) done.
  virtual void OnListRefresh(bool request) = 0;
  // Posts the command to the command window.
  virtual void PostEditorCommand(UINT id) = 0;
  // The hint of the id in the info bar.
  virtual int ShowHint(int id) = 0;
  // The bottom progress bar of the editor (see the graphics editor).
  virtual HWND BeginProgress(int flag, const char* text, int range) = 0;
  virtual void SetProgressRange(int max) = 0;
  virtual void SetProgress(int pos) = 0;
  virtual void EndProgress() = 0;
  // The union of every graphic's true bounds, with the page when asked,
  // grown on each side by its width x margin (see the part editor).
  virtual FRECT GetGraphicsExtent(bool includePage, float margin) = 0;

  // Asked by the screen paint, which draws the layout through the editor's
  // device mapping (GetRealWnd) and the editor's own marks around it;
  // nothing where the editor keeps none.

  // The rectangle of the paint under way (device pixels).
  virtual void SetPaintRect(const RECT& rect) { (void)rect; }
  // The guides, each in R2_NOTXORPEN, and how many there are.
  virtual void DrawGuides() {}
  virtual int GetGuideCount() const { return 0; }
  // The grid, while it is shown.
  virtual void DrawGridIfShown() {}
  // The neon tube numbers of the layout on the screen's device context.
  virtual void DrawTubeNumberLabels(HDC dc) { (void)dc; }
  // What the paint found: some graphic clips within its group; some
  // graphic has a source link.
  virtual void SetHasClipGroups(bool on) { (void)on; }
  virtual void SetLinkedGraphicsDrawn(bool on) { (void)on; }
};
