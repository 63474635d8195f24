/*
 * Shows one colour in a small window and passes every new one on to the owner. A click runs the
 * picker dialog modally; while it is open, the closing message makes the well copy the dialog's
 * colour, send it to the preview window and then to the owner. The wells share one static pointer
 * to the active well, which Paint reads to decide on the frame, so a change of active well needs a
 * repaint of both the old and the new one.
 */
#include "ui/colour/ColorPickCtrl.h"

#include <cstdio>

#include "core/startup/LibInit.h"
#include "editor/LayoutEditor.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"
#include "ui/dialogs/PickColorDlg.h"

CColorPickCtrl* CColorPickCtrl::activeWell_ = nullptr;

UINT CColorPickCtrl::UpdateColorMessage() {
  // The name is registered on the first call only. Windows gives the same number to every caller
  // that registers the same string, so owners can compare against this function.
  static const UINT id = RegisterWindowMessage("KV6_WM_UPDATECOLOR");
  return id;
}

CColorPickCtrl::CColorPickCtrl(CWnd* owner, int kind, int pickerFlag, unsigned string1,
                               unsigned string2, unsigned string3, unsigned string4)
    : owner_(owner),
      kind_(kind),
      pickerFlag_(pickerFlag),
      strings_{string1, string2, string3, string4} {
  color_.InitFromCOLORREF(0);
}

CColorPickCtrl::~CColorPickCtrl() {
  // The static pointer must not outlive the well it names, because the next SetActiveWell would
  // follow it.
  if (activeWell_ == this) activeWell_ = nullptr;
}

bool CColorPickCtrl::CreateWell(const RECT& rect, HWND parent, UINT id, const char* text) {
  return CreateEx(0, nullptr, text, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorPickCtrl::TellOwner() {
  // The message carries the address of color_, not a copy. SendMessage returns only after the
  // owner has handled it, so an owner that wants the colour later has to copy it.
  if (owner_ && owner_->GetSafeHwnd())
    owner_->SendMessage(UpdateColorMessage(), reinterpret_cast<WPARAM>(&color_),
                        static_cast<LPARAM>(kind_));
}

void CColorPickCtrl::SetColor(const CColor6& color) {
  if (color.IsSet()) {
    noColor_ = 0;
    color_ = color;
  } else {
    ClearColor();
  }
  if (m_hWnd) Invalidate(true);
  TellOwner();
}

// Unlike SetColor, this does not tell the owner; a caller that clears the well directly has to do
// so itself if the owner should know.
void CColorPickCtrl::ClearColor() {
  noColor_ = 1;
  for (WORD& c : color_.value.comp) c = 0;
  color_.value.model = CM_NONE;
  if (m_hWnd) Invalidate(true);
}

void CColorPickCtrl::SetActiveWell(CColorPickCtrl* well) {
  // The well that was active loses its frame.
  CColorPickCtrl* previous = activeWell_;
  activeWell_ = well;
  // The erase matters: Paint leaves the outermost pixels of a coloured, inactive well alone, so
  // the old frame goes only with the background.
  if (previous && previous != well && previous->m_hWnd) previous->Invalidate(true);
}

void CColorPickCtrl::MakeActive() {
  SetActiveWell(this);
  if (m_hWnd) Invalidate(true);
}

INT_PTR CColorPickCtrl::ShowPicker(const char*) {
  INT_PTR result = 0;
  // The picker is modal: while it is shown a second request has nothing to
  // do.
  if (!picker_ && pickerFlag_ != 0) {
    char key[32];
    std::snprintf(key, sizeof key, "ColorPicker%d", kind_);
    // The dialog starts from a copy, so a change to color_ while it is open does not alter its
    // starting colour.
    const CColor6 start = color_;
    CPickColorDlg dialog(noColor_ ? nullptr : &start, m_hWnd, pickerFlag_, kind_, key);
    if (previewWindow_) dialog.SetPreviewWindow(previewWindow_);
    // The dialog lives on this stack frame, so picker_ is valid only during DoModal. It also
    // blocks a second picker, and OnPickerClosed needs it set to read the result.
    picker_ = &dialog;
    result = dialog.DoModal(m_hWnd ? GetParent() : nullptr);
    picker_ = nullptr;
  }
  SetActiveWell(this);
  if (m_hWnd) Invalidate(false);
  if (linked_ && linked_->GetSafeHwnd()) linked_->Invalidate(false);
  return result;
}

void CColorPickCtrl::OnPickerClosed() {
  // A closing message that arrives after DoModal has returned finds no dialog to read and is
  // ignored.
  if (!picker_) return;
  color_ = picker_->GetColor();
  noColor_ = color_.IsUnset() ? 1 : 0;
  HWND target = previewWindow_;
  if (!target)
    if (CLayoutEditor* editor = GetCurrentEditor()) target = editor->GetWorkWindow();
  if (target)
    ::SendMessage(target, kMsgColorPreview, static_cast<WPARAM>(kind_),
                  reinterpret_cast<LPARAM>(&color_));
  TellOwner();
  if (m_hWnd) Invalidate(true);
}

void CColorPickCtrl::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    if (!noColor_ && color_.IsSet()) {
      CTempBrush fill(dc, color_.ToCOLORREF());
      // Rectangle leaves out its right and bottom edges: in a 20 by 20 client area it covers
      // pixels 1 to 18, which keeps pixels 0 and 19 free for the active frame.
      Rectangle(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
      if (activeWell_ == this) {
        CTempPen frame(dc, RGB(0x32, 0x32, 0x32), PS_SOLID, 1);
        MoveToEx(dc, client.left, client.top, nullptr);
        LineTo(dc, client.right - 1, client.top);
        LineTo(dc, client.right - 1, client.bottom - 1);
        LineTo(dc, client.left, client.bottom - 1);
        LineTo(dc, client.left, client.top);
      }
    } else {
      CTempBrush white(dc, RGB(255, 255, 255));
      Rectangle(dc, client.left, client.top, client.right, client.bottom);
      MoveToEx(dc, client.left, client.top, nullptr);
      LineTo(dc, client.right - 1, client.bottom - 1);
      MoveToEx(dc, client.right - 1, client.top, nullptr);
      LineTo(dc, client.left, client.bottom - 1);
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorPickCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      if (opensOnClick_) {
        ShowPicker(GetWindowText().c_str());
        MakeActive();
      }
      return CWnd::WindowProc(msg, wParam, lParam);
    case kMsgColorPreview:
      // A colour message from inside the well goes on to the owner.
      if (owner_ && owner_->GetSafeHwnd()) return owner_->SendMessage(msg, wParam, lParam);
      return 0;
    case kMsgColorPickerClosed:
      OnPickerClosed();
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
