#include "editor/tools/TabletDigitizeTool.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "devices/Digitizer.h"
#include "devices/DigitizerDrivers.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Timers.h"
#include "services/resources/ResourceAccelerators.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr unsigned kTabletKeys = 388;
constexpr UINT kPollMs = 200;
constexpr int kPromptLowerLeft = 7710, kPromptUpperRight = 7711, kPromptDigitize = 7712,
              kPromptArcEnd = 7713, kPromptStartLoop = 7714, kPromptInitializing = 7792;

// The running tablet tool, which the poll timer's callback reaches.
CTabletDigitizeTool* g_TabletTool = nullptr;

const char* const kStatusLines[] = {
    nullptr,
    "DIGITIZE - Start: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Line: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Arc: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Line + Close: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
    "DIGITIZE - Arc + Close: Z=Line Mode, A=Arc Mode, C=Close, S=Start Loop",
};

void PollTimer(HWND, UINT, UINT_PTR, DWORD) {
  CTabletDigitizeTool* tool = g_TabletTool;
  if (tool && tool->m_pDriver && tool->m_pDriver->Poll()) tool->ProcessTabletEvent();
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

}  // namespace

HACCEL CTabletDigitizeTool::ToolAccelTableHandle() const {
  static const HACCEL keys = LoadResAccelerators(kTabletKeys);
  return keys;
}

bool CTabletDigitizeTool::StartTabletTool(CPartEditor* editor) {
  m_pParts = editor;
  m_ToolId = kTabletToolId;
  m_pDriver = Digitizers().current;
  if (!m_pDriver || !m_pDriver->Open()) return false;
  m_Bounds.left = -10000000.0f;
  m_pReserved = ToolAccelTableHandle();
  CGraphic* part = editor->GetCurPart();
  if (!part) {
    CGraphic work;
    work.Create(nullptr, nullptr, false);
    work.Org = FPOINT(0, 0);
    part = editor->AddPartOnLayer(work, true, false, 0);
  }
  if (!part) {
    m_pDriver->Close();
    return false;
  }
  SetGraphic(part);
  m_pPart = part;
  m_pVecs = part->Vecs;
  m_pCurVec = m_pLoopStart = nullptr;
  ShowHint(kPromptInitializing);
  if (m_pDriver->SkipsBoundsSetup()) {
    m_State = 1;
    ShowStatusLine();
  } else {
    m_State = 0;
    TraceMsg("CreateMode(DigSetup)");
    m_SubMode = kBoundsMode;
    m_Bounds.left = -10000000.0f;
    m_pDriver->SetMode(DRM_POINT);
    ShowHint(kPromptLowerLeft);
  }
  if (!m_pDriver->DeliversPackets()) m_TabletTimer = SetTimer(nullptr, 0, kPollMs, &PollTimer);
  g_TabletTool = this;
  CGraphicsEditor::EnableCommand(kCmdDigitizeTool);
  return true;
}

void CTabletDigitizeTool::EndTabletTool() {
  if (g_TabletTool == this) g_TabletTool = nullptr;
  if (m_pPart && m_pVecs && m_pVecs->GetCount() > 0) {
    CGraphic::RecalcBoundsKeepPlace(m_pPart);
    if (m_pLoopStart) m_pPart->CalcLoopDirection(m_pLoopStart, 0);
  }
  if (m_pDriver) m_pDriver->Close();
  if (m_TabletTimer) KillTimer(nullptr, m_TabletTimer);
  m_TabletTimer = 0;
  CGraphicsEditor::DisableCommand(kCmdDigitizeTool);
}

FPOINT CTabletDigitizeTool::TabletToLayout() const {
  const float tx = m_pDriver ? m_pDriver->x : 0, ty = m_pDriver ? m_pDriver->y : 0;
  if (m_State != 0) return FPOINT(tx, ty);
  const float y = m_Bounds.top < m_Bounds.bottom ? m_Bounds.bottom - ty : ty - m_Bounds.bottom;
  return FPOINT(tx - m_Bounds.left, y);
}

void CTabletDigitizeTool::ShowStatusLine() {
  if (m_State >= 1 && m_State <= 5) SetInfoBarText(kStatusLines[m_State], 0, 0);
}

VEC* CTabletDigitizeTool::Append(const VEC& element) {
  VEC* added = m_pPart ? m_pPart->AddVector(element, false, false, true) : nullptr;
  if (added) m_pCurVec = added;
  return added;
}

void CTabletDigitizeTool::Refresh() {
  if (!m_pPart) return;
  CGraphic::RecalcBoundsKeepPlace(m_pPart);
  m_pPart->RegenAndUpdate(0);
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

void CTabletDigitizeTool::BoundsButton() {
  const int b = m_pDriver->button;
  TraceMsg("DigSetup(%d)", b);
  if (b != 1) return;
  const float tx = m_pDriver->x, ty = m_pDriver->y;
  if (m_Bounds.left == -10000000.0f) {
    m_Bounds.left = tx;
    m_Bounds.bottom = ty;
    m_pDriver->SetMode(DRM_POINT);
    ShowHint(kPromptUpperRight);
    return;
  }
  if (tx != m_Bounds.left && ty != m_Bounds.bottom) {
    m_Bounds.right = tx;
    m_Bounds.top = ty;
    m_pDriver->SetMode(DRM_POINT);
    ShowHint(kPromptStartLoop);
    TraceMsg("DestroyMode(DigSetup)");
    m_SubMode = kNoMode;
    return;
  }
  // Corners on one line give no area: the set-up starts again.
  MessageBeep(0);
  m_Bounds.left = -10000000.0f;
  m_pDriver->SetMode(DRM_POINT);
  ShowHint(kPromptLowerLeft);
}

void CTabletDigitizeTool::StartArcMode() {
  m_SubMode = kArcMode;
  m_ArcMiddle = TabletToLayout();
  ShowHint(kPromptArcEnd);
}

void CTabletDigitizeTool::ArcButton() {
  TraceMsg("DigArc: second button pressed");
  if (!m_pCurVec) {
    m_SubMode = kNoMode;
    return;
  }
  const FPOINT start = m_pCurVec->end;
  if (m_State == 5) {
    m_Pending.SetArcFrom3Points(start, m_ArcMiddle, m_pLoopStart->end, VT_ARC);
    m_Pending.flags |= VT_END;
    Append(m_Pending);
    Refresh();
    m_State = 1;
    ShowStatusLine();
  } else {
    m_pDriver->SetMode(DRM_POINT);
    m_Pending.SetArcFrom3Points(start, m_ArcMiddle, TabletToLayout(), VT_ARC);
    Append(m_Pending);
    Refresh();
    MessageBeep(0);
    ShowHint(kPromptDigitize);
  }
  m_SubMode = kNoMode;
}

void CTabletDigitizeTool::ProcessTabletEvent() {
  if (!m_pDriver) return;
  const unsigned flags = m_pDriver->eventFlags;
  const int b = m_pDriver->button;
  const bool pressed = (flags & kDigPressed) != 0;
  if (m_SubMode != kNoMode) {
    if (!pressed) return;
    TraceMsg("Mode Button Pressed");
    if (m_SubMode == kBoundsMode) {
      BoundsButton();
    } else {
      const bool arcAction = m_State == 3 || m_State == 5 || (m_State == 0 && b == 3);
      if (b == 3 || arcAction) ArcButton();
    }
    return;
  }
  if (!pressed) return;
  if (m_State != 0 && b == 3) {
    static const int kToggle[] = {0, 1, 3, 2, 5, 4};
    m_State = kToggle[m_State];
    ShowStatusLine();
    return;
  }
  if (m_State == 1 || (m_State == 0 && b == 1)) {
    TraceMsg("Button 1 pressed");
    const bool closed = m_pCurVec && (m_pCurVec->flags & VT_END);
    if (m_pCurVec && !(m_pCurVec->flags & VT_START) && !closed) {
      MessageBeep(0);
      MessageBeep(0);
      CloseTabletLoop();
      ShowHint(kPromptStartLoop);
    } else if (!m_pCurVec || closed) {
      const FPOINT at = TabletToLayout();
      m_pLoopStart = Append(VEC(VT_START, at.x, at.y));
      Refresh();
      ShowHint(kPromptDigitize);
    }
    if (m_State == 1) {
      m_State = 2;
      ShowStatusLine();
    }
    return;
  }
  if (!m_pCurVec) return;
  if (m_State == 2 || m_State == 4 || (m_State == 0 && b == 2)) {
    TraceMsg("Button 2 pressed - line");
    MessageBeep(0);
    AddTabletLine();
    ShowHint(kPromptDigitize);
  } else if (m_State == 3 || m_State == 5 || (m_State == 0 && b == 3)) {
    TraceMsg("Button 3 pressed - arc");
    MessageBeep(0);
    StartArcMode();
    if (m_State == 5) ArcButton();
  } else if (b == 4 && m_pParts) {
    m_pParts->PostCommand(kCmdTabletBackUp);
  }
}

void CTabletDigitizeTool::AddTabletLine() {
  if (!m_pCurVec || !m_pLoopStart) return;
  FPOINT at = TabletToLayout();
  m_Pending = VEC(VT_LINE, at.x, at.y);
  if (m_State == 4) {
    m_Pending.end = m_pLoopStart->end;
    m_Pending.flags |= VT_END;
    Append(m_Pending);
    Refresh();
    return;
  }
  if (m_pDriver && m_pDriver->autoSquare) {
    const double tolerance = m_pDriver->snapAngle / 57.29577950560105;
    const double a = m_pCurVec->end.AngleTo(at);
    VEC* before = m_pVecs ? m_pVecs->GetPrev(m_pCurVec) : nullptr;
    const bool vertical = Near(a, 1.570796327, tolerance) || Near(a, 4.712388981, tolerance);
    const bool horizontal = !vertical && (std::fabs(a) < tolerance ||
                                          Near(a, 6.283185308, tolerance) ||
                                          Near(a, 3.141592654, tolerance));
    if (vertical || horizontal) {
      MessageBeep(0);
      // Both ends move halfway to each other, unless the current end is the
      // loop's start, which stays.
      const float d = vertical ? m_pCurVec->end.x - at.x : m_pCurVec->end.y - at.y;
      if (!(m_pCurVec->flags & VT_START) && before) {
        at = vertical ? FPOINT(at.x + d / 2, at.y) : FPOINT(at.x, at.y + d / 2);
        FPOINT moved = m_pCurVec->end;
        if (vertical) moved.x -= d / 2;
        else moved.y -= d / 2;
        m_pCurVec->SetEndPoint(moved, before);
      } else {
        at = vertical ? FPOINT(at.x + d, at.y) : FPOINT(at.x, at.y + d);
      }
      m_Pending.end = at;
    }
  }
  Append(m_Pending);
  Refresh();
}

void CTabletDigitizeTool::CloseTabletLoop() {
  if (!m_pCurVec || !m_pLoopStart) return;
  if (m_pCurVec->end.x == m_pLoopStart->end.x && m_pCurVec->end.y == m_pLoopStart->end.y) {
    TraceMsg("Loop already closed!");
    return;
  }
  VEC* before = m_pVecs ? m_pVecs->GetPrev(m_pCurVec) : nullptr;
  m_pCurVec->flags |= VT_END;
  m_pCurVec->SetEndPoint(m_pLoopStart->end, before);
  Refresh();
}

bool CTabletDigitizeTool::OnTabletCommand(UINT id) {
  switch (id) {
    case kCmdTabletBackUp:
      if (m_pPart && m_pCurVec && m_pVecs) {
        VEC* gone = m_pCurVec;
        m_pCurVec = m_pVecs->GetPrev(gone);
        if (gone == m_pLoopStart) m_pLoopStart = nullptr;
        m_pVecs->Remove(gone);
        if (m_pCurVec && !m_pLoopStart) m_pLoopStart = m_pVecs->FindLoopStart(m_pCurVec);
        Refresh();
        ShowHint(!m_pCurVec || (m_pCurVec->flags & VT_END) ? kPromptStartLoop : kPromptDigitize);
      }
      return true;
    case kCmdTabletStart: m_State = 1; ShowStatusLine(); return true;
    case kCmdTabletLine: m_State = 2; ShowStatusLine(); return true;
    case kCmdTabletArc: m_State = 3; ShowStatusLine(); return true;
    case kCmdTabletClose:
      if (m_State == 2) {
        m_State = 4;
        AddTabletLine();
        m_State = 1;
      } else if (m_State == 3) {
        m_State = 5;
        if (m_SubMode == kArcMode) ArcButton();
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
    case WT_PACKET: {
      // The pen's point on the view, on the layout: the driver's position.
      if (!m_pDriver || !m_pParts) return 1;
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
    if (!made->StartTabletTool(parts)) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_DESTROY)
    if (auto* self = dynamic_cast<CTabletDigitizeTool*>(tool)) self->EndTabletTool();
  return DispatchToTool<CTabletDigitizeTool>(tool, message, wParam, lParam);
}
