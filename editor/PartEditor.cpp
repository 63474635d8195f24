/*
 * Keeps a layout's graphics, groups and guides in three lists and carries out adding, deleting,
 * undeleting and deselecting on them. Graphics and groups are constructed in place inside list
 * items; deleting marks an item absent, so that undo actions can bring the same object back at the
 * same address. Additions pass through FinishInsert and deletions through DeleteGraphic, which
 * record undo actions and then call OnGraphicsChanged to refresh the store, layers panel and list.
 * CreateLists must run before anything can be added; DeleteAllData empties the lists, and Close
 * also destroys them.
 */
#include "editor/FontEditing.h"
#include "editor/PartEditor.h"
#include "editor/modes/ZoomModes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoHooks.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/actions/UnlinkPart.h"
#include "editor/drawing/NumberLabelList.h"
#include "editor/guides/Guideline.h"
#include "editor/page/ClipGroupFlagBatch.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/EditTool.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/UnlinkGroup.h"
#include "graphics/host/UpdateSuspension.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "led/stats/LEDRunLabels.h"
#include "platform/windows/MessageQueue.h"
#include "platform/system/ProcessMemory.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Not owned. Change it through SetCurrent, which keeps CEditorLink's pointer in step; null means
// no editor is current.
CPartEditor* currentEditor = nullptr;

}  // namespace

CPartEditor::CPartEditor() {
  // The right button and "Zoom In" start the zoom box of this file's
  // neighbour.
  RegisterZoomModes();
}

CPartEditor::~CPartEditor() {
  // The lists go with the editor; a tool still current is its owner's to
  // end, not the destructor's.
  m_pTool = nullptr;
  // With m_pTool already null, DeleteAllData skips DestroyEditTool.
  Close();
  // Another editor may have become current meanwhile, and it must stay so.
  if (currentEditor == this) SetCurrent(nullptr);
}

CPartEditor* CPartEditor::GetCurrent() { return currentEditor; }
// The editor's own code and the model's link answer the same editor.
void CPartEditor::SetCurrent(CPartEditor* editor) {
  currentEditor = editor;
  CEditorLink::SetCurrent(editor);
}

bool CPartEditor::ToolNeedsDeviceNodes() const {
  const CEditTool* tool = GetTool();
  return tool && tool->NeedsDeviceNodes();
}

// Lists that already exist are kept with their contents, while the grid, view and layout flags are
// reset from Globals on each call.
void CPartEditor::CreateLists() {
  if (!graphics_) graphics_ = CreateList(sizeof(CGraphic), "CGraphic", __FILE__, __LINE__);
  if (!groups_) groups_ = CreateList(sizeof(CGroup), "CGroup", __FILE__, __LINE__);
  if (!guides_) guides_ = CreateList(sizeof(Guideline), "Guideline", __FILE__, __LINE__);
  grid_.xSpacing = 1;
  grid_.ySpacing = 1;
  grid_.flags = (Globals.ShowGrid ? kGridShown : 0) | (Globals.SnapToGrid ? kGridSnap : 0);
  current_ = nullptr;
  WORD view = kViewShowNodeMarkers;
  if (Globals.ShowLoopDir) view |= kViewShowLoopDir;
  if (Globals.ShowColors) view |= kViewShowColors;
  if (Globals.ShowStrokes) view |= kViewShowStrokes;
  if (Globals.AutoSquare) view |= kViewAutoSquare;
  if (Globals.ShowGuides) view |= kViewShowGuides;
  // Assigned whole, not merged: a bit set earlier, such as kViewLayoutShown, is lost here.
  viewFlags_ = view;
  layoutFlags_ = Globals.FixedLayoutSize ? kLayoutFixedPageSize : 0;
  if (Globals.SnapToGuides) layoutFlags_ |= kLayoutSnapToGuides;
  if (Globals.OverrideTrueTypeLineSpacing) layoutFlags_ |= kLayoutOverrideLineSpacing;
  if (Globals.ICMMode == 2) layoutFlags_ |= kLayoutColorManaged;
}

void CPartEditor::DestroyItems() {
  // Absent items are records too (kept for undo): every item is destroyed.
  // Groups go first, so that no group outlives the parts it names.
  if (groups_) {
    // The objects were built by placement new in list storage, so their destructors are called by
    // hand. RemoveAll waits until the walk is over, because GetNextAny still steps from the item
    // just destroyed.
    for (void* item = nullptr; (item = groups_->GetNextAny(item));)
      static_cast<CGroup*>(item)->~CGroup();
    groups_->RemoveAll();
  }
  if (graphics_) {
    for (void* item = nullptr; (item = graphics_->GetNextAny(item));)
      static_cast<CGraphic*>(item)->~CGraphic();
    graphics_->RemoveAll();
  }
}

void CPartEditor::DeleteAllData() {
  TraceMsg(">> CPartEditor::DeleteAllData()");
  TraceMsg("CPartEditor::DeleteAllData: Enter");
  // The tool and the current pointer go before the items, since both can name a graphic that
  // DestroyItems is about to destroy.
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  current_ = nullptr;
  DestroyItems();
  signBlankSettings_.clear();
  LogHistoryText("Clearing Actions - DeleteAllData");
  // Actions such as CLayoutInsertAction hold raw pointers to the items just destroyed, so the
  // history cannot outlast them.
  if (m_pHistory) m_pHistory->Clear();
  if (guides_) guides_->RemoveAll();
  GetLEDRunNumberLabels().Clear();
  GetLEDRunLabels().Clear();
  GetNeonTubeNumberLabels().Clear();
  viewFlags_ = static_cast<WORD>(viewFlags_ & ~kViewLayoutShown);
  // What the layout held stays in the heap for a next load until the
  // program is idle again.
  NoteFreedHeapMemory();
  TraceMsg("CPartEditor::DeleteAllData: Exit");
}

// Returns at once when there are no lists, so the destructor can call it on an editor whose
// CreateLists never ran.
void CPartEditor::Close() {
  if (!graphics_ && !groups_ && !guides_) return;
  TraceMsgUngated("[@Quit] CPartEditor::Close: Enter");
  ClearAllPropBarSelections();
  DeleteAllData();
  graphics_ = LIST::Destroy(graphics_);
  groups_ = LIST::Destroy(groups_);
  guides_ = LIST::Destroy(guides_);
  TraceMsgUngated("[@Quit] CPartEditor::Close: Exit");
}

int CPartEditor::GetGuideCount() const { return guides_ ? guides_->GetCount() : 0; }

CLayerList* CPartEditor::GetLayerList() const {
  return layers_ ? layers_ : GetGlobalLayerList(false);
}

// Without a command window nothing is queued and the answer is FALSE.
BOOL CPartEditor::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hCommandWnd ? ::PostMessage(m_hCommandWnd, message, wParam, lParam) : FALSE;
}

// Returns raw storage that is already in the list but holds no CGraphic yet. The caller must
// construct one there at once, because DestroyItems runs the destructor on whatever the list
// contains.
void* CPartEditor::NewGraphicItem(bool zeroed) {
  if (!graphics_) return nullptr;
  void* item = zeroed ? graphics_->AddTail(nullptr) : graphics_->AddTailForConstruction();
  // Placement new needs an aligned address. If CGraphic needed 8 bytes, an item at 0x1004 would
  // leave a remainder of 4 and be given back.
  if (item && reinterpret_cast<std::uintptr_t>(item) % alignof(CGraphic) != 0) {
    graphics_->Remove(item);
    return nullptr;
  }
  return item;
}

// Adds the copy without an undo record or change notice; AddPart passes the result to FinishInsert
// for those.
CGraphic* CPartEditor::AppendGraphic(const CGraphic& graphic) {
  void* item = NewGraphicItem();
  if (!item) return nullptr;
  return new (item) CGraphic(graphic, GCOPY_KEEP_LINKID);
}

CGraphic* CPartEditor::AppendMovedGraphic(CGraphic&& graphic) {
  // Construction sets every member, so the item is not zeroed first.
  void* item = NewGraphicItem(false);
  if (!item) return nullptr;
  return new (item) CGraphic(std::move(graphic));
}

// First step of creating a part directly in the list: the caller then fills it in and ends with
// FinishPlacedPart, which records no undo, or drops it with DiscardPlacedPart.
CGraphic* CPartEditor::PlaceNewGraphic(CGraphicHost* host) {
  // The item is written once, by the creation itself.
  void* item = NewGraphicItem(false);
  return item ? new (item) CGraphic(CGraphic::ForCreation{host}) : nullptr;
}

CGraphic* CPartEditor::FinishPlacedPart(CGraphic* part, int changeFlags) {
  return FinishInsert(part, false, nullptr, false, changeFlags);
}

// Unlike UnlinkPart this ends the object for good, so no undo action may still refer to the part.
// The destructor runs before Remove gives up the storage beneath it.
void CPartEditor::DiscardPlacedPart(CGraphic* part) {
  if (!part || !graphics_ || !graphics_->Contains(part)) return;
  if (current_ == part) current_ = nullptr;
  part->~CGraphic();
  graphics_->Remove(part);
}

CGroup* CPartEditor::AppendGroup(const CGroup& group) {
  if (!groups_) return nullptr;
  void* item = groups_->AddTail(nullptr);
  if (!item) return nullptr;
  CGroup* copy = CGroup::ConstructInto(item, group);
  // Set after the copy, so that the group names this editor whichever one the source named.
  copy->pEditor = this;
  return copy;
}

CGroup* CPartEditor::AddNewGroup(bool selected) {
  if (!groups_) return nullptr;
  // The template takes its id from the groups there are, so it is made
  // before the new item exists.
  CPartEditor* previous = currentEditor;
  // MakeGroupTemplate takes no editor argument, so this editor is made current while it runs and
  // the earlier one is put back.
  SetCurrent(this);
  const CGroup* source = MakeGroupTemplate();
  SetCurrent(previous);
  void* item = groups_->AddTail(nullptr);
  if (!item) return nullptr;
  CGroup* group = CGroup::ConstructInto(item, *source);
  group->pEditor = this;
  if (selected)
    group->Type2 |= EO2_SELECTION;
  else
    group->Type2 &= ~EO2_SELECTION;
  return group;
}

// Start with a null position and pass the same variable back each time. Absent items are skipped,
// and null marks the end; a further call would begin again from the head.
CGraphic* CPartEditor::GetNextGraphic(void*& position) const {
  if (!graphics_) return position = nullptr, nullptr;
  position = graphics_->GetNext(position);
  return static_cast<CGraphic*>(position);
}

CGroup* CPartEditor::GetNextGroup(void*& position) const {
  if (!groups_) return position = nullptr, nullptr;
  position = groups_->GetNext(position);
  return static_cast<CGroup*>(position);
}

int CPartEditor::GetGraphicCount() const { return graphics_ ? graphics_->GetCount() : 0; }
int CPartEditor::GetGroupCount() const { return groups_ ? groups_->GetCount() : 0; }

// Id 0 stands for no group, and a group marked deleted is not found.
CGroup* CPartEditor::FindGroupByID(DWORD id) const {
  if (id == 0) return nullptr;
  void* position = nullptr;
  while (CGroup* group = GetNextGroup(position))
    if (group->ID == id) return group;
  return nullptr;
}

// Absent groups count too, so an undeleted group cannot meet its id in use by a newer one: with
// live ids 1 and 3 and an absent 7, the answer is 8. With no groups it is 1, which keeps 0 free.
DWORD CPartEditor::GetNextGroupID() const {
  DWORD highest = 0;
  if (groups_)
    for (void* item = nullptr; (item = groups_->GetNextAny(item));)
      highest = std::max(highest, static_cast<CGroup*>(item)->ID);
  return highest + 1;
}

bool CPartEditor::HasLargeGroupIDs() {
  void* position = nullptr;
  while (CGroup* group = GetNextGroup(position)) {
    // Rebuilt before its id is read. The walk stops at the first id above 0xFFFF, so later groups
    // may not be rebuilt; 65535 still passes, 65536 does not.
    group->Rebuild(true);
    if (group->ID > 0xFFFF) return true;
  }
  return false;
}

// The object stays in its item for UndeleteGroup. Contains turns away a pointer that is not in
// this list; undeleting does not make the group current again.
bool CPartEditor::MarkGroupDeleted(CGroup* group) {
  if (!groups_ || !group || !groups_->Contains(group)) return false;
  if (current_ == group) current_ = nullptr;
  groups_->MarkDeleted(group);
  return true;
}

bool CPartEditor::UndeleteGroup(CGroup* group) {
  if (!groups_ || !group || !groups_->Contains(group)) return false;
  groups_->Undelete(group);
  return true;
}

// A null tool means the editor's current one. Its graphic and part pointers are cleared as well,
// so that it does not go on working on the object being deselected.
void CPartEditor::DeselectObj(CEditTool* tool, bool dissolveSelection) {
  TraceMsg("CPartEditor::DeselectObj");
  if (!tool) tool = GetTool();
  if (tool) {
    tool->m_pGraphic = nullptr;
    tool->m_pPart = nullptr;
  }
  CGroup* group = CBaseGraphic::GetAsGroupSafe(current_);
  // Dissolves just the temporary group that holds a multiple selection; an ordinary group is
  // deselected and stays whole.
  if (group && (group->Type2 & EO2_SELECTION) && dissolveSelection) group->DestroySelection();
  current_ = nullptr;
  // While a font is edited its bar takes over when nothing is selected.
  if (GetFontEditingEditor()) PostMessage(2106, 1, 33020);
  GetPropbarNotifier().SetToNull(nullptr);
  ShowLayoutStatus();
}

void CPartEditor::ShowLayoutStatus() {
  // The status line describes the layout while nothing is selected.
  double bitmapPixels = 0;
  // Pixels are summed as doubles, with the cast before the multiplication, so large bitmaps cannot
  // overflow an int. A single 2048 by 1024 bitmap has 2097152 pixels and is shown as 2.0 before
  // formatting.
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position))
    if (graphic->Blender && graphic->Blender->Bitmap)
      bitmapPixels += static_cast<double>(graphic->Blender->Bitmap->GetWidth()) *
                      graphic->Blender->Bitmap->GetHeight();
  const std::string width = FormatLength(GetPageWidth(), 0, -1);
  const std::string height = FormatLength(GetPageHeight(), 1, -1);
  char status[300];
  // The format comes from the resources, so string 7350 must take two strings, two longs and a
  // double in this order. Text beyond 299 characters is cut off.
  std::snprintf(status, sizeof status, GetResString(7350), width.c_str(), height.c_str(),
                static_cast<long>(GetGraphicCount()), static_cast<long>(GetGroupCount()),
                bitmapPixels / 1048576.0);
  SetInfoBarField(nullptr, status);
  // The colours of an object selected before are no longer shown.
  SetInfoBarField(reinterpret_cast<const void*>(1), "");
}

void CPartEditor::DeleteGroup(CGroup* group, bool throughDelete, bool undo) {
  TraceMsg("CPartEditor::DeleteGroup %s", CBaseGraphic::GetNameSafe(group));
  if (!group) return;
  if (throughDelete)
    DeleteGraphic(group, false, undo);
  else
    group->DestroyGroup(undo, true);
}

CGraphic* CPartEditor::AddPart(const CGraphic& graphic, bool withUndo, bool refreshPalette,
                               int changeFlags) {
  return FinishInsert(AppendGraphic(graphic), withUndo, nullptr, refreshPalette, changeFlags);
}

CGraphic* CPartEditor::AddMovedPart(CGraphic&& graphic, bool withUndo, bool refreshPalette,
                                    int changeFlags) {
  return FinishInsert(AppendMovedGraphic(std::move(graphic)), withUndo, nullptr, refreshPalette,
                      changeFlags);
}

// Accepts null, so callers can hand over the result of an append unchecked; a failed append is
// traced and answered with null.
CGraphic* CPartEditor::FinishInsert(CGraphic* part, bool withUndo, const char* actionName,
                                    bool refreshPalette, int changeFlags) {
  if (!part) {
    TraceMsg("CPartEditor::AddPart: cannot create new graphic with AddPart()");
    return nullptr;
  }
  // The action reads the editor's current object as the selection to restore on undo, so a caller
  // should select the new part after this call, not before.
  if (withUndo) CActionRecorder::Global().Add(new CLayoutInsertAction(this, part, actionName));
  (void)refreshPalette;  // the working palette is not kept by this editor
  OnGraphicsChanged(changeFlags);
  return part;
}

void CPartEditor::RecordInsertion(CGraphic* graphic) {
  if (graphic) CActionRecorder::Global().Add(new CLayoutInsertAction(this, graphic));
}

CGraphic* CPartEditor::AddPartOnLayer(CGraphic& graphic, bool withUndo, bool refreshPalette,
                                      int changeFlags) {
  // Changes the caller's graphic, before AddPart copies it, so that the copy carries the layer.
  AssignCurrentLayer(&graphic);
  return AddPart(graphic, withUndo, refreshPalette, changeFlags);
}

// Marks the item absent without recording undo or sending a change notice, which lets undo actions
// call it themselves. False means the part is not in this editor's list.
bool CPartEditor::UnlinkPart(CGraphic* part) {
  if (!graphics_ || !part || !graphics_->Contains(part)) return false;
  if (current_ == part) current_ = nullptr;
  graphics_->MarkDeleted(part);
  return true;
}

bool CPartEditor::RelinkPart(CGraphic* part) {
  if (!graphics_ || !part || !graphics_->Contains(part)) return false;
  graphics_->Undelete(part);
  return true;
}

void CPartEditor::DeletePart(CGraphic* part, bool withUndo, bool withDependants,
                             bool refreshPalette, bool selectOnUndo) {
  if (!part) return;
  TraceMsg("CPartEditor::DeletePart %s", part->Name);
  TraceMsgUngated("DeletePart(%s)", part->Name);
  const std::string name = std::string("Delete '") + part->Name + "'";
  // The group stays open until the function returns, so the records made by the calls below fall
  // into one undo step. Without undo it is never opened.
  std::optional<CActionGroupScope> scope;
  if (withUndo) scope.emplace(name.c_str(), __LINE__, __FILE__);
  (void)refreshPalette;
  // The graphics made from the part go with it, in the same undo step.
  if (withDependants) {
    DeleteDependants(part, withUndo, 0, 0, nullptr);
    NotifyDependantsDeleted(part, withUndo);
  }
  // The action is built while the part is still listed and may still be current; UnlinkPart then
  // clears current_.
  if (withUndo) CActionRecorder::Global().Add(new CUnlinkPart(this, part, selectOnUndo));
  UnlinkPart(part);
  // A deleted dependant switches its part of the source's effect off.
  CGraphic::OnDependantDeleted(part, withUndo);
}

void CPartEditor::DeleteGraphic(CBaseGraphic* graphic, bool erase, bool undoable, int changeFlags,
                                bool ask, bool notify) {
  if (!graphic) return;
  // A group deletes its members through here again, so the lock is
  // re-entrant.
  static std::recursive_mutex deleting;
  // The lock is shared by all editors, as the mutex is static.
  std::lock_guard<std::recursive_mutex> hold(deleting);
  TraceMsg("CPartEditor::DeleteGraphic %s", graphic->Name);
  const std::string name = std::string("Delete '") + graphic->Name + "'";
  std::optional<CActionGroupScope> scope;
  if (undoable) scope.emplace(name.c_str(), __LINE__, __FILE__);
  // The bounds are invalidated while the graphic is still in the list and its members are still in
  // place.
  if (erase) {
    if (graphic == current_ && GetSelectionHooks().toggleMarks)
      GetSelectionHooks().toggleMarks(*this, graphic);
    graphic->InvalidateBounds(this, nullptr);
    graphic->Update(1024, 0);
  }
  if (CGraphic* part = graphic->GetAsPart()) {
    DeletePart(part, undoable, true, true, ask);
  } else if (CGroup* group = graphic->GetAsGroup()) {
    group->Rebuild(true);
    // The members are copied out before any group is marked deleted, since the deletions below
    // change what the groups hold.
    const std::vector<CBaseGraphic*> members = group->GetMembers();
    // The groups below go too, so that no empty group is left behind. The
    // groups are recorded before their parts: undo runs backwards, so the
    // parts are back in the list when the groups rebuild from them.
    std::vector<CGroup*> groups{group};
    group->CollectNestedGroups(groups);
    for (CGroup* g : groups) {
      if (undoable) CActionRecorder::Global().Add(new CUnlinkGroup(g));
      MarkGroupDeleted(g);
    }
    // Members go without erasing or notifying, so the outer call sends one change notice after the
    // whole group instead of one per part.
    for (CBaseGraphic* member : members) DeleteGraphic(member, false, undoable, 0, ask, false);
  }
  if (erase) DeselectObj(true);
  if (notify) OnGraphicsChanged(changeFlags);
}

// Each bit turns work off: 4 skips everything, 2 the layers panel, 1 the list refresh. Thus 0 does
// all three steps, 3 refreshes just the store, and 5 does nothing.
void CPartEditor::OnGraphicsChanged(int flags) {
  if (flags & 4) return;
  RefreshActiveStore(false);
  if (!(flags & 2) && IsLayerListRefreshPostingEnabled() && !IsUpdateSuspended())
    UpdateLayersPanel(LayersPanelUpdate::Refresh);
  if (!(flags & 1)) RequestListRefresh();
}

void CPartEditor::RefreshActiveStore(bool force) {
  if (GetUndoHooks().storeLayoutToActiveStore) GetUndoHooks().storeLayoutToActiveStore(force);
}

void CPartEditor::UpdateClipGroupFlag() {
  // While a batch takes the request, the flag keeps its old value.
  if (CClipGroupFlagBatch::Defer(this)) return;
  // Recomputed from the live graphics, so deleting the last clipping one clears the flag.
  hasClipGroups_ = false;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position))
    if (CBaseGraphic::ClipsWithinGroup(graphic)) hasClipGroups_ = true;
}
