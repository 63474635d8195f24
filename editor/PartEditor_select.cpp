// The one place the current object changes, and the small services that
// keep the lists, the bars and the drawing order in step after graphics
// were added, removed or reordered.
#include <cstdio>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/HistoryLogging.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectGraphic.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/EditTool.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SelectAction.h"
#include "graphics/groups/Group.h"
#include "graphics/host/UpdateSuspension.h"
#include "layers/LayerListRefresh.h"
#include "led/stats/StatsUpdate.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Program-wide selection state (user-interface thread only).
bool g_propBarSwitchLock = false;
CPartEditor* g_fontEditingEditor = nullptr;
HWND g_defaultPropBar = nullptr;
DWORD g_selectionTime = 0;

// The editor message that makes a property bar the active one.
constexpr UINT kMsgActivatePropBar = 2106;
// The tool message of a select request.
constexpr UINT kMsgSelectRequest = 2083;
// The view's command that refreshes its lists.
constexpr UINT kCmdListRefresh = 780;
// The bar preferred while a font is edited.
constexpr int kFontEditBar = 33020;

bool UndoOrRedoRunning() { return CActionHistory::IsUndoRedoInProgress(); }

void ToggleMarks(CPartEditor& editor, CBaseGraphic* graphic) {
  if (graphic && GetSelectionHooks().toggleMarks) GetSelectionHooks().toggleMarks(editor, graphic);
}

// The hint the part edit tool shows over the current object.
void ShowMoveHint(CPartEditor& editor) {
  const bool doubleClickGoesToTool =
      !CurrentSettingsStore ||
      CurrentSettingsStore->GetInt(nullptr, "Globals.DCGotoTool", "1") != 0;
  editor.ShowHint(doubleClickGoesToTool ? 7083 : 7057);
}

void SetToolSelection(CEditTool* tool, CBaseGraphic* graphic) {
  if (!tool) return;
  tool->m_pPart = graphic ? graphic->GetAsPart() : nullptr;
  tool->m_pGraphic = graphic && (graphic->GetAsPart() || graphic->GetAsGroup()) ? graphic : nullptr;
}

}  // namespace

void ClearAllPropBarSelections() {
  TraceMsgUngated("[@Quit] CPartEditor::ClearAllPropBarSelections: Enter");
  if (GetSelectionHooks().clearPropBarSelections) GetSelectionHooks().clearPropBarSelections();
  TraceMsgUngated("[@Quit] CPartEditor::ClearAllPropBarSelections: Exit");
}

SelectionHooks& GetSelectionHooks() {
  static SelectionHooks hooks;
  return hooks;
}

void CPartEditor::SetPropBarSwitchLock(bool on) { g_propBarSwitchLock = on; }
void CPartEditor::SetFontEditingEditor(CPartEditor* editor) { g_fontEditingEditor = editor; }
CPartEditor* CPartEditor::GetFontEditingEditor() { return g_fontEditingEditor; }
DWORD CPartEditor::GetSelectionTime() { return g_selectionTime; }
HWND CPartEditor::GetDefaultPropBar() { return g_defaultPropBar; }

void CPartEditor::SelectGraphic(CBaseGraphic* graphic, bool erase, bool recordUndo, int, int,
                                int barFlag, bool keepBar, bool draw) {
  TraceMsg("CPartEditor::SelectGraphic");
  char line[64];
  std::snprintf(line, sizeof line, "Select Graphic at 0x%p", static_cast<void*>(graphic));
  LogHistoryText(line);
  g_selectionTime = GetTickCount();
  CPropbarNotifier& notifier = GetPropbarNotifier();
  notifier.SetCallLimit(1);

  // A graphic kept somewhere after it left the layout is replaced by
  // nothing. The test compares the pointer with the items of the lists and
  // reads the object only when the live registry still holds it.
  if (graphic && !(groups_ && groups_->ContainsPresent(graphic)) &&
      !(graphics_ && graphics_->ContainsPresent(graphic))) {
    const bool group = CBaseGraphic::IsValidPtr(graphic) && graphic->GetAsGroup();
    LogHistoryText(group ? "Recovery: Bad group pointer in SelectGraphic(), using NULL"
                         : "Recovery: Bad graphic pointer in SelectGraphic(), using NULL");
    graphic = nullptr;
  }
  if (graphic)
    TraceMsg("Selecting '%s'", graphic->Name);
  else
    TraceMsg("Selecting nothing");

  if (recordUndo) CActionRecorder::Global().Add(new CSelectAction(graphic, current_));

  CEditTool* tool = GetTool();
  if (!tool) {
    // Without a tool nobody shows the selection; the layout still knows
    // its current object.
    current_ = graphic;
    notifier.SetCallLimit(0);
    return;
  }

  const bool replaying = UndoOrRedoRunning();
  if (erase && !replaying) ToggleMarks(*this, current_);
  current_ = graphic;
  if (draw && !replaying) ToggleMarks(*this, current_);
  SetToolSelection(tool, graphic);

  bool notified = false;
  if (!g_propBarSwitchLock && !replaying && !keepBar) {
    HWND bar = nullptr;
    if (g_fontEditingEditor && graphic && graphic->GetAsPart())
      bar = ActivatePropBar(kFontEditBar, 1, false);
    if (const int own = CBaseGraphic::GetPropBarId(graphic)) {
      bar = ActivatePropBar(own, 1, false);
      notified = true;
    } else if (g_fontEditingEditor) {
      bar = ActivatePropBar(kFontEditBar, 1, false);
    }
    g_defaultPropBar = bar;
  }

  if (!current_) {
    notifier.SetToNull(nullptr);
    notified = true;
  } else if (!replaying) {
    TraceMsg("NotifyList3");
    notifier.NotifyList(reinterpret_cast<LPARAM>(current_), nullptr, false, barFlag != 0);
    notified = true;
  }
  if (replaying && GetSelectionHooks().refreshBars) GetSelectionHooks().refreshBars(1);
  if (!replaying && GetSelectionHooks().drawSelInfo)
    GetSelectionHooks().drawSelInfo(*this, graphic, graphic, !notified, false, barFlag);
  // With nothing selected the info bar describes the layout, not the
  // object selected before.
  if (!replaying && !current_) ShowLayoutStatus();

  ShowMoveHint(*this);
  notifier.SetCallLimit(0);
}

void CPartEditor::NoSelection() {
  TraceMsg("CPartEditor::NoSelection");
  current_ = nullptr;
  SetToolSelection(GetTool(), nullptr);
  GetPropbarNotifier().SetToNull(nullptr);
  ShowLayoutStatus();
}

void CPartEditor::SimpleSelectGraphic(CBaseGraphic* graphic) {
  TraceMsg("CPartEditor::SimpleSelectGraphic %s", graphic ? graphic->Name : "<no sel>");
  CEditTool* tool = GetTool();
  current_ = graphic;
  if (!tool) return;
  SetToolSelection(tool, graphic);
  ShowMoveHint(*this);
  if (HWND window = GetWorkWindow())
    ::SendMessage(window, kMsgSelectRequest, 0, reinterpret_cast<LPARAM>(graphic));
}

HWND CPartEditor::ActivatePropBar(int barId, WPARAM wParam, bool send) {
  HWND bar = GetSelectionHooks().findPropBar ? GetSelectionHooks().findPropBar(barId) : nullptr;
  if (!bar) return nullptr;
  if (HWND window = GetWorkWindow()) {
    if (send)
      ::SendMessage(window, kMsgActivatePropBar, wParam, barId);
    else
      ::PostMessage(window, kMsgActivatePropBar, wParam, barId);
  }
  return bar;
}

void CPartEditor::RequestListRefresh() {
  if (IsUpdateSuspended() || listRefreshPending_) return;
  PostCommand(kCmdListRefresh);
  listRefreshPending_ = true;
}

void CPartEditor::OnListRefresh(bool request) {
  if (request) {
    RequestListRefresh();
    return;
  }
  listRefreshPending_ = false;
  RefreshLEDStatisticsAfterEdit(*this);
  // Graphics came or went: the layout's counts on the info bar follow
  // while nothing is selected (a selection shows its own line).
  if (!current_) ShowLayoutStatus();
}

bool CPartEditor::IsCurTextLine() const {
  return current_ && (current_->Type & EO_PART) && (current_->Type & EO_TEXTLINE);
}

CGraphic* CPartEditor::GetCurTextLine() const {
  return IsCurTextLine() ? static_cast<CGraphic*>(current_) : nullptr;
}

bool CPartEditor::IsCurImagePart() const {
  if (!current_ || !(current_->Type & EO_PART)) return false;
  // The blend is looked at only when the part has one: asking must not
  // make one.
  const CBlender* blend = static_cast<CGraphic*>(current_)->Blender.Made();
  return blend && blend->HasImage();
}

CGraphic* CPartEditor::GetCurImagePart() const {
  return IsCurImagePart() ? static_cast<CGraphic*>(current_) : nullptr;
}
