/*
 * Holds one process dialog for the length of an operation and forwards the updates to it. After
 * Close the updates do nothing, while SetStage and IsCancelled answer from the cancel mark that
 * all process dialogs share.
 */
#include "ui/ProgressLink.h"

#include "ui/ProcessDialog.h"

CProgressLink::CProgressLink(HWND owner, const char* title, int range)
    : dialog_(std::make_unique<CProcessDialog>(owner, title, "", range)) {}

CProgressLink::~CProgressLink() = default;

void CProgressLink::StepIt() {
  if (dialog_) dialog_->Advance();
}

bool CProgressLink::SetStage(const char* text) {
  if (!dialog_) return ProcessDialogIsCancelled();
  return dialog_->SetStage(text) != 0;
}

void CProgressLink::Close() { dialog_.reset(); }

bool CProgressLink::IsOpen() const { return dialog_ && dialog_->IsOpen(); }

void CProgressLink::SetRange(int total) {
  if (dialog_) ProcessDialogSetRange(dialog_->GetWindow(), total);
}

void CProgressLink::SetPos(int position) {
  if (dialog_) ProcessDialogSetPos(dialog_->GetWindow(), position);
}

bool CProgressLink::IsCancelled() {
  // A dialog object without a window has nothing to pump, so the mark is read directly.
  if (!dialog_ || !dialog_->GetWindow()) return ProcessDialogIsCancelled();
  return ProcessDialogPump(dialog_->GetWindow());
}
