// CPartEditor: the part editor's window procedure, which gives the current
// mode and the current tool their messages before the graphics editor's
// default procedure.
#include "app/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "editor/EditorMode.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr UINT kMsgRegenAll = 2084;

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

}  // namespace

LRESULT CPartEditor::WindowProc(CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  if (!parts) return CGraphicsEditor::DefaultWindowProc(editor, window, message, wParam, lParam);
  const bool work = window == parts->GetWorkWindow();
  switch (message) {
    case WM_DESTROY:
      if (window == GetEditorHwnd()) SaveGlobals();
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ACTIVATEAPP:
    case WM_MOUSEACTIVATE:
    case WM_KEYDOWN:
    case WM_CHAR:
      if (OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      if (work && OfferToModeOrTool(editor, message, wParam, lParam) == Offer::Taken) return 0;
      break;
    case WM_LBUTTONDOWN:
      if (editor->m_pMode) break;
      if (work) OfferToTool(editor, message, wParam, lParam);
      return 1;
    case WM_LBUTTONDBLCLK:
      if (work) OfferToModeOrTool(editor, message, wParam, lParam);
      return 1;
    case WM_COMMAND:
      // The layout window procedure offered the command to the tool before
      // its command chain; it is not offered a second time here, so that a
      // command acts once.
      TraceMsg("Parteditor: WM_COMMAND: %d", static_cast<int>(LOWORD(wParam)));
      break;
    case kMsgClearEditor:
      parts->DeleteAllData();
      break;
    case kMsgEndModes:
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
