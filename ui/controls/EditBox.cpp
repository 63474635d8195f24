/*
 * Runs an edit control that holds one value as text, checks it against sign rules and a range, and
 * steps it by key or wheel. Typed characters go through OnChar before the control's default
 * handling sees them, while the up and down keys and the wheel go to Spin, which steps the value
 * and then has the owner bar apply it or sends a message to the notify window. Broken sign and
 * number rules are reported in the info bar. The focus messages keep the file-wide record of the
 * focused bar and tell the owner bar which box has the focus.
 */
#include "ui/controls/EditBox.h"

#include <cstring>
#include <vector>

#include "services/resources/ResourceStrings.h"
#include "core/Units.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "ui/controls/EditBoxOwner.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/ValueDragCtrl.h"

namespace {

// The most characters a kind reads from its field.
constexpr int kReadLimit = 198;
// A COLORREF keeps red in its lowest byte, so 255 is pure red. CheckNumberText also uses this
// colour to recognise a rule message.
constexpr COLORREF kRuleColour = 255;

HWND g_toolCharWindow = nullptr;
CEditBoxOwner* g_focusedBar = nullptr;

}  // namespace

CEditBoxOwner* GetFocusedBar() { return g_focusedBar; }
void SetFocusedBar(CEditBoxOwner* bar) { g_focusedBar = bar; }

CEditBox::CEditBox() : CEditBox(0) {}

CEditBox::CEditBox(DWORD styleFlags) : styleFlags_(styleFlags) {
  GetSpinnerMessage();
  GetIsEditBoxMessage();
}

// Windows returns the same number for the same string to every caller in a session, so other
// windows can register the name and recognise the message. The static registers it once.
UINT CEditBox::GetSpinnerMessage() {
  static const UINT message = RegisterWindowMessage("KV6_EDITBOX_SPINNER");
  return message;
}

UINT CEditBox::GetIsEditBoxMessage() {
  static const UINT message = RegisterWindowMessage("KV7_WM_IS_EDIT_BOX");
  return message;
}

void CEditBox::PreCreate(DWORD& style, DWORD& exStyle) {
  style |= WS_VISIBLE;
  exStyle |= WS_EX_CLIENTEDGE;
}

bool CEditBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  if (!CEdit::Create(style, rect, parent, id)) return false;
  // A stock font belongs to the system, so the box never has to delete it.
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  return true;
}

void CEditBox::Spin(int direction) {
  Step(direction);
  // An owner bar that does not apply at once falls through to the notify window, which gets the
  // box's window handle in lParam.
  if (ownerBar_ && ownerBar_->AppliesImmediately()) {
    ownerBar_->Apply(this, kApplyAfterSpin);
  } else if (notifyWindow_) {
    ::SendMessage(notifyWindow_, GetSpinnerMessage(), 0, reinterpret_cast<LPARAM>(m_hWnd));
  }
}

void CEditBox::SetSpinControl(CWnd* spin) {
  // The handle is kept beside the pointer so that GetSpinControl can tell whether the control is
  // still live and return null otherwise.
  spinControl_ = spin;
  spinWindow_ = spin ? spin->m_hWnd : nullptr;
}

CWnd* CEditBox::GetSpinControl() const {
  return CWnd::IsLive(spinControl_, spinWindow_) ? spinControl_ : nullptr;
}

void CEditBox::SetValueDrag(CValueDragCtrl* drag) {
  valueDrag_ = drag;
  valueDragWindow_ = drag ? static_cast<CWnd*>(drag)->m_hWnd : nullptr;
}

// SetRange alone changes only the box's limits; this also passes the range on to the spin control.
void CEditBox::SetLimits(float lower, float upper) {
  SetRange(lower, upper);
  ApplySpinRange();
}

void CEditBox::SetRange(float minimum, float maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void CEditBox::ApplySpinRange() {
  int lower = 0;
  int upper = 0;
  GetSpinRange(lower, upper);
  if (CWnd* spin = GetSpinControl()) {
    // The message wants the upper limit in the low word and the lower in the high word, both as
    // signed 16-bit numbers: for 0 to 100 the low word is 100.
    spin->SendMessage(UDM_SETRANGE, 0,
                              MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
  }
}

float CEditBox::GetStep(int direction, float value) const {
  // With a relative step of 0.1, a value of 200 moves by 20. A value of 0 takes the plain step,
  // since a share of zero would never leave zero.
  if (relativeStep_ && value != 0) return static_cast<float>(direction) * value * step_;
  return static_cast<float>(direction) * step_;
}

bool CEditBox::AddStep(float& value, int direction, float step) {
  // A step of 0 asks for the box's own step. A step passed in must carry its own sign, as
  // direction then only selects which limit applies.
  if (step == 0) step = GetStep(direction, value);
  if (GetKeyState(VK_CONTROL) & 0x8000) step *= 2;
  float next = value + step;
  // Only the limit ahead is applied: 98 plus 5 with a maximum of 100 stops at 100.
  if (direction > 0 && maximum_ != kEditBoxNoLimit && next > maximum_) {
    next = maximum_;
  } else if (direction < 0 && minimum_ != kEditBoxNoLimit && next < minimum_) {
    next = minimum_;
  }
  value = next;
  bool passed = ValidateValue(value, false, nullptr);
  // The caller gets the new value even when it fails the check, but lastGood_ only takes one that
  // passed.
  if (passed) lastGood_ = value;
  return passed;
}

void CEditBox::SetValue(const void* value) {
  ShowText(value ? static_cast<const char*>(value) : "");
}

void CEditBox::GetValue(void* value) {
  // The caller's buffer must hold textLimit_ bytes, closing zero included: a limit of 10 copies at
  // most 9 bytes. With no limit set, the buffer is left untouched.
  if (!value || textLimit_ <= 0) return;
  std::string text = GetWindowText();
  auto* out = static_cast<char*>(value);
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(textLimit_ - 1));
  // Never cut a character of several bytes in two.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

bool CEditBox::ValidateValue(float value, bool quiet, float* limit) const {
  unsigned rule = 0;
  // The sign rules come first and can show a message. A range failure shows none and instead
  // reports the limit crossed: 12 against a maximum of 10 sets *limit to 10. After a sign failure
  // *limit is unchanged.
  if (value == 0 && IsZeroForbidden()) {
    rule = kIdsZeroNotPermitted;
  } else if (value < 0 && IsNegativeForbidden()) {
    rule = kIdsOnlyPositive;
  } else if (value > 0 && IsPositiveForbidden()) {
    rule = kIdsOnlyNegative;
  }
  if (rule) {
    if (!quiet) ShowRuleText(rule);
    return false;
  }
  if (maximum_ != kEditBoxNoLimit && value > maximum_) {
    if (limit) *limit = maximum_;
    return false;
  }
  if (minimum_ != kEditBoxNoLimit && value < minimum_) {
    if (limit) *limit = minimum_;
    return false;
  }
  return true;
}

bool CEditBox::FindComma(int* position) const {
  std::string text = ReadText();
  std::size_t at = text.find(',');
  if (at == std::string::npos) return false;
  if (position) *position = static_cast<int>(at);
  return true;
}

void CEditBox::SetTextColor(COLORREF colour) {
  textColour_ = colour;
  Invalidate(true);
}

std::string CEditBox::ReadText() const {
  std::string text = GetWindowText();
  if (text.size() > static_cast<std::size_t>(kReadLimit)) text.resize(kReadLimit);
  return text;
}

void CEditBox::ShowText(const char* text) {
  int first = 0;
  int end = 0;
  // Read before the text is replaced, because setting the text resets the selection. If there was
  // a selection or the caret stood past the start, the whole new text is selected; otherwise the
  // caret stays at the start.
  GetSel(first, end);
  ::SetWindowText(m_hWnd, text ? text : "");
  if (first != end || first > 0) {
    SetSel(0, -1);
  } else {
    SetSel(0, 0);
  }
}

void CEditBox::ShowRuleText(unsigned id) {
  // While a QuietRules is active, a check still fails but leaves the info bar alone.
  if (QuietRules::Active()) return;
  SetInfoBarText(GetResString(id), kRuleColour, 0);
}

bool CEditBox::ValidateText() const { return !HoldsNumber() || ValidateNumberText(); }

bool CEditBox::ValidateNumberText() const {
  const std::string text = ReadText();
  // An empty field passes only for a box with this flag; otherwise it goes through the number
  // check like other text.
  if (text.empty() && (styleFlags_ & EBF_BLANKZERO)) return true;
  return CheckNumberText(text);
}

bool CEditBox::CheckNumberText(const std::string& text) const {
  if (IsNumberText(text.c_str())) {
    // A number again (the "-" of "-5" typed first is none yet): the rule
    // message it showed goes, so that the info bar does not call a good
    // figure wrong. Any other text shown since stays.
    CInfoBarCtrl& bar = CInfoBarCtrl::Get();
    if (bar.GetTextColor() == kRuleColour &&
        bar.GetAreaText(bar.GetCurrentArea()) == GetResString(kIdsEnterANumber))
      SetInfoBarText("", 0, 0);
    return true;
  }
  ShowRuleText(kIdsEnterANumber);
  return false;
}

void CEditBox::ForwardToTool(UINT ch) {
  if (!g_toolCharWindow || !IsWindow(g_toolCharWindow)) return;
  ::SetFocus(g_toolCharWindow);
  ::SendMessage(g_toolCharWindow, WM_CHAR, ch, 0);
}

// True lets the character go on to the box, false drops it. The filter is asked first, so a
// character it traps is neither forwarded nor reported as a forbidden minus.
bool CEditBox::OnCharRules(UINT ch) {
  // A key filter that traps the character keeps it from the box (the
  // integer and percent kinds have offered it already).
  if (keyFilter_ && keyFilter_->OnKey(ch)) return false;
  if (forwardNonNumeric_) {
    bool numeric =
        (ch >= '0' && ch <= '9') || ch == 0x08 || ch == '%' || ch == '\'' || ch == '-' || ch == '.';
    if (!numeric) {
      ForwardToTool(ch);
      return false;
    }
  }
  if (IsNegativeForbidden() && ch == '-') {
    ShowRuleText(kIdsNoNegativeTyping);
    return false;
  }
  return true;
}

// True means the character was taken, the reverse of OnCharRules. The bar is asked only about what
// the filter left.
bool CEditBox::OfferToFilterAndBar(UINT ch) {
  if (keyFilter_ && keyFilter_->OnKey(ch)) return true;
  if (ownerBar_ && ownerBar_->HasKeyItem(ch)) {
    ownerBar_->OnKeyItem(ch);
    return true;
  }
  return false;
}

bool CEditBox::OnReflectedCommand(WORD code) {
  if (code == EN_CHANGE) {
    if (ownerBar_) ownerBar_->Setting(this);
    return true;
  }
  return false;
}

LRESULT CEditBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A registered message has no compile-time value, so it cannot be a case label and is tested
  // ahead of the switch.
  if (msg == GetIsEditBoxMessage()) return 1;
  switch (msg) {
    case WM_CHAR:
      if (!OnChar(static_cast<UINT>(wParam))) return 0;
      return Default();
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_UP)) {
        Spin(1);
        return 0;
      }
      if (wParam == static_cast<WPARAM>(VK_DOWN)) {
        Spin(-1);
        return 0;
      }
      return Default();
    case WM_MOUSEWHEEL:
      // Each wheel message makes one step, whatever the size of its delta.
      Spin(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 1 : -1);
      return 0;
    case WM_SETFOCUS: {
      CWnd* parent = CWnd::FromHandlePermanent(GetParent());
      // A parent that is not an owner bar leaves the recorded bar as it was.
      if (auto* bar = dynamic_cast<CEditBoxOwner*>(parent)) SetFocusedBar(bar);
      LRESULT result = Default();
      // The layer sends no EN_SETFOCUS: the owner records the box here.
      if (ownerBar_) ownerBar_->SetFocusedControl(this);
      // Selecting after the default handling keeps that handling from replacing the selection.
      SetSel(0, -1);
      return result;
    }
    case WM_KILLFOCUS: {
      LRESULT result = Default();
      // The owner is told before the record is cleared, so GetFocusedBar still answers during its
      // call.
      if (ownerBar_) ownerBar_->OnControlKillFocus(this);
      SetFocusedBar(nullptr);
      return result;
    }
    case WM_MOUSEACTIVATE:
      SetSel(0, -1);
      return MA_ACTIVATE;
    case 2451:
      return 0;
    case kTakesCharsMessage:
      return 1;
    default:
      return CEdit::WindowProc(msg, wParam, lParam);
  }
}
