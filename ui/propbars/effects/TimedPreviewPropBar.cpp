// CTimedPreviewPropBar: the timed previews and the messages of the
// dynamic-effect bars.
#include "ui/propbars/effects/TimedPreviewPropBar.h"

#include "effects/DynEffectHelpers.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "ui/options/PPDefTools.h"
#include "ui/toolbars/Notifier.h"

// The name is kept as a pointer, not copied, and is first used when CreatePropBar runs, so it must
// live as long as the bar; a string literal does.
CTimedPreviewPropBar::CTimedPreviewPropBar(int barCommand, const char* name,
                                           const CornerButtons& corners)
    : colour_(this, 1, 1, 7645, 7646, 1580), name_(name), corners_(corners) {
  SetBarCommand(barCommand);
  GetPropbarNotifier().AddWindow(this);
}

CTimedPreviewPropBar::~CTimedPreviewPropBar() {
  // With the count raised, OnWndMsg no longer turns clicks or colour messages into commands and
  // previews while the bar goes.
  ++m_nUpdating;
  StopTimer();
  GetPropbarNotifier().RemoveWindow(this);
}

int CTimedPreviewPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                        bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, name_, autoApply, deferItems);
}

void CTimedPreviewPropBar::AddColourWell(int id, const char* tip) {
  if (colour_.CreateWell(RECT{0, 0, 20, 20}, m_hWnd, static_cast<UINT>(id), tip))
    AddControl(&colour_, id, 4, 4, 20);
}

void CTimedPreviewPropBar::AddCornerAndEndButtons() {
  const struct {
    int id;
    const char* text;
    bool separated;  // a separator before the button
  } buttons[] = {{corners_.miteredId, "Mitered", true},
                 {corners_.roundedId, "Rounded", false},
                 {kRemoveCommand, "Remove", true},
                 {kPreviewCommand, "Preview", false},
                 {kPropBarApplyCommand, "Done", false}};
  for (const auto& button : buttons) {
    if (button.separated) AddSeparator(kPropItemSeparator, 0, 0);
    AddTextButton(button.id, button.text, 0, false);
  }
}

void CTimedPreviewPropBar::MarkEdited() {
  // Each keystroke moves the time on, so the delay starts over, while a timer already running is
  // left alone. Zero means that nothing was typed, so a tick count of 0 is stored as 1.
  editTime_ = GetTickCount();
  if (editTime_ == 0) editTime_ = 1;
  if (!timerId_ && m_hWnd) timerId_ = ::SetTimer(m_hWnd, kTimerId, kTimerPeriod, nullptr);
}

bool CTimedPreviewPropBar::IsEditDue(DWORD now) const {
  // The unsigned difference stays right when the tick count wraps: an edit at 0xFFFFFF00 and a
  // tick at 0x100 are 512 ms apart.
  return editTime_ && now - editTime_ > static_cast<DWORD>(PropBarAutoUpdateTimeout());
}

void CTimedPreviewPropBar::StopTimer() {
  if (timerId_ && m_hWnd) ::KillTimer(m_hWnd, timerId_);
  // Cleared even when the window is gone; otherwise MarkEdited would take the timer as running and
  // start no new one.
  timerId_ = 0;
}

void CTimedPreviewPropBar::Apply(CWnd*, int) {
  if (editTime_) OnPreview();
}

void CTimedPreviewPropBar::ToggleCorner(bool rounded) {
  DWORD* options = CornerOptions();
  if (!options) return;
  const DWORD bit = rounded ? corners_.rounded : corners_.mitered;
  const DWORD other = rounded ? corners_.mitered : corners_.rounded;
  *options ^= bit;
  // The other corner gets the opposite state, so one of the two is set after each toggle: clicking
  // Rounded twice sets rounded, then mitered.
  SetFlagBits(*options, other, !(*options & bit));
  OnPreview();
}

void CTimedPreviewPropBar::OnCheckChanged() {
  ControlsToValues();
  OnPreview();
  UpdateBar();
}

// Remove has no branch here, so its id goes to the base class unless a derived bar catches it
// first.
bool CTimedPreviewPropBar::OnBarCommand(UINT id) {
  const int command = static_cast<int>(id);
  if (command == corners_.roundedId || command == corners_.miteredId)
    ToggleCorner(command == corners_.roundedId);
  else if (command == kPreviewCommand)
    OnPreview();
  else if (command == kPropBarApplyCommand)
    OnApply();
  else
    return CPropBar::OnBarCommand(id);
  return true;
}

bool CTimedPreviewPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const bool click = msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_nUpdating;
  // A click that OnBarCommand does not take falls through to the base class below.
  if (click && OnBarCommand(LOWORD(wParam))) {
    // The command is done.
  } else if (msg == WM_TIMER && wParam == kTimerId) {
    OnTimerAt(GetTickCount());
  } else if (msg == CColorPickCtrl::UpdateColorMessage() && !m_nUpdating) {
    OnPreview();
  } else {
    return CPropBar::OnWndMsg(msg, wParam, lParam, result);
  }
  if (result) *result = 0;
  return true;
}
