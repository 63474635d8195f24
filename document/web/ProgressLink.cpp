/*
 * Sends progress to one of two places, chosen by mode_: the process dialog in dialog_ or, as
 * messages, the bar in bar_. In mode 0 without a dialog, updates are dropped and the cancel answer
 * comes from ProcessDialogIsCancelled.
 */
#include "document/web/ProgressLink.h"

#include "core/dialogs/ProcessDialog.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"

CProgressLink::CProgressLink() = default;

CProgressLink::CProgressLink(HWND owner, const char* title, int range)
    : total_(range), dialog_(std::make_unique<CProcessDialog>(owner, title, "", range)) {}

// Defined here, where CProcessDialog is complete, because unique_ptr needs the full type to delete
// it.
CProgressLink::~CProgressLink() = default;

HWND CProgressLink::OpenDialog(HWND parent, const char* caption, const char* stageText, int total) {
  // Destroys the old dialog before building the new one; the assignment alone would have both open
  // at once.
  dialog_.reset();
  mode_ = kOwnDialog;
  bar_ = nullptr;
  total_ = total;
  dialog_ = std::make_unique<CProcessDialog>(parent, caption, stageText ? stageText : "", total);
  return dialog_->GetWindow();
}

void CProgressLink::AttachBar(HWND barWindow) {
  mode_ = kAttachedBar;
  bar_ = barWindow;
}

void CProgressLink::StepIt() {
  if (mode_ == kAttachedBar) {
    if (bar_) SendMessage(bar_, PBM_STEPIT, 0, 0);
    return;
  }
  if (dialog_) dialog_->Advance();
}

bool CProgressLink::SetStage(const char* text) {
  if (mode_ == kAttachedBar) return false;
  if (!dialog_) return ProcessDialogIsCancelled();
  return dialog_->SetStage(text) != 0;
}

void CProgressLink::Close() {
  if (mode_ == kOwnDialog) dialog_.reset();
}

void CProgressLink::SetRange(int total) {
  total_ = total;
  if (mode_ == kAttachedBar) {
    // The low word is the minimum, 0, and the high word the maximum: 1000 is sent as 0x03E80000.
    if (bar_)
      SendMessage(bar_, PBM_SETRANGE, 0,
                  static_cast<LPARAM>((static_cast<unsigned>(total) & 0xFFFFu) << 16));
    return;
  }
  if (dialog_) ProcessDialogSetRange(dialog_->GetWindow(), total);
}

void CProgressLink::SetPos(int position) {
  if (mode_ == kAttachedBar) {
    if (bar_) SendMessage(bar_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return;
  }
  if (dialog_) ProcessDialogSetPos(dialog_->GetWindow(), position);
}

bool CProgressLink::IsCancelled() {
  if (mode_ == kAttachedBar) return false;
  if (!dialog_ || !dialog_->GetWindow()) return ProcessDialogIsCancelled();
  return ProcessDialogPump(dialog_->GetWindow());
}
