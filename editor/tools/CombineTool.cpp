/*
 * Shows details of a font character in the info bar and builds a new character from two existing
 * ones. Start keeps the current object in first_; later clicks change the editor's selection but
 * leave first_ alone, so a double-click has both characters at hand. The message code uses parts_
 * without a test and therefore needs a Start that returned true.
 */
#include "editor/tools/CombineTool.h"

#include <cstdio>
#include <string>

#include "core/Units.h"
#include "editor/PartEditor.h"
#include "editor/tools/PartEditorToolProc.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr unsigned kCursorCombine = 22;
constexpr int kCombinedCode = 95;
constexpr UINT kCmdEndFontTool = 228;

}  // namespace

void ShowCharacterInfo(CGraphic* part, CEditTool* tool, CPartEditor& editor) {
  char text[200];
  if (part) {
    editor.SelectGraphic(part);
    if (tool) tool->SetGraphic(part);
    const std::string x = FormatLength(part->Org.x, 0, -1);
    const std::string y = FormatLength(part->Org.y, 1, -1);
    const std::string advance = FormatLength(part->Size.cx, 0, -1);
    const std::string height = FormatLength(part->Size.cy, 1, -1);
    // An empty name is shown as a space, and snprintf cuts off a text that would not fit into the
    // buffer.
    std::snprintf(text, sizeof text, "%c   (%s, %s)    %s  x  %s", part->Name[0] ? part->Name[0] : ' ',
                  x.c_str(), y.c_str(), advance.c_str(), height.c_str());
  } else {
    std::snprintf(text, sizeof text, "%ld Characters",
                  static_cast<long>(editor.GetCharacters().size()));
  }
  SetInfoBarText(text, RGB(0, 0, 0), 0);
}

bool COMBINETOOL::Start(CPartEditor* editor) {
  parts_ = editor;
  if (!editor) return false;
  first_ = dynamic_cast<CGraphic*>(editor->GetCurrentObject());
  if (!first_) return false;
  m_ToolId = kCombineToolId;
  ShowCharacterInfo(first_, this, *editor);
  m_hCursor = LoadResCursor(kCursorCombine);
  if (m_hCursor) SetCursor(m_hCursor);
  return true;
}

LRESULT COMBINETOOL::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (m_hCursor) SetCursor(m_hCursor);
      return 0;
    case WM_LBUTTONDOWN: {
      if (parts_->GetCharacters().empty() && parts_->GetGuideCount() == 0) return 0;
      const int x = static_cast<short>(LOWORD(lParam));
      const int y = static_cast<short>(HIWORD(lParam));
      auto* hit = dynamic_cast<CGraphic*>(parts_->HitTestGraphics(x, y, 0, 0xFFFFFFFF));
      // A click that hits no character keeps the previous selection and its info.
      if (hit) ShowCharacterInfo(hit, this, *parts_);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // Windows sends a button-down message before the double-click message, so the character
      // under the pointer has already become the current object.
      auto* accent = dynamic_cast<CGraphic*>(parts_->GetCurrentObject());
      if (!accent) return 0;
      CGraphic* made = CombineChars(*parts_, first_, accent, kCombinedCode);
      // The layout is rebuilt before the info is shown, so the printed place is the one after the
      // rebuild. If made is null, the info bar shows the character count instead.
      parts_->LayoutCharacters(true);
      parts_->RecalcLayout(true, true);
      ShowCharacterInfo(made, this, *parts_);
      // Posted: the command ends this tool, which must not happen inside
      // its own message.
      if (HWND work = parts_->GetWorkWindow()) PostMessage(work, WM_COMMAND, kCmdEndFontTool, 0);
      return 0;
    }
    case WM_LBUTTONUP:
      return 0;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT CombineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  return PartEditorToolProc<COMBINETOOL>(tool, editor, message, wParam, lParam);
}
