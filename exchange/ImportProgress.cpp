/*
 * Sends the progress of an import to the first receiver there is: the preview's bar, the bottom
 * meter owned here, or a control the caller passes in. The choice is made anew in each call from
 * g_previewBar and g_meter, so the preview's bar has to be set before BeginImportProgress and stay
 * set until the import ends. Filters then report through ImportProgressStep without knowing which
 * display is in use.
 */
#include "exchange/ImportProgress.h"

#include <memory>

#include "core/BottomProgress.h"
#include "exchange/ImportProgressInternals.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"

std::unique_ptr<CBottomProgress> import_progress_internals::g_meter;

namespace {

HWND g_previewBar = nullptr;

}  // namespace

// Only the handle is stored. The old one is answered so that the caller can put it back
// afterwards.
HWND SetImportPreviewProgressBar(HWND bar) {
  HWND old = g_previewBar;
  g_previewBar = bar;
  return old;
}

HWND BeginImportProgress(HWND, const char* caption, const char* text, int range) {
  if (g_previewBar) {
    ShowWindow(g_previewBar, SW_SHOW);
    // The low word of the parameter is the minimum and the high word the maximum.
    SendMessage(g_previewBar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
    SendMessage(g_previewBar, PBM_SETPOS, 0, 0);
    return nullptr;
  }
  // Closed before the new meter is built; the assignment alone would construct the second while
  // the first was still open.
  import_progress_internals::g_meter.reset();
  // An empty file gives range 0, which is raised to 1.
  import_progress_internals::g_meter =
      std::make_unique<CBottomProgress>(caption, range > 0 ? range : 1);
  if (text && *text) import_progress_internals::g_meter->SetText(text);
  CProgressStrip* strip = import_progress_internals::g_meter->GetBar();
  return strip ? strip->GetControl() : nullptr;
}

int ImportProgressStep(HWND window, int position, const char* text) {
  if (g_previewBar) {
    if (position >= 0) SendMessage(g_previewBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return 0;
  }
  if (import_progress_internals::g_meter) {
    if (text) import_progress_internals::g_meter->SetText(text);
    if (position < 0)
      import_progress_internals::g_meter->Advance(1);
    else
      import_progress_internals::g_meter->SetPos(position);
    return 0;
  }
  // Reached with neither bar nor meter; a null window then makes the call do nothing.
  if (window) {
    if (position < 0)
      SendMessage(window, PBM_STEPIT, 0, 0);
    else
      SendMessage(window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  }
  return 0;
}

void SetImportProgressText(const char* text) {
  if (!g_previewBar && import_progress_internals::g_meter && text)
    import_progress_internals::g_meter->SetText(text);
}

void SetImportProgressRange(int range) {
  if (g_previewBar)
    SendMessage(g_previewBar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(range)));
  else if (import_progress_internals::g_meter)
    import_progress_internals::g_meter->SetRange(range > 0 ? range : 1);
}

void EndImportProgress() {
  if (g_previewBar) return;
  import_progress_internals::g_meter.reset();
}

std::int64_t FileLength(std::FILE* file) {
  if (!file) return -1;
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  // Runs before the length is looked at, so the reader's place is restored even when the second
  // ftell failed and -1 is answered.
  std::fseek(file, at, SEEK_SET);
  return length;
}
