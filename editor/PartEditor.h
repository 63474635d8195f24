// The part editor's graphic and group lists: every part (and every member
// of every group) by value in the graphic list "CGraphic", in drawing
// order, and the groups by value in the group list "CGroup". A pointer to a
// graphic or group points into its list item and stays valid while the item
// exists; deleting only marks the item absent, so that undo puts the same
// item back. The editor constructs each record in its item and destroys it
// when the lists are emptied.
#pragma once

#include "editor/BasePartEditor.h"
#include "graphics/Graphics.h"
#include "platform/windows/WinTypes.h"
#include "graphics/LINKID.h"

class CBaseGraphic;
class CColor6;
class CGraphic;
class CGroup;
class LIST;

// The part editor is the editor window of CGraphicsEditor with the
// layout's lists; its page is the editor window's page.
class CPartEditor : public CGraphicsEditor {
 public:
  CPartEditor();
  // Empties and frees the lists when Close was not called.
  ~CPartEditor() override;
  CPartEditor(const CPartEditor&) = delete;
  CPartEditor& operator=(const CPartEditor&) = delete;

  // The editor that new groups and the group code work in.
  static CPartEditor* GetCurrent();
  static void SetCurrent(CPartEditor* editor);

  // Creates the graphic and group lists (once).
  void CreateLists();
  // Destroys every graphic and group and empties both lists.
  void DeleteAllData();
  // DeleteAllData, then frees the lists; a second call does nothing.
  void Close();

  LIST* GetGraphicList() const { return graphics_; }
  LIST* GetGroupList() const { return groups_; }

  // Appends a deep copy of the template without undo; null on failure.
  CGraphic* AppendGraphic(const CGraphic& graphic);
  // Appends a copy of the group (sharing no lists with it: the new item
  // gets lists of its own, emptied) to the group list.
  CGroup* AppendGroup(const CGroup& group);
  // Appends a new group made from the template and sets or clears its
  // temporary-selection bit.
  CGroup* AddNewGroup(bool selected);
  // Constructs a graphic of a class derived from CGraphic that adds no
  // fields (so it fits the item) in a new item of the graphic list.
  template <class T>
  T* EmplaceGraphic();

  // Walks over the present items; a null cursor starts, null ends.
  CGraphic* GetNextGraphic(void*& position) const;
  CGroup* GetNextGroup(void*& position) const;
  int GetGraphicCount() const;
  int GetGroupCount() const;

  // Null for id 0; else the first present group with that id.
  CGroup* FindGroupByID(DWORD id) const;
  // One more than the highest id of the groups (present or not).
  DWORD GetNextGroupID() const;
  // Rebuilds every group; true when one has an id above 0xFFFF.
  bool HasLargeGroupIDs();

  // Marks the group's item absent, or present again; false when the group
  // is not an item of this editor's group list.
  bool MarkGroupDeleted(CGroup* group);
  bool UndeleteGroup(CGroup* group);

  // The current selection.
  CBaseGraphic* GetCurrentObject() const { return current_; }
  void SelectGraphic(CBaseGraphic* graphic) { current_ = graphic; }
  void NoSelection() { current_ = nullptr; }
  // Clears the selection; a temporary selection group is dissolved when
  // asked (its members stay).
  void DeselectObj(bool dissolveSelection);

  // Groups every top-level object of the layout ("Group All"), or makes
  // them a temporary selection group ("Select All"), as one undo step.
  // Answers the new group, the one object when only one qualifies (and no
  // force), or null.
  CBaseGraphic* GroupAll(bool group, bool select, bool force);
  // With through-delete the group goes with its members (DeleteGraphic);
  // otherwise it is dissolved and its members stay.
  void DeleteGroup(CGroup* group, bool throughDelete, bool undo);

  // ---- Adding, deleting and selecting graphics.
  // Appends a copy of the template; with undo the insertion is recorded.
  // Null when the list gives no item.
  CGraphic* AddPart(const CGraphic& graphic, bool withUndo, bool refreshPalette, int changeFlags);
  // AddPart on the current layer. This editor keeps no layer list, so the
  // template keeps the layer it has.
  CGraphic* AddPartOnLayer(const CGraphic& graphic, bool withUndo, bool refreshPalette,
                           int changeFlags);
  // Marks the part's item absent (kept for undo), or present again; false
  // when the part is not an item of this editor's graphic list.
  bool UnlinkPart(CGraphic* part);
  bool RelinkPart(CGraphic* part);
  // Takes the part out of the layout, with an undo step "Delete '<name>'".
  void DeletePart(CGraphic* part, bool withUndo, bool withDependants, bool refreshPalette,
                  bool selectOnUndo);
  // Deletes a part, or a group with every part and group below it, as one
  // undo step when undoable.
  void DeleteGraphic(CBaseGraphic* graphic, bool erase, bool undoable, int changeFlags = 0,
                     bool ask = false, bool notify = true);
  // The light selection: sets the current object only.
  void SimpleSelectGraphic(CBaseGraphic* graphic) { current_ = graphic; }
  // After graphics were added or removed: flag 4 does nothing; otherwise
  // the layout is stored to the active store.
  void OnGraphicsChanged(int flags);
  // Stores the layout to the active store (without force, not while batch
  // updates are open).
  void RefreshActiveStore(bool force);
  // The clip-group flag: some graphic clips within its group.
  void UpdateClipGroupFlag();
  bool HasClipGroups() const { return hasClipGroups_; }
  // Set by drawing when it meets a graphic with a source link.
  bool LinkedGraphicsDrawn() const { return linkedGraphicsDrawn_; }
  void SetLinkedGraphicsDrawn(bool on) { linkedGraphicsDrawn_ = on; }
  // The layout writer and the part edit tool ask; groups have no errors.
  bool HasGroupErrors() const { return false; }
  // ---- Group commands (PartEditor_groups.cpp).
  // Groups every graphic whose fill colour equals the colour; bit 1 of the
  // options selects the new group. Null when no graphic has that colour.
  CGroup* GroupByColor(const CColor6& color, DWORD options);
  // One group per fill colour of the layout, packed side by side into
  // columns of the page's height, as one undo step; the page grows when
  // the groups need more room.
  void GroupAllColors();
  // Replaces a text graphic by one part per letter, appended to the list;
  // answers how many were made.
  int BreakTextIntoLetters(CGraphic* text, bool undo, bool asChars, CGraphics& letters);

  // ---- Links between graphics (see PartEditor_links.cpp).
  // The first present graphic whose `LinkID` is the id, leaving out the
  // excluded graphic and, with a top group, graphics outside it; null for
  // an id that is not set.
  CGraphic* FindByLinkId(const LINKID& id, const CGraphic* excluded = nullptr,
                         const CBaseGraphic* topGroup = nullptr) const;
  // The graphics that depend on the graphic's `LinkID` (and, with clipped,
  // the graphics of its group when it clips within the group), added to
  // the given list or to a new one; null, with a list made here freed,
  // when there is none.
  CGraphics* CollectLinked(const CGraphic* graphic, CGraphics* list, bool clipped) const;
  // A deep copy of the graphic (its `LinkID` kept) inserted right after the
  // existing graphic (at the end when that is not in the list), with an
  // insert undo action when asked; null when the list gives no item.
  CGraphic* InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic, bool withUndo);

 private:
  void* NewGraphicItem();
  void DestroyItems();

  LIST* graphics_ = nullptr;
  LIST* groups_ = nullptr;
  CBaseGraphic* current_ = nullptr;
  bool hasClipGroups_ = false;
  bool linkedGraphicsDrawn_ = false;
};

#include <new>

#include "geometry/list.h"
#include "graphics/Graphic.h"

template <class T>
T* CPartEditor::EmplaceGraphic() {
  static_assert(sizeof(T) == sizeof(CGraphic), "the graphic list holds CGraphic records");
  void* item = NewGraphicItem();
  return item ? new (item) T() : nullptr;
}
