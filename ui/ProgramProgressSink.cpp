/*
 * Forwards progress calls to the program's own displays. The displays opened here form a stack:
 * Open pushes one, while SetPos and Close act on the newest, so nested operations must close in
 * the reverse order of opening. The second-bar and sub-percent calls go through the static members
 * of CBottomProgress instead and do not look at the stack.
 */
#include "ui/ProgramProgressSink.h"

#include "core/BottomProgress.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/BottomProgressBar.h"
#include "ui/BusyCursor.h"
#include "ui/controls/InfoBarCtrl.h"

CProgramProgressSink::CProgramProgressSink() = default;
CProgramProgressSink::~CProgramProgressSink() = default;

void CProgramProgressSink::Open(const char* caption, int range) {
  open_.push_back(std::make_unique<CBottomProgress>(*this, caption, range));
}

void CProgramProgressSink::SetPos(int pos) {
  // Without a display opened through this sink the position is dropped, whatever IsOpen answers.
  if (!open_.empty()) open_.back()->SetPos(pos);
}

void CProgramProgressSink::Close() {
  if (!open_.empty()) open_.pop_back();
}

void CProgramProgressSink::SetRange2(int max) { CBottomProgress::SetActiveRange2(max); }

void CProgramProgressSink::SetPos2(int pos) { CBottomProgress::SetActivePos2(pos); }

void CProgramProgressSink::SetSubPercent(double percent) {
  if (CBottomProgress* meter = CBottomProgress::GetActive()) meter->SetSubPercent(percent);
}

bool CProgramProgressSink::IsOpen() const { return CBottomProgress::GetActive() != nullptr; }

void CProgramProgressSink::BeginBusy() { SetBusyCursor(1); }

void CProgramProgressSink::EndBusy() { SetBusyCursor(0); }

void CProgramProgressSink::AnimateBusy() { AnimateBusyCursor(); }

void CProgramProgressSink::EnableBusy(bool enable) { EnableBusyCursor(enable ? 1 : 0); }

std::unique_ptr<CProgressStrip> CProgramProgressSink::OpenStrip(const char* caption, int range,
                                                                bool twoBars) {
  auto bar = std::make_unique<CBottomProgressBar>(caption, range, twoBars);
  // The bar is returned even when its window could not be opened, so the caller gets an object in
  // either case.
  if (bar->Open() && bar->GetWindow()) {
    ShowWindow(bar->GetWindow(), SW_SHOW);
    UpdateWindow(bar->GetWindow());
  }
  return bar;
}

void CProgramProgressSink::ShowStatus(const char* text) { SetInfoBarText(text, 0, 0); }

void InstallProgramProgress() {
  // Static because its address is handed out below and must stay valid after this function
  // returns.
  static CProgramProgressSink sink;
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetProgramProgress(&sink);
}
