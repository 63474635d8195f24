#include "exchange/ImportProgress.h"

#include <memory>

#include "core/BottomProgress.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"

namespace {

HWND g_previewBar = nullptr;
std::unique_ptr<CBottomProgress> g_meter;

}  // namespace

HWND SetImportPreviewProgressBar(HWND bar) {
  HWND old = g_previewBar;
  g_previewBar = bar;
  return old;
}

HWND BeginImportProgress(HWND, const char* caption, const char* text, int range) {
  if (g_previewBar) {
    ShowWindow(g_previewBar, SW_SHOW);
    SendMessage(g_previewBar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
    SendMessage(g_previewBar, PBM_SETPOS, 0, 0);
    return nullptr;
  }
  g_meter.reset();
  g_meter = std::make_unique<CBottomProgress>(caption, range > 0 ? range : 1);
  if (text && *text) g_meter->SetText(text);
  CProgressStrip* strip = g_meter->GetBar();
  return strip ? strip->GetControl() : nullptr;
}

int ImportProgressStep(HWND window, int position, const char* text) {
  if (g_previewBar) {
    if (position >= 0) SendMessage(g_previewBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return 0;
  }
  if (g_meter) {
    if (text) g_meter->SetText(text);
    if (position < 0)
      g_meter->Advance(1);
    else
      g_meter->SetPos(position);
    return 0;
  }
  if (window) {
    if (position < 0)
      SendMessage(window, PBM_STEPIT, 0, 0);
    else
      SendMessage(window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  }
  return 0;
}

void SetImportProgressText(const char* text) {
  if (!g_previewBar && g_meter && text) g_meter->SetText(text);
}

void SetImportProgressRange(int range) {
  if (g_previewBar)
    SendMessage(g_previewBar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
  else if (g_meter)
    g_meter->SetRange(range > 0 ? range : 1);
}

void EndImportProgress() {
  if (g_previewBar) return;
  g_meter.reset();
}

bool IsImportProgressOpen() { return g_meter != nullptr; }

std::int64_t FileLength(std::FILE* file) {
  if (!file) return -1;
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return length;
}
