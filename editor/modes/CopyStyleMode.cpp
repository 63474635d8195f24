/*
 * Copies a design style between two graphics by a click. StartCopyStyleMode ends the running mode
 * and creates this one through CopyStyleModeProc, which remembers the current object. A mouse move
 * then sets the pointer, and a click hands both graphics to CopyStyleBetween. The remembered
 * object is a plain pointer, so it is looked up in the editor's lists before it is used.
 */
#include "editor/modes/CopyStyleMode.h"

#include "core/undo/ActionGroupScope.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/records/DesignStyle.h"
#include "layers/StylePropsDlg.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kCursorOverSpace = 23253;
constexpr unsigned kCursorOverGraphic = 23254;

void ShowCursorFor(bool overGraphic) {
  if (HCURSOR cursor = LoadResCursor(overGraphic ? kCursorOverGraphic : kCursorOverSpace))
    SetCursor(cursor);
}

// The graphic is still one of the editor's (it may have been deleted
// while the mode ran).
bool StillInLayout(CPartEditor& editor, const CBaseGraphic* graphic) {
  return graphic && ((editor.GetGraphicList() && editor.GetGraphicList()->ContainsPresent(graphic)) ||
                     (editor.GetGroupList() && editor.GetGroupList()->ContainsPresent(graphic)));
}

}  // namespace

bool CopyStyleBetween(CPartEditor& editor, CBaseGraphic* source, CBaseGraphic* clicked,
                      bool copyTo) {
  CBaseGraphic* from = copyTo ? source : clicked;
  CBaseGraphic* to = copyTo ? clicked : source;
  if (!from || !to) return false;
  // The dialog works on this local style, so Cancel leaves the target as it was.
  CDesignStyle style(from->Style.GetName());
  style.CopyStyleFrom(from);
  CStylePropsDlg dialog(GetEditorHwnd(), &style);
  if (dialog.DoModal() != IDOK) return false;
  {
    // The inner block ends the undo group before the selection changes.
    CActionGroupScope group(copyTo ? "Copy Style To" : "Copy Style From", __LINE__, __FILE__);
    style.ApplyTo(to);
  }
  editor.SelectGraphic(to);
  return true;
}

std::intptr_t CopyStyleModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam) {
  auto* copy = static_cast<CCopyStyleMode*>(mode);
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("CopyStyleFrom");
    case kModeCreate: {
      auto* source = reinterpret_cast<CBaseGraphic*>(lParam);
      if (!source) return 0;
      auto* made = new CCopyStyleMode;
      // Kind 1 copies to the clicked graphic; any other value copies from it.
      made->copyTo = wParam == kCopyStyleTo;
      made->source = source;
      ShowCursorFor(false);
      // The new object stays alive until kModeDestroy comes back with it and deletes it.
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      delete copy;
      return 0;
    case WM_MOUSEMOVE:
      if (!copy || !parts) return 1;
      ShowCursorFor(parts->PickAtPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) !=
                    nullptr);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!copy || !parts) return 1;
      CBaseGraphic* clicked = parts->PickAtPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (!clicked) return 0;
      // A source deleted while the mode ran ends it without a copy.
      if (StillInLayout(*parts, copy->source))
        CopyStyleBetween(*parts, copy->source, clicked, copy->copyTo);
      // The result of the copy is not looked at, so Cancel in the dialog ends the mode just as OK
      // does.
      return 1;
    }
    default:
      return 0;
  }
}

CEditorMode* StartCopyStyleMode(CPartEditor& editor, int kind) {
  // The old mode goes first, even when no current object is found afterwards. Storing the result
  // keeps m_pMode from naming the deleted mode.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  CBaseGraphic* source = editor.GetCurrentObject();
  if (!source) {
    MessageBeep(0);
    return nullptr;
  }
  // The kind and the source arrive in the procedure as wParam and lParam of kModeCreate.
  editor.m_pMode = CreateMode(&CopyStyleModeProc, &editor, kind, reinterpret_cast<LPARAM>(source));
  return editor.m_pMode;
}
