/*
 * Runs the life cycle shared by the interactive tools: creation through a factory procedure,
 * message dispatch to virtual handlers, preview drawing, two timers and destruction. Draw stamps
 * m_DrawStart, and the final-draw tick compares that stamp with m_Timeout to decide when DrawFinal
 * is due. The timer callbacks carry no tool pointer, so they reach their tool through program-wide
 * pointers that must be cleared before it is deleted. Drawing goes either through the editor's
 * DBUpdate or through its optional CToolDrawingServices interface.
 */
#include "editor/tools/EditTool.h"

#include <algorithm>

#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditToolInternals.h"
#include "editor/tools/ToolDrawingServices.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/RenderQueue.h"
#include "services/AppSwitches.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "ui/propbars/PropBar.h"

CEditTool* edit_tool_internals::g_timedTool = nullptr;
CCancelVeto* edit_tool_internals::g_cancelVeto = nullptr;

namespace {

constexpr UINT kFinalDrawElapse = 20;
constexpr UINT kFinalDrawCallFlags = 16;

CEditTool* g_intervalTool = nullptr;
EDITTOOLPROC g_partEditToolFactory = nullptr;

// Null both for a null editor and for one that does not implement the drawing services, so callers
// test the result before using it.
CToolDrawingServices* ServicesOf(CGraphicsEditor* editor) {
  return dynamic_cast<CToolDrawingServices*>(editor);
}

void ActivityEntry(int kind, const char* source, int line, const std::string& detail) {
  CActivityLog::Global().AddEntry(kind, source, line, detail.c_str());
}

// The final-draw timer: the timed tool gets its final drawing once the
// mouse has rested longer than its timeout after the last drawing step.
void FinalDrawTick(HWND, UINT, UINT_PTR, DWORD) {
  CEditTool* tool = edit_tool_internals::g_timedTool;
  // A zero m_DrawStart means DrawFinal has already run since the last drawing step, which keeps
  // this repeating timer from drawing again.
  if (!tool || !tool->IsDrawing() || tool->m_DrawStart == 0) return;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // it is 512 ms, which exceeds a timeout of 250.
  if (GetTickCount() - tool->m_DrawStart <= tool->m_Timeout) return;
  TraceMsg("CEditTool Timeout");
  tool->CallDrawFinal(kFinalDrawCallFlags);
}

void IntervalTick(HWND, UINT, UINT_PTR, DWORD) {
  if (CEditTool* tool = g_intervalTool) tool->IntervalTickAt(GetTickCount());
}

bool HasArea(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// Union that leaves out empty rectangles. Joining {0,0,0,0} with {100,100,200,150} gives the
// second one unchanged, where plain minimums would stretch it to the origin.
void Grow(RECT& r, const RECT& by) {
  if (!HasArea(by)) return;
  if (!HasArea(r)) {
    r = by;
    return;
  }
  r.left = std::min(r.left, by.left);
  r.top = std::min(r.top, by.top);
  r.right = std::max(r.right, by.right);
  r.bottom = std::max(r.bottom, by.bottom);
}

// A null graphic gives an empty rectangle, which Grow ignores.
RECT DeviceBounds(CBaseGraphic* graphic, DWORD flags) {
  RECT r{0, 0, 0, 0};
  if (graphic) graphic->GetEffectDeviceRect(r, flags);
  return r;
}

}  // namespace

// ---- Construction and the base slots.

CEditTool::CEditTool() {
  // Without a settings store the field's default of 250 ms stays. The clamp matters because a
  // negative setting cast to DWORD would become a delay of weeks.
  if (CurrentSettingsStore)
    m_Timeout = static_cast<DWORD>(
        std::max(0, CurrentSettingsStore->GetInt(nullptr, "Globals.UpdateDelay", "250")));
}

// Repeats the cleanup of OnDestroy, since DestroyEditTool deletes a tool without a message
// procedure directly. The editor is still used here and must outlive the tool.
CEditTool::~CEditTool() {
  if (CToolDrawingServices* services = ServicesOf(m_pEditor)) services->RefreshScreenCaches();
  KillTimers();
  if (edit_tool_internals::g_timedTool == this) edit_tool_internals::g_timedTool = nullptr;
  if (g_intervalTool == this) g_intervalTool = nullptr;
  if (m_pEditor && m_pEditor->GetTool() == this) m_pEditor->SetTool(nullptr);
}

// Timer ids are zeroed without KillTimer, so this belongs before any timer is started. The message
// procedure cleared here is filled in by CreateEditTool once the factory has returned.
int CEditTool::Init(CGraphicsEditor* editor) {
  m_pGraphic = nullptr;
  m_pPart = nullptr;
  m_pPropBar = nullptr;
  m_PropBarId = 0;
  m_hCursor = nullptr;
  m_ToolId = 0;
  m_pReserved = nullptr;
  m_pMsgProc = nullptr;
  m_Flag0 = 0;
  m_Timer = 0;
  m_SecondTimer = 0;
  m_pEditor = editor;
  return 0;
}

LRESULT CEditTool::OnMouseMove(WPARAM, LPARAM) {
  SetCursor(m_hCursor ? m_hCursor : LoadStandardCursor());
  return 1;
}

namespace {
// The commands the base tool's command slot takes, beside its switch; every
// tool that leaves a command to the base answers them so.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CEditTool::OnCommand",
     {1, 138, 1016, 23366, 2, 23026, 7505, 23711},
     &RunToolCommandHook<CEditTool>});
}  // namespace

LRESULT CEditTool::OnCommand(WPARAM id, LPARAM) {
  // Only the low word counts, read as signed: ids above 32767 turn negative and fall through to
  // the default answer.
  switch (static_cast<SHORT>(LOWORD(id))) {
    case 1:      // OK
    case 138:
    case 1016:
    case 23366:  // Apply
      Finish();
      return 0;
    case 2:  // Cancel
    case 23026:
      // The veto is asked first; when it swallows the cancel, the command still counts as handled
      // and the tool keeps running. Command 7505 below cancels without asking.
      if (edit_tool_internals::g_cancelVeto && edit_tool_internals::g_cancelVeto->SwallowCancel()) return 0;
      Cancel();
      return 0;
    case 7505:
      Cancel();
      return 0;
    case 23711:
      ShowToolHelp();
      return 0;
    default:
      return 1;
  }
}

void CEditTool::OnDestroy() {
  if (edit_tool_internals::g_timedTool == this) edit_tool_internals::g_timedTool = nullptr;
  if (g_intervalTool == this) g_intervalTool = nullptr;
  KillTimers();
}

// The bar's answer is turned round: true from the bar becomes 0, meaning handled.
LRESULT CEditTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  // A picked colour is the property bar's to apply; without a bar (or when
  // the bar does not take it) the editor goes on.
  if (m_pPropBar && record)
    return m_pPropBar->OnUpdateColor(*record, static_cast<DWORD>(flags)) ? 0 : 1;
  return 1;
}

// A missing settings store counts as the setting being off, so guides are ignored.
bool CEditTool::IgnoresGuides() {
  return !(CurrentSettingsStore &&
           CurrentSettingsStore->GetInt(nullptr, "Globals.SelectableGuidelines", "0") != 0);
}

LRESULT CEditTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ACTIVATEAPP:
      return OnActivateApp(wParam, lParam);
    case WM_MOUSEACTIVATE:
      return OnMouseActivate(wParam, lParam);
    case WM_NOTIFY:
      return OnNotify(wParam, lParam);
    case WM_HELP:
      return ShowToolHelp();
    case WM_CHAR:
      return OnChar(wParam, lParam);
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
      return OnLButtonUp(wParam, lParam);
    case WM_LBUTTONDBLCLK:
      return OnLButtonDblClk(wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, lParam);
    case kToolMsgPrePaint:
      return OnPrePaint();
    case kToolMsgColorPicked:
      return OnColorPicked(wParam, reinterpret_cast<const TOOLCOLORRECORD*>(lParam));
    case kToolMsgCreated:
      OnToolCreated();
      return 0;
    default:
      return 1;  // not handled: the editor goes on with its own handling
  }
}

// Answers differ from WindowProc: unlisted messages give 0 instead of 1, and destroy, paint and
// created give 1 after the base handling ran. Only the dispatch is fixed to the base class; the
// handlers it calls, such as OnCommand, are still virtual.
LRESULT CEditTool::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
    case WM_PAINT:
    case kToolMsgCreated:
      CEditTool::WindowProc(message, wParam, lParam);
      return 1;
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
    case kToolMsgPrePaint:
      // The base table, not an override that may be calling this one.
      return CEditTool::WindowProc(message, wParam, lParam);
    default:
      return 0;
  }
}

void CEditTool::OnToolCreated() {
  // The bar is activated by the part editor once property bars exist;
  // until then only the tool's own refresh runs.
  UpdatePropBar();
}

// Needs the editor that Init stored. m_pPart is null for a graphic without the EO_PART bit, while
// m_pGraphic still holds it.
void CEditTool::SetGraphic(CBaseGraphic* graphic) {
  m_pGraphic = graphic;
  m_pPart = graphic && (graphic->Type & EO_PART) ? graphic->GetAsPart() : nullptr;
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) parts->SimpleSelectGraphic(graphic);
}

// The command is posted, not carried out here, so a handler can still return through the tool
// after calling this.
void CEditTool::EndTool() {
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
}

void CEditTool::Cancel() {
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  EndTool();
}

int CEditTool::ShowHint(int id) { return m_pEditor ? m_pEditor->ShowHint(id) : 0; }

// Finish arrives here with flag 1, so OK and Apply end the tool unless a derived class overrides
// one of the two.
int CEditTool::Process(UINT flags) {
  if ((flags & 1) && m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  return 1;
}

LRESULT CEditTool::SendToCallback(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pMsgProc ? m_pMsgProc(this, m_pEditor, message, wParam, lParam) : 0;
}

// ---- Interactive drawing.

void CEditTool::DrawStart(CBaseGraphic* graphic, CBaseGraphic* second, UINT flags) {
  // The graphics and flags are stored first because Draw reads them from the fields, not from its
  // arguments.
  m_pDrawGraphic = graphic;
  m_pSecondGraphic = second;
  m_DrawFlags = flags;
  edit_tool_internals::g_timedTool = this;
  SetDrawTarget(reinterpret_cast<LONG_PTR>(graphic));
  m_ClientRect = m_pEditor ? m_pEditor->GetClientRect() : RECT{0, 0, 0, 0};
  CToolDrawingServices* services = ServicesOf(m_pEditor);
  if (!(flags & kDrawWholeLayout) && services) services->PrepareToolBackground(graphic, 0);
  m_TrackRect = RECT{0, 0, 0, 0};
  // A null region removes the clipping from the device context, so that the tool's drawing is not
  // cut off by an earlier clip.
  if (m_pEditor && m_pEditor->m_hDC) SelectClipRgn(m_pEditor->m_hDC, nullptr);
  m_DirtyRect = RECT{0, 0, 0, 0};
  // m_DirtyRect is still empty at this point, so without client tracking the track rectangle
  // starts empty too. Taking the graphic's bounds first would change that.
  m_TrackRect = (flags & kDrawTrackClient) ? m_ClientRect : m_DirtyRect;
  if (graphic) m_DirtyRect = DeviceBounds(graphic, 1);
  // The final-pass flag keeps Draw from flagging the graphic for regeneration on the opening
  // picture.
  Draw(nullptr, (flags & kDrawNoModeBit2) | kDrawFinalPass);
}

void CEditTool::DrawNew(UINT flags) {
  if (!m_pDrawGraphic) return;
  const DWORD start = GetTickCount();
  // The dirty rectangle only grows until the next DrawStart, so it covers old and new positions. A
  // graphic spanning x 10 to 50 that moves to 30 to 70 leaves 10 to 70 to redraw.
  Grow(m_DirtyRect, DeviceBounds(m_pDrawGraphic, 1));
  Grow(m_DirtyRect, m_TrackRect);
  if (m_pSecondGraphic) Grow(m_DirtyRect, DeviceBounds(m_pSecondGraphic, 1));
  Draw(&m_DirtyRect, flags);
  TraceMsg("{@CEditTool] DrawNew() time: %d", static_cast<int>(GetTickCount() - start));
}

void CEditTool::DrawFinal(UINT flags) {
  TraceMsg("DrawFinal");
  if (m_pDrawGraphic) m_pDrawGraphic->Update(128, 0);
  DrawNew(m_PreviewFlag ? (flags | kDrawFinalPass) : flags);
  // Must come last: DrawNew goes through Draw, which stamps m_DrawStart again and would leave
  // another final drawing pending.
  m_DrawStart = 0;
}

void CEditTool::Draw(const RECT* rect, UINT flags) {
  m_DrawStart = GetTickCount();
  // A tick count of 0 would read as "nothing pending".
  if (m_DrawStart == 0) m_DrawStart = 1;
  // Each call without the final-pass flag marks the graphic for regeneration, even when only a
  // restore follows.
  if (!(flags & kDrawFinalPass) && m_pDrawGraphic) m_pDrawGraphic->FlagRegen(0, 0, 0, 0);
  CToolDrawingServices* services = ServicesOf(m_pEditor);
  if (flags & kDrawRestoreOnly) {
    if (services) services->RestoreToolArea();
    return;
  }
  // m_DrawFlags holds the choices made at DrawStart for the whole session, while flags belongs to
  // this one call.
  if (m_DrawFlags & kDrawWholeLayout) {
    if (!m_pEditor) return;
    if (m_DrawFlags & kDrawTrackClient)
      m_pEditor->DBUpdate(kRedrawAll, nullptr);
    else
      m_pEditor->DBUpdate(0, rect ? rect : &m_DirtyRect);
    return;
  }
  if (!services) return;
  // Call flags 0 give mode 3 and 0x40 gives 7. Flag 0x10 drops bit 2, so 0x10 gives 1 and 0x50
  // gives 5, but adding 0x200 keeps the bit: 0x210 gives 3 again.
  const int mode = ((flags & kDrawFinalPass) ? 5 : 1) |
                   (((flags & kDrawNoModeBit2) && !(flags & kDrawKeepModeBit2)) ? 0 : 2);
  if ((m_DrawFlags & kDrawSecondFirst) && m_pSecondGraphic)
    services->DrawToolGraphics(m_pSecondGraphic, m_pDrawGraphic, mode);
  else if ((m_DrawFlags & kDrawSecondLast) && m_pSecondGraphic)
    services->DrawToolGraphics(m_pDrawGraphic, m_pSecondGraphic, mode);
  else
    services->DrawToolGraphic(m_pDrawGraphic, mode);
}

// The previous track rectangle goes in and the returned one replaces it, so each call builds on
// the last. Flags of 0 are taken as 1.
void CEditTool::UpdateTrackRect(CBaseGraphic* graphic, UINT flags) {
  if (CToolDrawingServices* services = ServicesOf(m_pEditor))
    m_TrackRect = services->RepaintGraphicArea(graphic, flags ? flags : 1, m_TrackRect);
}

// ---- Timers.

void CEditTool::StartFinalDrawTimer(bool becomeTimed) {
  if (becomeTimed) edit_tool_internals::g_timedTool = this;
  // A windowless timer gets a new id from each SetTimer, so the old one must be killed before its
  // id is overwritten, or it would run on with nothing left to stop it.
  if (m_Timer) KillTimer(nullptr, m_Timer);
  m_Timer = SetTimer(nullptr, 0, kFinalDrawElapse, &FinalDrawTick);
}

// There is one interval tool for the whole program; the last to call this gets the ticks of every
// interval timer still running.
void CEditTool::StartIntervalTimer(UINT elapse) {
  g_intervalTool = this;
  if (m_SecondTimer) KillTimer(nullptr, m_SecondTimer);
  m_SecondTimer = SetTimer(nullptr, 0, elapse, &IntervalTick);
}

void CEditTool::IntervalTickAt(DWORD now) {
  if (m_IntervalStart == 0) return;
  // Strictly more than the interval: at 3000 ms nothing happens, at 3001 it fires. The start time
  // is not reset here, so later ticks fire again until it is changed.
  if (now - m_IntervalStart <= m_Interval) return;
  OnIntervalElapsed();
}

// Zeroing the ids makes a second call harmless, which matters because OnDestroy and the destructor
// both come here.
void CEditTool::KillTimers() {
  if (m_Timer) KillTimer(nullptr, m_Timer);
  if (m_SecondTimer) KillTimer(nullptr, m_SecondTimer);
  m_Timer = 0;
  m_SecondTimer = 0;
}

// ---- Queries and help.

int CEditTool::ShowToolHelp() {
  // The program has no help viewer to show a topic in: nothing is shown.
  return 0;
}

// ---- Creation and destruction.

CEditTool* CreateEditTool(EDITTOOLPROC factory, CGraphicsEditor* editor, WPARAM wParam,
                          LPARAM lParam) {
  if (IsShuttingDown() || !factory) return nullptr;
  auto* tool = reinterpret_cast<CEditTool*>(factory(nullptr, editor, kToolMsgCreate, wParam, lParam));
  if (!tool) {
    // A factory that refuses gives the part edit tool.
    factory = g_partEditToolFactory;
    // The fallback gets the same message and parameters; if it refuses too, the caller gets null.
    if (!factory) {
      TraceMsg("CreateEditTool(): no part edit tool to fall back to");
      return nullptr;
    }
    tool = reinterpret_cast<CEditTool*>(factory(nullptr, editor, kToolMsgCreate, wParam, lParam));
    if (!tool) return nullptr;
  }
  ActivityEntry(25, "CreateEditTool", 715, std::string(tool->GetClassName()) + " created");
  TraceMsg("CreateEditTool(): %s at 0x%p", tool->GetClassName(), static_cast<void*>(tool));
  tool->m_Destroyed = 0;
  // Posted rather than sent, so that the message procedure is set and the caller has the tool
  // before OnToolCreated is due.
  if (editor && editor->GetWorkWindow())
    PostMessage(editor->GetWorkWindow(), kToolMsgCreated, 0, 0);
  // By now factory is the one that really made the tool, possibly the fallback, so WM_DESTROY will
  // reach the matching procedure. It is set here because Init clears the field.
  tool->m_pMsgProc = factory;
  return tool;
}

CEditTool* DestroyEditTool(CEditTool* tool, CGraphicsEditor* editor) {
  TraceMsg("DestroyEditTool");
  // During shutdown the tool is left as it is: no WM_DESTROY, no deletion.
  if (IsShuttingDown() || !tool) return nullptr;
  // Background render jobs made for the tool never run once it is gone.
  RenderQueue::Global().CancelJobsOf(tool);
  // The bar stops its timer and lets go of the tool, so that later applies
  // reach no tool.
  if (CPropBar* bar = tool->m_pPropBar) {
    bar->StopTimer();
    bar->SetTool(nullptr, true);
  }
  tool->m_Destroyed = 1;
  // Copied into a string because the entries after WM_DESTROY still need the name when the tool no
  // longer exists.
  const std::string name = tool->GetClassName();
  ActivityEntry(26, "DestroyEditTool", 768, name);
  TraceMsg("DestroyEditTool(): %s at 0x%p", name.c_str(), static_cast<void*>(tool));
  // The tool pointer must not be used after this call. The steps below rely on the editor and the
  // copied name only.
  if (EDITTOOLPROC proc = tool->m_pMsgProc)
    proc(tool, editor, WM_DESTROY, 0, 0);
  else
    delete tool;
  ActivityEntry(26, "DestroyEditTool", 776, name + ": WM_DESTROY completed");
  // No undo group outlives its tool; the count guards against a group
  // that refuses to close.
  for (int open = GetOpenGroupCount(); open > 0 && IsActionGroupOpen(); --open)
    StopActionGroup(786, "EditTool", true);
  // Runs after the undo groups are closed, and only for a part editor; for other editors the cast
  // gives null.
  if (auto* parts = dynamic_cast<CPartEditor*>(editor)) SafeSaveStateToAS(parts->GetCurrentObject());
  if (HWND host = GetEditorHwnd()) PostMessage(host, kToolMsgRedraw, 0, 0);
  ActivityEntry(26, "DestroyEditTool", 795, name + ": exiting");
  return nullptr;
}

// Read only when a factory refuses, so it can be registered at any time before that.
void SetPartEditToolFactory(EDITTOOLPROC factory) { g_partEditToolFactory = factory; }
EDITTOOLPROC GetPartEditToolFactory() { return g_partEditToolFactory; }
