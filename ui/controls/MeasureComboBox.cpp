// The stepping length combo box.
#include "ui/controls/MeasureComboBox.h"

#include <cstdlib>
#include <string>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "ui/controls/EditBoxOwner.h"
#include "ui/propbars/PropBar.h"

namespace {

// Answered 1, as the edit boxes answer it.
constexpr UINT kMsgIsMeasureControl = 2653;
constexpr int kPreview = 2;

}  // namespace

void CMeasureComboBox::StepValue(int direction) {
  const std::string text = GetWindowText();
  // atof stops at the first character that is no part of a number, so a unit after it is ignored;
  // text without a leading number counts as 0.
  const double inches = DisplayUnitsToInches(std::atof(text.c_str()));
  const double stepped = direction > 0 ? inches + step_ : inches - step_;
  SetWindowText(FormatLengthWithUnit(stepped, -1, true));
  // The new text is in the box before the owner is asked, so Apply can read it.
  if (owner_ && owner_->GetSafeHwnd()) owner_->Apply(this, kPreview);
}

LRESULT CMeasureComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEWHEEL:
      // The wheel delta is signed: -120 arrives as 65416 in the high word and would step up
      // without the cast to SHORT.
      StepValue(static_cast<SHORT>(HIWORD(wParam)) > 0 ? 1 : -1);
      return 0;
    case WM_KEYDOWN:
      TraceMsg("OnMeasureComboBox::nKeyDown(%d)", static_cast<int>(wParam));
      // An open list needs the arrow keys to move through its entries; when closed, the key stops
      // here, or the base class would change the selection as well.
      if ((wParam == VK_UP || wParam == VK_DOWN) && !SendMessage(CB_GETDROPPEDSTATE, 0, 0)) {
        TraceMsg(wParam == VK_UP ? "increment" : "decrement");
        StepValue(wParam == VK_UP ? 1 : -1);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      TraceMsg("OnSetFocus");
      // 0 to -1 selects the whole text, so typing replaces it.
      SetEditSel(0, -1);
      if (owner_) SetFocusedBar(owner_);
      break;
    case WM_KILLFOCUS:
      TraceMsg("OnKillFocus");
      SetEditSel(0, -1);
      SetFocusedBar(nullptr);
      break;
    case WM_CHAR:
      TraceMsg("OMeasureComboBox::OnChar(%d)", static_cast<int>(wParam));
      if (wParam == '.') TraceMsg("measure combo del");
      break;
    case kMsgIsMeasureControl:
      return 1;
    default:
      break;
  }
  return CComboBox::WindowProc(msg, wParam, lParam);
}
