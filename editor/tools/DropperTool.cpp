/*
 * Implements a colour picker on the part editor's tool slots: Start binds it to the current part,
 * each mouse move stores the pixel under the pointer, and a press applies the stored colour as one
 * undoable fill change. DropperToolProc creates the tool and passes later messages on. Init must
 * run before Start, because it clears the cursor, tool id and graphic that Start sets.
 */
#include "editor/tools/DropperTool.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/tools/PartEditorToolProc.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kCursorDropper = 23248;

}  // namespace

void DROPPER_TOOL::Start(CPartEditor* editor) {
  parts_ = editor;
  m_hCursor = LoadResCursor(kCursorDropper);
  m_ToolId = static_cast<int>(kCmdDropperTool);
  SetGraphic(editor ? editor->GetCurPart() : nullptr);
}

LRESULT DROPPER_TOOL::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  // The cast through short keeps the sign of a captured pointer left of or above the window: a low
  // word of 0xFFFB is -5, not 65531.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  if (HDC dc = parts_->GetDeviceContext()) {
    const COLORREF pixel = GetPixel(dc, x, y);
    // GetPixel answers CLR_INVALID outside the clipping region; the previous pick then stays in
    // force.
    if (pixel != CLR_INVALID) {
      CColor6 colour;
      colour.InitFromCOLORREF(pixel);
      picked_ = colour;
      havePick_ = true;
      TraceMsg("picked_color = 0x%X", static_cast<unsigned>(pixel));
    }
  }
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

LRESULT DROPPER_TOOL::OnButtonDown(WPARAM keys, LPARAM lParam) {
  // The pixel under the press, also when the pointer did not move first.
  OnMouseMove(keys, lParam);
  if (CGraphic* g = m_pPart; g && havePick_ && CGraphic::IsValidGraphic(g)) {
    // The action is opened before the fill changes and committed after the update, so the change
    // lies between the two.
    auto* action = new COVDeepAction("Dropper", g, false, 0, __LINE__, __FILE__);
    g->SetFillColor(picked_, 0);
    g->Update(0, 0);
    action->Commit();
  }
  EndTool();
  return 0;
}

LRESULT DROPPER_TOOL::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnButtonDown(wParam, lParam);
    case WM_SETFOCUS:
    case WM_PAINT:
    case 2083:
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == 1) return 0;
      if (LOWORD(wParam) == 2) {
        EndTool();
        return 0;
      }
      return 1;
    default:
      return 1;
  }
}

LRESULT DropperToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Answering 0 refuses creation, and CreateEditTool then tries its fallback factory.
    if (!parts || !parts->GetCurPart()) return 0;
    auto* made = new DROPPER_TOOL();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return RunPartEditorTool<DROPPER_TOOL>(tool, message, wParam, lParam);
}
