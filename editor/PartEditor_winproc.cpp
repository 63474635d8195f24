// CPartEditor: the part editor's window procedure, which offers each
// message to the current mode, the current tool, the guides and the editor
// in a fixed order before the graphics editor's default procedure.
#include "core/logs/Trace.h"
#include "editor/MenuUpdate.h"
#include "editor/PartEditor.h"
#include "editor/guides/GuideDragMode.h"
#include "editor/guides/Guideline.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/ZoomModes.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "ui/propbars/PropBar.h"

namespace {

constexpr UINT kMsgRegenAll = 2084;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_INITMENU = 0x0116;
constexpr WPARAM kDownKeyChar = 40;
constexpr int kHintGuideLocked = -7697;
// The guide property bar.
constexpr int kGuidePropBarId = 1060;

enum class Offer { Taken, NotTaken };

// The mode's procedure, when there is one: a non-zero answer ends the mode.
// Either way a mode that exists takes the message.
Offer OfferToMode(CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM lParam) {
  CEditorMode* mode = editor->m_pMode;
  if (!mode || !mode->proc) return Offer::NotTaken;
  if (mode->proc(mode, editor, message, wParam, lParam))
    editor->m_pMode = DeleteMode(editor->m_pMode, editor);
  return Offer::Taken;
}

// The tool's procedure, when there is one: an answer of 0 consumes the
// message.
Offer OfferToTool(CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM lParam) {
  CEditTool* tool = editor->m_pTool;
  if (!tool || !tool->GetMessageProc()) return Offer::NotTaken;
  return tool->SendToCallback(message, wParam, lParam) == 0 ? Offer::Taken : Offer::NotTaken;
}

Offer OfferToModeOrTool(CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM lParam) {
  if (editor->m_pMode && editor->m_pMode->proc) return OfferToMode(editor, message, wParam, lParam);
  return OfferToTool(editor, message, wParam, lParam);
}

bool AltDown() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

}  // namespace

void CPartEditor::OnWindowDestroy() { SaveGlobals(); }

void CPartEditor::EndCurrentTool() {
  // The layout tool itself is what ending a tool leads back to.
  if (m_pTool && m_pTool->IsToolId(kCmdLayoutTool)) return;
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  if (EDITTOOLPROC factory = GetPartEditToolFactory())
    m_pTool = CreateEditTool(factory, this, 0, 0);
}

LRESULT CPartEditor::WindowProc(CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  if (!parts) return CGraphicsEditor::DefaultWindowProc(editor, window, message, wParam, lParam);
  const bool work = window == parts->GetWorkWindow();
  const bool guidesShown = (parts->GetViewFlags() & kViewShowGuides) != 0;
  switch (message) {
    case WM_DESTROY:
      if (window == GetEditorHwnd()) parts->OnWindowDestroy();
      break;
    case WM_PAINT:
      if (!work) break;
      parts->PaintWorkWnd(window, nullptr);
      return 1;
    case WM_QUERYENDSESSION:
      return parts->QuerySave() ? 1 : 0;
    case WM_CHAR:
      if (wParam == kDownKeyChar) TraceMsg("basepart - Down key");
      [[fallthrough]];
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ACTIVATEAPP:
    case WM_MOUSEACTIVATE:
    case WM_KEYDOWN:
      if (OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
    case WM_COMMAND: {
      TraceMsg("Parteditor: WM_COMMAND: %d", static_cast<int>(LOWORD(wParam)));
      const LRESULT answer = parts->OnCommand(wParam, lParam);
      if (answer == -1) break;
      return 1;
    }
    case WM_INITMENU:
      // The common rules first, for every editor window; the editor's own
      // rules run after this answer.
      UpdatePartEditorMenu(parts, reinterpret_cast<HMENU>(wParam));
      OfferToTool(editor, message, wParam, lParam);
      return 1;
    case WM_MOUSEMOVE: {
      if (work) editor->ShowRulerMarkers(window, lParam);
      CEditTool* tool = editor->m_pTool;
      if (tool && tool->IgnoresGuides()) {
        if (work && OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
        break;
      }
      if (guidesShown && !editor->m_pMode && parts->TrackGuideHover(wParam, lParam)) return 1;
      if (work && OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
    }
    case WM_LBUTTONDOWN: {
      if (editor->m_pMode) break;
      CEditTool* tool = editor->m_pTool;
      if (tool && tool->IgnoresGuides()) {
        if (work && OfferToTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
        if (tool->Query36() || AltDown() || !guidesShown || !parts->SelectGuideAt(lParam)) return 1;
      } else if (AltDown() || !guidesShown || !parts->SelectGuideAt(lParam)) {
        if (work) OfferToModeOrTool(editor, message, wParam, lParam);
        return 1;
      }
      // A click on a shown guide selected it; an unlocked one is dragged.
      if (parts->StartGuideDrag(wParam, lParam)) return 0;
      break;
    }
    case WM_LBUTTONDBLCLK:
      if (work) OfferToModeOrTool(editor, message, wParam, lParam);
      return 1;
    case WM_RBUTTONDOWN:
      if (work) SetFocus(window);
      [[fallthrough]];
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      if (work && OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
    case WM_MBUTTONDOWN:
      // "Globals.MiddleButtonUsage": 0 a zoom click, 1 a hand pan while
      // the button is held; other values leave the button alone.
      if (!work || editor->m_pMode) return 1;
      if (Globals.MiddleButtonUsage == 0) {
        parts->ZoomClick(wParam & ~static_cast<WPARAM>(MK_MBUTTON));
      } else if (Globals.MiddleButtonUsage == 1) {
        editor->m_pMode = CreateMode(&HandPanModeProc, editor, kHandPanByMiddle, lParam);
      }
      return 1;
    case WM_MBUTTONUP:
      if (Globals.MiddleButtonUsage && editor->m_pMode)
        OfferToMode(editor, message, wParam, lParam);
      return 1;
    case WM_RENDERFORMAT:
      return parts->RenderClipboardFormat(static_cast<UINT>(wParam));
    case WM_RENDERALLFORMATS:
      if (!parts->GetGraphicList()) return 1;
      RenderAllDelayedClipboardFormats();
      return 0;
    case WM_DESTROYCLIPBOARD:
      parts->ReleaseClipboardData();
      return 1;
    case kCmdLayoutTool:
      parts->EndCurrentTool();
      return 1;
    case kMsgClearEditor:
      if (editor->m_pDirEditOp) editor->m_pDirEditOp = EndDirectEditOp(editor->m_pDirEditOp);
      parts->DeleteAllData();
      break;
    case kMsgEndModes:
      if (editor->m_pDirEditOp) editor->m_pDirEditOp = EndDirectEditOp(editor->m_pDirEditOp);
      parts->Close();
      break;
    case kMsgRegenAll: {
      void* position = nullptr;
      while (CGraphic* g = parts->GetNextGraphic(position)) g->FlagRegen(0, 0, 0, 0);
      parts->RecalcLayout(true, true);
      return 1;
    }
    default:
      if (OfferToTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
  }
  return CGraphicsEditor::DefaultWindowProc(editor, window, message, wParam, lParam);
}

// ---- Guides under the pointer. The guide property bar drives the guide
// modes; without it the editor selects the guide that was clicked.

Guideline* CPartEditor::GuideAtPoint(LPARAM lParam) const {
  const FPOINT p = WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const double distance = GetSnapDistance();
  void* position = nullptr;
  while (Guideline* guide = GetNextGuide(position)) {
    FPOINT probe = p;
    if (guide->SnapPoint(probe, distance)) return guide;
  }
  return nullptr;
}

bool CPartEditor::TrackGuideHover(WPARAM keys, LPARAM lParam) {
  Guideline* guide = GuideAtPoint(lParam);
  if (!guide) return false;
  // The button held over the selected guide drags it.
  if ((keys & MK_LBUTTON) && (guide->flags & kGuideSelected)) return StartGuideDrag(keys, lParam);
  SetCursor(LoadCursor(nullptr, guide->IsHorizontal() ? IDC_SIZENS
                                : guide->IsVertical() ? IDC_SIZEWE
                                                      : IDC_SIZEALL));
  return true;
}

bool CPartEditor::SelectGuideAt(LPARAM lParam) {
  Guideline* hit = GuideAtPoint(lParam);
  bool changed = false;
  void* position = nullptr;
  while (Guideline* guide = GetNextGuide(position)) {
    const DWORD flags =
        guide == hit ? guide->flags | kGuideSelected : guide->flags & ~kGuideSelected;
    if (flags != guide->flags) changed = true;
    guide->flags = flags;
  }
  if (changed) DBUpdate(kRedrawAll, nullptr);
  if (hit) {
    // The guide bar comes up unless the current bar keeps the guide events.
    CPropBar* bar = CPropBar::GetCurrentPropBar();
    if (!bar || bar->WantsGuideBar()) ActivatePropBar(kGuidePropBarId, 0, false);
    if (bar) bar->OnGuideSelected(hit);
  }
  return hit != nullptr;
}

bool CPartEditor::StartGuideDrag(WPARAM keys, LPARAM) {
  Guideline* guide = FindGuideWithFlags(nullptr, kGuideSelected);
  if (!guide || m_pMode) return false;
  if (guide->flags & kGuideLocked) {
    MessageBeep(0);
    ShowHint(kHintGuideLocked);
    return false;
  }
  // Ctrl drags a new copy and leaves the guide where it is.
  const bool create = (keys & MK_CONTROL) != 0;
  m_pMode = CreateMode(&GuideDragModeProc, this, create ? 1 : 0, reinterpret_cast<LPARAM>(guide));
  return m_pMode != nullptr;
}

