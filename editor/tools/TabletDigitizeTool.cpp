/*
 * Draws loops of lines and arcs into a part from the pen of a digitizer tablet. Events come from a
 * poll timer or as WT_PACKET messages and meet in ProcessTabletEvent, which gives them to a
 * running sub-mode (corner set-up or arc) or acts by m_State and the button. In state 0 the button
 * chooses the action; states 1 to 5 stand for start, line, arc, line with close and arc with
 * close. Marks and elements are drawn by inverting, so whatever is drawn must be drawn again
 * unchanged to vanish. A successful StartTabletTool needs EndTabletTool to release the driver and
 * the timer.
 */
#include "editor/tools/TabletDigitizeTool.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "devices/Digitizer.h"
#include "devices/DigitizerDrivers.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/BufferedStep.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr unsigned kTabletKeys = 388;
constexpr unsigned kDigitizeCursor = 404;
constexpr UINT kPollMs = 200;
constexpr int kMiddleSquare = 6;  // pixels
// Stored in m_Bounds.left to say that the first corner has not been given yet; the set-up compares
// with exactly this value.
constexpr float kNoCorner = -10000000.0f;
constexpr int kPromptLowerLeft = 7710, kPromptUpperRight = 7711, kPromptDigitize = 7712,
              kPromptArcEnd = 7713, kPromptStartLoop = 7714, kPromptInitializing = 7792;

// The running tablet tool, which the poll timer's callback reaches.
CTabletDigitizeTool* g_TabletTool = nullptr;

// Indexed by m_State. State 0 has no line, and ShowStatusLine skips it.
const char* const kStatusLines[] = {
    nullptr,
    "DIGITIZE - Start: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Line: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Arc: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Line + Close: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Arc + Close: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
};

// A timer callback is handed no tool, hence the global, which is null when no tablet tool runs.
void PollTimer(HWND, UINT, UINT_PTR, DWORD) {
  CTabletDigitizeTool* tool = g_TabletTool;
  if (tool && tool->m_pDriver && tool->m_pDriver->Poll()) tool->ProcessTabletEvent();
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

}  // namespace

HACCEL CTabletDigitizeTool::ToolAccelTableHandle() const {
  // Loaded on the first call and then shared by later tools of this class.
  static const HACCEL keys = LoadResAccelerators(kTabletKeys);
  return keys;
}

bool CTabletDigitizeTool::StartTabletTool(CPartEditor* editor) {
  m_pParts = editor;
  m_ToolId = kTabletToolId;
  m_pDriver = Digitizers().current;
  if (!m_pDriver || !m_pDriver->Open()) return false;
  m_Bounds.left = kNoCorner;
  m_pReserved = ToolAccelTableHandle();
  CGraphic* part = editor->GetCurPart();
  // With no current part the tool adds an empty one at the origin to draw into.
  if (!part) {
    CGraphic work;
    work.Create(nullptr, nullptr, false);
    work.Org = FPOINT(0, 0);
    part = editor->AddPartOnLayer(work, true, false, 0);
  }
  if (!part) {
    // EndTabletTool is not run after a failed start, so the driver opened above has to be closed
    // here.
    m_pDriver->Close();
    return false;
  }
  SetGraphic(part);
  m_pPart = part;
  m_pVecs = part->Vecs;
  m_pCurVec = m_pLoopStart = nullptr;
  m_hCursor = LoadResCursor(kDigitizeCursor);
  ShowHint(kPromptInitializing);
  {
    BufferedStep step(m_pParts);
    ToggleMarks();
  }
  // A driver that needs no corners starts in state 1, where the state decides what a press does.
  // Otherwise the tool stays in state 0, during the corner set-up and after it.
  if (m_pDriver->SkipsBoundsSetup()) {
    m_State = 1;
    ShowStatusLine();
  } else {
    m_State = 0;
    StartMode(&DigSetupModeProc);
  }
  // Only drivers that do not send packets are polled. The timer fires from the message loop, so
  // setting the global just below is early enough.
  if (!m_pDriver->DeliversPackets()) m_TabletTimer = SetTimer(nullptr, 0, kPollMs, &PollTimer);
  g_TabletTool = this;
  if (m_hCursor) SetCursor(m_hCursor);
  CGraphicsEditor::EnableCommand(kCmdDigitizeTool);
  return true;
}

void CTabletDigitizeTool::EndTabletTool() {
  // First of all the poll callback loses its tool, so no event reaches it while it is being taken
  // down.
  if (g_TabletTool == this) g_TabletTool = nullptr;
  // A layout cleared under the tool took its graphic with it.
  if (m_pPart && !CGraphic::IsValidGraphic(m_pPart)) m_pPart = nullptr;
  {
    BufferedStep step(m_pParts);
    // The mode goes before the marks: its destruction takes its own inverted square and arc off
    // the part.
    EndMode();
    if (m_MarksShown) ToggleMarks();
  }
  if (m_pPart && m_pPart->Vecs && m_pPart->Vecs->GetCount() > 0) {
    // Measured again and flagged for regeneration: the redraw after the
    // tool paints the graphic itself where its elements were inverted.
    const FRECT* bounds = CGraphic::RecalcBoundsKeepPlace(m_pPart);
    // The loop in progress gets its direction worked out here, after the bounds have been measured
    // again.
    if (m_pLoopStart) m_pPart->CalcLoopDirection(m_pLoopStart, 0);
    if (bounds) {
      const FPOINT size = bounds->GetSize();
      m_pPart->Size = {size.x, size.y};
    }
  }
  if (m_pDriver) m_pDriver->Close();
  if (m_TabletTimer) KillTimer(nullptr, m_TabletTimer);
  m_TabletTimer = 0;
  CGraphicsEditor::DisableCommand(kCmdDigitizeTool);
}

// Outside state 0 the driver's position is used as it is. In state 0 it is measured from the first
// corner: with bottom 2 and top 10 a pen at 5 gives 3, and with bottom 10 and top 2 a pen at 7
// also gives 3, so y grows towards the second corner either way.
FPOINT CTabletDigitizeTool::TabletToLayout() const {
  const float tx = m_pDriver ? m_pDriver->x : 0, ty = m_pDriver ? m_pDriver->y : 0;
  if (m_State != 0) return FPOINT(tx, ty);
  const float y = m_Bounds.top < m_Bounds.bottom ? m_Bounds.bottom - ty : ty - m_Bounds.bottom;
  return FPOINT(tx - m_Bounds.left, y);
}

FPOINT CTabletDigitizeTool::TabletToPart() const {
  const FPOINT at = TabletToLayout();
  // The graphic may be an existing part, moved or scaled on the layout.
  return m_pPart ? m_pPart->LayoutToLocal(at) : at;
}

void CTabletDigitizeTool::ShowStatusLine() {
  if (m_State >= 1 && m_State <= 5) SetInfoBarText(kStatusLines[m_State], 0, 0);
}

// ---- Drawing by inverting.

void CTabletDigitizeTool::DrawElementXOR(const VEC& element, const VEC* previous) {
  // The previous element supplies the point where this one begins. To take the drawing off, call
  // again with both elements unchanged.
  if (m_pPart) m_pPart->DrawVecXOR(&element, previous, nullptr);
}

void CTabletDigitizeTool::DrawSquareXOR(const FPOINT& point) {
  if (!m_pPart || !m_pParts || !m_pParts->GetDeviceContext()) return;
  // The point is in the part's own coordinates, while the square is placed on the layout.
  m_pParts->PatBltSquare(m_pPart->LocalToLayoutPoint(point.x, point.y), kMiddleSquare, DSTINVERT,
                         true);
}

// The flag follows whether the marks are on screen. Nodes must not change while they are shown, or
// the second drawing would miss the first; callers toggle off, edit and toggle on.
void CTabletDigitizeTool::ToggleMarks() {
  if (!m_pPart) return;
  m_pPart->DrawNodeMarkers(false, DSTINVERT);
  m_MarksShown = !m_MarksShown;
}

// The arc starts at the end of the current element and passes through the middle point to p. With
// no current element the middle point also serves as the start.
VEC CTabletDigitizeTool::ArcTo(const FPOINT& middle, const FPOINT& p) const {
  VEC arc;
  arc.SetArcFrom3Points(m_pCurVec ? m_pCurVec->end : middle, middle, p, VT_ARC);
  return arc;
}

// Draws the element while m_pCurVec is still the one before it, then adds it and makes the added
// one current. If adding gives null, the current element stays the same.
VEC* CTabletDigitizeTool::Append(const VEC& element) {
  if (!m_pPart) return nullptr;
  // A loop's start is drawn from nothing before it: its mark shows it.
  DrawElementXOR(element, (element.flags & VT_START) ? nullptr : m_pCurVec);
  // The marks are taken off and drawn again with the new node: a node on
  // an earlier one gets the large mark.
  const bool marks = m_MarksShown;
  if (marks) ToggleMarks();
  VEC* added = m_pPart->AddVector(element, false, true, true);
  // Read again because the part's list may have been null before its first element.
  m_pVecs = m_pPart->Vecs;
  if (added) m_pCurVec = added;
  if (marks) ToggleMarks();
  return added;
}

void CTabletDigitizeTool::UpdatePart() {
  if (!m_pPart) return;
  m_pPart->RecalcBoundsDefault();
  m_pPart->RegenAndUpdate(0);
}

void CTabletDigitizeTool::OnPaint() {
  // The paint covered the inverted marks where it painted: they are drawn
  // again there only, since elsewhere they still show.
  HDC dc = m_pParts ? m_pParts->GetDeviceContext() : nullptr;
  if (!dc || !m_pPart || !CGraphic::IsValidGraphic(m_pPart)) return;
  // The clip to the painted rectangle must not outlast this call, so the device context is saved
  // and restored around it.
  const int saved = SaveDC(dc);
  const RECT& r = m_pParts->GetPaintRect();
  if (r.right > r.left && r.bottom > r.top) IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  if (m_MarksShown) m_pPart->DrawNodeMarkers(false, DSTINVERT);
  // The arc mode has a square and perhaps a rubber arc on screen, which the paint covered too. The
  // corner set-up draws nothing on the view.
  if (m_pMode && m_pMode->proc == &DigArcModeProc) {
    auto* arc = static_cast<DigMode*>(m_pMode);
    DrawSquareXOR(arc->point);
    if (arc->drawn) DrawElementXOR(m_Pending, m_pCurVec);
  }
  RestoreDC(dc, saved);
}

// ---- The sub-modes.

void CTabletDigitizeTool::StartMode(MODEPROC proc) {
  // One mode runs at a time: the old one takes its drawing off before the new one is created. The
  // tool itself travels in lParam.
  EndMode();
  m_pMode = CreateMode(proc, m_pParts, 0, reinterpret_cast<LPARAM>(this));
}

void CTabletDigitizeTool::EndMode() {
  if (m_pMode) m_pMode = DeleteMode(m_pMode, m_pParts);
}

void CTabletDigitizeTool::PassToMode(UINT message) {
  if (!m_pMode || !m_pMode->proc) return;
  // A mode answers nonzero when it is finished, and it is destroyed then; 0 keeps it for the next
  // event.
  if (m_pMode->proc(m_pMode, m_pParts, message, 0, 0)) EndMode();
}

void CTabletDigitizeTool::SetWorkArea() {
  float width = m_Bounds.right - m_Bounds.left;
  // With bottom 9 and top 1 this is -8, and the sign is turned to give 8.
  float height = m_Bounds.top - m_Bounds.bottom;
  // Corners given top first measure downwards: the height is positive.
  if (m_Bounds.top < m_Bounds.bottom) height = -height;
  if (m_pPart) m_pPart->Size = {width, height};
  if (!m_pParts) return;
  m_pParts->SetPageSize(width, height);
  m_pParts->RecalcLayout(true, true);
}

// Takes two presses of button 1: the first stores left and bottom, the second right and top, and
// then the mode ends. Creation answers the new mode's address, or 0 without a tool or driver.
std::intptr_t DigSetupModeProc(CEditorMode* mode, CGraphicsEditor*, UINT message, WPARAM,
                               LPARAM lParam) {
  using Mode = CTabletDigitizeTool::DigMode;
  auto* self = static_cast<Mode*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Dig Setup");
    case kModeCreate: {
      auto* tool = reinterpret_cast<CTabletDigitizeTool*>(lParam);
      if (!tool || !tool->m_pDriver) return 0;
      auto* made = new Mode;
      made->tool = tool;
      TraceMsg("CreateMode(DigSetup)");
      tool->m_Bounds.left = kNoCorner;
      tool->m_pDriver->SetMode(DRM_POINT);
      tool->ShowHint(kPromptLowerLeft);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      TraceMsg("DestroyMode(DigSetup)");
      ReleaseCapture();
      delete self;
      return 0;
    default:
      break;
  }
  CTabletDigitizeTool* tool = self ? self->tool : nullptr;
  if (!tool || !tool->m_pDriver) return 1;
  DIGITIZER& driver = *tool->m_pDriver;
  // The sentinel in left is the mode's whole memory of which corner comes next.
  const bool firstCorner = tool->m_Bounds.left == kNoCorner;
  if (message == WM_MOUSEMOVE) {
    if (tool->m_hCursor) SetCursor(tool->m_hCursor);
    // The prompt names the corner the set-up waits for.
    tool->ShowHint(firstCorner ? kPromptLowerLeft : kPromptUpperRight);
    return 0;
  }
  if (message != WM_LBUTTONDOWN) return 0;
  TraceMsg("DigSetup(%d)", driver.button);
  // Other buttons leave the corners as they are.
  if (driver.button != 1) return 0;
  const float tx = driver.x, ty = driver.y;
  if (firstCorner) {
    tool->m_Bounds.left = tx;
    tool->m_Bounds.bottom = ty;
    driver.SetMode(DRM_POINT);
    tool->ShowHint(kPromptUpperRight);
    return 0;
  }
  // Both coordinates must differ from the first corner, since one equal value would give a page
  // without width or height.
  if (tx != tool->m_Bounds.left && ty != tool->m_Bounds.bottom) {
    tool->m_Bounds.right = tx;
    tool->m_Bounds.top = ty;
    tool->SetWorkArea();
    driver.SetMode(DRM_POINT);
    tool->ShowHint(kPromptStartLoop);
    // Ends the mode with m_State still 0, so from now on the pen is measured from the first
    // corner.
    return 1;
  }
  // Corners on one line give no area: the set-up starts again.
  MessageBeep(0);
  tool->m_Bounds.left = kNoCorner;
  driver.SetMode(DRM_POINT);
  tool->ShowHint(kPromptLowerLeft);
  return 0;
}

// Builds one arc from three points: the end of the current element, the pen's place when the mode
// was created, and its place at the next accepted press. The middle point is shown as a square,
// and the arc as a rubber line once the pen moves.
std::intptr_t DigArcModeProc(CEditorMode* mode, CGraphicsEditor*, UINT message, WPARAM,
                             LPARAM lParam) {
  using Mode = CTabletDigitizeTool::DigMode;
  auto* self = static_cast<Mode*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Dig Arc");
    case kModeCreate: {
      auto* tool = reinterpret_cast<CTabletDigitizeTool*>(lParam);
      if (!tool || !tool->m_pDriver) return 0;
      auto* made = new Mode;
      made->tool = tool;
      made->point = tool->TabletToPart();
      tool->DrawSquareXOR(made->point);
      tool->ShowHint(kPromptArcEnd);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      // Whatever the mode still shows goes with it.
      if (self && self->tool) {
        // The drawn flag tells whether the rubber arc is on screen; inverting one that is not
        // there would leave it behind.
        if (self->drawn) self->tool->DrawElementXOR(self->tool->m_Pending, self->tool->m_pCurVec);
        self->tool->DrawSquareXOR(self->point);
      }
      ReleaseCapture();
      delete self;
      return 0;
    default:
      break;
  }
  CTabletDigitizeTool* tool = self ? self->tool : nullptr;
  // Without a current element the arc has no starting point, so the mode ends.
  if (!tool || !tool->m_pDriver || !tool->m_pCurVec) return 1;
  if (message == WM_MOUSEMOVE) {
    // The rubber arc from the last point through the middle one to the pen.
    if (self->drawn) tool->DrawElementXOR(tool->m_Pending, tool->m_pCurVec);
    // The old arc was taken off just before, because m_Pending is its only record and is
    // overwritten here.
    tool->m_Pending = tool->ArcTo(self->point, tool->TabletToPart());
    tool->DrawElementXOR(tool->m_Pending, tool->m_pCurVec);
    self->drawn = true;
    return 0;
  }
  if (message != WM_LBUTTONDOWN) return 0;
  TraceMsg("DigArc: second button pressed");
  const int b = tool->m_pDriver->button;
  const int state = tool->m_State;
  // In states 3 and 5 any button finishes the arc; in the other states button 3 is needed.
  const bool arcAction = state == 3 || state == 5 || (state == 0 && b == 3);
  if (b != 3 && !arcAction) return 0;
  if (self->drawn) tool->DrawElementXOR(tool->m_Pending, tool->m_pCurVec);
  // Cleared so that destroying the mode does not invert the arc a second time.
  self->drawn = false;
  if (state == 5) {
    if (!tool->m_pLoopStart) return 1;
    // The closing arc ends exactly on the loop's start instead of at the pen, and the state goes
    // back to 1 for a new loop.
    tool->m_Pending = tool->ArcTo(self->point, tool->m_pLoopStart->end);
    tool->m_Pending.flags |= VT_END;
    tool->Append(tool->m_Pending);
    tool->UpdatePart();
    tool->m_State = 1;
    tool->ShowStatusLine();
    return 1;
  }
  const FPOINT end = tool->TabletToPart();
  tool->m_pDriver->SetMode(DRM_POINT);
  // The pen's point was read before the driver's mode was set, so the arc ends where the press
  // happened.
  tool->m_Pending = tool->ArcTo(self->point, end);
  tool->Append(tool->m_Pending);
  MessageBeep(0);
  tool->ShowHint(kPromptDigitize);
  return 1;
}

// ---- Events and commands.

void CTabletDigitizeTool::ProcessTabletEvent() {
  if (!m_pDriver) return;
  BufferedStep step(m_pParts);
  const unsigned flags = m_pDriver->eventFlags;
  const int b = m_pDriver->button;
  const bool pressed = (flags & kDigPressed) != 0;
  // A running mode gets the event as a mouse message and nothing below sees it. A press outranks a
  // release, and a release outranks a move.
  if (m_pMode) {
    if (pressed) {
      TraceMsg("Mode Button Pressed");
      PassToMode(WM_LBUTTONDOWN);
    } else if (flags & kDigReleased) {
      TraceMsg("Mode Button Released");
      PassToMode(WM_LBUTTONUP);
    } else if (flags & kDigMoved) {
      PassToMode(WM_MOUSEMOVE);
    }
    return;
  }
  if (!pressed) return;
  if (m_State != 0 && b == 3) {
    // Button 3 swaps line and arc: 2 with 3, and 4 with 5. State 1 maps to itself, so there the
    // press changes nothing.
    static const int kToggle[] = {0, 1, 3, 2, 5, 4};
    m_State = kToggle[m_State];
    ShowStatusLine();
    return;
  }
  if (m_State == 1 || (m_State == 0 && b == 1)) {
    TraceMsg("Button 1 pressed");
    const bool closed = m_pCurVec && (m_pCurVec->flags & VT_END);
    // Three cases: a loop with elements after its start is closed; no element, or a finished loop,
    // starts a new one at the pen; a lone start point is left as it is.
    if (m_pCurVec && !(m_pCurVec->flags & VT_START) && !closed) {
      MessageBeep(0);
      MessageBeep(0);
      CloseTabletLoop();
      ShowHint(kPromptStartLoop);
    } else if (!m_pCurVec || closed) {
      const FPOINT at = TabletToPart();
      m_pLoopStart = Append(VEC(VT_START, at.x, at.y));
      ShowHint(kPromptDigitize);
    }
    if (m_State == 1) {
      m_State = 2;
      ShowStatusLine();
    }
    return;
  }
  // Lines and arcs go on from the current element, so nothing happens before a loop has been
  // started.
  if (!m_pCurVec) return;
  if (m_State == 2 || m_State == 4 || (m_State == 0 && b == 2)) {
    TraceMsg("Button 2 pressed - line");
    MessageBeep(0);
    AddTabletLine();
    ShowHint(kPromptDigitize);
  } else if (m_State == 3 || m_State == 5 || (m_State == 0 && b == 3)) {
    TraceMsg("Button 3 pressed - arc");
    MessageBeep(0);
    StartMode(&DigArcModeProc);
    // The closing arc needs no second pen point. The same press is passed on at once, and the arc
    // runs through this point to the loop's start.
    if (m_State == 5) PassToMode(WM_LBUTTONDOWN);
  } else if (b == 4 && m_pParts) {
    // Button 4 gets this far in state 0, where it takes back the last element by the same command
    // that OnTabletCommand handles.
    m_pParts->PostCommand(kCmdTabletBackUp);
  }
}

void CTabletDigitizeTool::AddTabletLine() {
  if (!m_pCurVec || !m_pLoopStart) return;
  FPOINT at = TabletToPart();
  m_Pending = VEC(VT_LINE, at.x, at.y);
  if (m_State == 4) {
    // A closing line ignores the pen and ends exactly on the loop's start.
    m_Pending.end = m_pLoopStart->end;
    m_Pending.flags |= VT_END;
    Append(m_Pending);
    UpdatePart();
    return;
  }
  if (m_pDriver && m_pDriver->autoSquare) {
    // Turns degrees into radians: a snap angle of 3 becomes about 0.052.
    const double tolerance = m_pDriver->snapAngle / 57.29577950560105;
    const double a = m_pCurVec->end.AngleTo(at);
    VEC* before = m_pVecs ? m_pVecs->GetPrev(m_pCurVec) : nullptr;
    const bool vertical = Near(a, 1.570796327, tolerance) || Near(a, 4.712388981, tolerance);
    // A direction close to the positive x axis can come out just above 0 or just below a full
    // turn, so both ends are tested beside the half turn.
    const bool horizontal = !vertical && (std::fabs(a) < tolerance ||
                                          Near(a, 6.283185308, tolerance) ||
                                          Near(a, 3.141592654, tolerance));
    if (vertical || horizontal) {
      MessageBeep(0);
      // Both ends move halfway to each other, unless the current end is the
      // loop's start, which stays.
      const float d = vertical ? m_pCurVec->end.x - at.x : m_pCurVec->end.y - at.y;
      // Vertical example: the current end has x 10 and the pen 10.4, so d is -0.4. The pen point
      // moves to 10.2 and the current end to 10.2 as well.
      if (!(m_pCurVec->flags & VT_START) && before) {
        at = vertical ? FPOINT(at.x + d / 2, at.y) : FPOINT(at.x, at.y + d / 2);
        FPOINT moved = m_pCurVec->end;
        if (vertical) moved.x -= d / 2;
        else moved.y -= d / 2;
        const bool marks = m_MarksShown;
        if (marks) ToggleMarks();
        // Inverted with its old end to take it off, changed, then inverted with the new one. The
        // marks are off meanwhile, because one of them sits on the node that moves.
        DrawElementXOR(*m_pCurVec, before);
        m_pCurVec->SetEndPoint(moved, before);
        DrawElementXOR(*m_pCurVec, before);
        if (marks) ToggleMarks();
      } else {
        // The pen point takes the whole difference here: 10.4 becomes 10 and the fixed end stays
        // put.
        at = vertical ? FPOINT(at.x + d, at.y) : FPOINT(at.x, at.y + d);
      }
      // m_Pending was built from the raw pen point, so the squared one has to be copied in.
      m_Pending.end = at;
    }
  }
  Append(m_Pending);
}

// Closes by moving the end of the last element onto the loop's start; no element is added.
void CTabletDigitizeTool::CloseTabletLoop() {
  if (!m_pCurVec || !m_pLoopStart) return;
  if (m_pCurVec->end.x == m_pLoopStart->end.x && m_pCurVec->end.y == m_pLoopStart->end.y) {
    TraceMsg("Loop already closed!");
    return;
  }
  VEC* before = m_pVecs ? m_pVecs->GetPrev(m_pCurVec) : nullptr;
  const bool marks = m_MarksShown;
  if (marks) ToggleMarks();
  // The element is taken off while it still has its old end; after SetEndPoint it could no longer
  // be drawn the same way.
  DrawElementXOR(*m_pCurVec, before);
  m_pCurVec->flags |= VT_END;
  m_pCurVec->SetEndPoint(m_pLoopStart->end, before);
  DrawElementXOR(*m_pCurVec, before);
  if (marks) ToggleMarks();
  if (m_pPart) m_pPart->FlagRegen(0, 0, 0, 0);
}

bool CTabletDigitizeTool::OnTabletCommand(UINT id) {
  BufferedStep step(m_pParts);
  switch (id) {
    case kCmdTabletBackUp:
      if (m_pPart && m_pCurVec && m_pVecs) {
        // A pending arc bends from the element that goes: it goes first.
        EndMode();
        VEC* gone = m_pCurVec;
        // The one before is fetched while the element is still in the list, since Remove takes
        // away its place there.
        m_pCurVec = m_pVecs->GetPrev(gone);
        if (gone == m_pLoopStart) m_pLoopStart = nullptr;
        m_pVecs->Remove(gone);
        // Going back past a loop's start lands in the loop before it, whose own start is looked up
        // so that it can be continued or closed.
        if (m_pCurVec && !m_pLoopStart) m_pLoopStart = m_pVecs->FindLoopStart(m_pCurVec);
        m_pPart->RecalcBoundsDefault();
        // A full redraw replaces the inverting here, as the removed element can no longer be drawn
        // to take it off.
        if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
        ShowHint(!m_pCurVec || (m_pCurVec->flags & VT_END) ? kPromptStartLoop : kPromptDigitize);
      }
      return true;
    case kCmdTabletStart: m_State = 1; ShowStatusLine(); return true;
    case kCmdTabletLine: m_State = 2; ShowStatusLine(); return true;
    case kCmdTabletArc: m_State = 3; ShowStatusLine(); return true;
    case kCmdTabletClose:
      if (m_State == 2) {
        m_State = 4;
        // State 4 is set just for this call, so that AddTabletLine takes its closing branch; the
        // tool then waits for a new loop.
        AddTabletLine();
        m_State = 1;
      } else if (m_State == 3) {
        m_State = 5;
        // A waiting arc is finished by a simulated press, which in state 5 bends it to the loop's
        // start. With no arc under way there is nothing to close, and the state simply goes back
        // to 1.
        if (m_pMode && m_pMode->proc == &DigArcModeProc) PassToMode(WM_LBUTTONDOWN);
        else m_State = 1;
      }
      ShowStatusLine();
      return true;
    default:
      return false;
  }
}

LRESULT CTabletDigitizeTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // 0 tells the editor the tool took the command.
      if (OnTabletCommand(LOWORD(wParam))) return 0;
      return CEditTool::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
      // Mouse moves matter only to a running mode; otherwise the base tool handles them.
      if (!m_pMode) return CEditTool::WindowProc(message, wParam, lParam);
      {
        BufferedStep step(m_pParts);
        PassToMode(WM_MOUSEMOVE);
      }
      return 0;
    case WT_PACKET: {
      // The pen's point on the view, on the layout: the driver's position.
      if (!m_pDriver || !m_pParts) return 1;
      // Window pixels are turned into layout units before the driver sees them. Its OnPacket then
      // decides whether there is an event to process.
      const FPOINT at = m_pParts->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (m_pDriver->OnPacket(DigitizerPacket{at.x, at.y, static_cast<unsigned>(wParam)}))
        ProcessTabletEvent();
      return 1;
    }
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT TabletDigitizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CTabletDigitizeTool();
    made->Init(editor);
    // A tool that could not start is deleted at once, and 0 tells the caller that there is none.
    if (!made->StartTabletTool(parts)) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  // The driver, the timer and the inverted drawing are released while the tool still exists,
  // before the message goes on to the common handling.
  if (message == WM_DESTROY)
    if (auto* self = dynamic_cast<CTabletDigitizeTool*>(tool)) self->EndTabletTool();
  return DispatchToTool<CTabletDigitizeTool>(tool, message, wParam, lParam);
}
