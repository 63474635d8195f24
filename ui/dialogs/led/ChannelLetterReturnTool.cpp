// The return tape tool: the dialog's owner and the start point clicks.
#include "ui/dialogs/led/ChannelLetterReturnTool.h"

#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "ui/dialogs/led/ChannelLetterReturnTapeDlg.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"

CChannelLetterReturnTool::CChannelLetterReturnTool() = default;

// Defined here, where the dialog's class is complete, because the unique_ptr member must be able
// to delete it.
CChannelLetterReturnTool::~CChannelLetterReturnTool() = default;

bool CChannelLetterReturnTool::Begin(CPartEditor* editor, HWND owner) {
  if (!editor || !editor->GetCurPart()) return false;
  Start(editor);
  // Remembered so that OnDestroy restores this same part even when another has become current by
  // then.
  part_ = editor->GetCurPart();
  dialog_ = std::make_unique<CChannelLetterReturnTapeDlg>(*editor);
  dialog_->Create(owner);
  return true;
}

void CChannelLetterReturnTool::OnPaint() {
  if (dialog_ && dialog_->IsOffsetCreated() && part_) part_->DrawNodeMarkers(true, PATCOPY);
}

LRESULT CChannelLetterReturnTool::OnMouseMove(WPARAM keys, LPARAM point) {
  if (dialog_ && dialog_->IsOffsetCreated()) return CChangeSEPTool::OnMouseMove(keys, point);
  return 0;
}

LRESULT CChannelLetterReturnTool::OnLButtonDown(WPARAM keys, LPARAM point) {
  if (!dialog_ || !dialog_->IsOffsetCreated()) {
    MessageBeep(MB_OK);
    return 0;
  }
  return CChangeSEPTool::OnLButtonDown(keys, point);
}

// Replaces the base tool's handling: the release only frees the mouse, and the start point work
// stays with the button down.
LRESULT CChannelLetterReturnTool::OnLButtonUp(WPARAM, LPARAM) {
  ReleaseCapture();
  return 0;
}

void CChannelLetterReturnTool::OnDestroy() {
  // The dialog closes its undo step and window while the editor and the base tool are still in
  // place.
  if (dialog_) dialog_->End();
  dialog_.reset();
  // The part may have been deleted while the tool ran, so the pointer is checked before it is
  // used.
  if (CBaseGraphic::IsValid(part_)) {
    part_->Flags &= static_cast<WORD>(~PF_NOCOLOR);
    part_->Update(0, 0);
  }
  CChangeSEPTool::OnDestroy();
}

LRESULT ReturnTapeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  // The create message comes before there is a tool, so it is handled apart from the dispatch. It
  // answers with the new tool's pointer, or 0 when the editor is no part editor or has no current
  // part.
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurPart()) return 0;
    auto* made = new CChannelLetterReturnTool();
    made->Init(editor);
    // The dialog belongs to the work window's parent, or to the work window itself when it has no
    // parent.
    HWND owner = parts->GetWorkWindow() ? GetParent(parts->GetWorkWindow()) : nullptr;
    made->Begin(parts, owner ? owner : parts->GetWorkWindow());
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CChannelLetterReturnTool>(tool, message, wParam, lParam);
}

void InstallReturnTapeTool() {
  SetLayoutToolFactory(CChannelLetterReturnTool::kCommand, &ReturnTapeToolProc);
}
