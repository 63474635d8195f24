// The progress display of the import and export filters. A filter opens it
// once with the file's size (or any range), reports positions while it
// reads and closes it on every exit (ImportProgressScope does the closing).
//
// While the Import dialog's preview runs an import, the dialog's own
// progress bar is used (SetImportPreviewProgressBar); otherwise the bottom
// progress meter of the editor (CBottomProgress) opens and becomes the
// active import progress. One import at a time, user-interface thread only.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/windows/WinTypes.h"

// The preview's progress bar control, or null when no preview runs.
// Answers the one it replaces.
HWND SetImportPreviewProgressBar(HWND bar);

// Opens the display: with the preview's bar, the bar is shown and given the
// range 0..range (cut to 16 bits) and null is answered; otherwise the
// bottom progress meter opens with the caption, the text and the range and
// its bar's control window is answered (null when it has none). A meter
// still open from an earlier call is closed first.
HWND BeginImportProgress(HWND owner, const char* caption, const char* text, int range);
// Reports a position (negative: one step on) and, to the meter, a text
// (null: unchanged): to the preview's bar, else to the active meter, else
// to the given progress control. Answers 0 (never asks to stop).
int ImportProgressStep(HWND window, int position, const char* text);
// Shows the text on the open meter (nothing with the preview's bar).
void SetImportProgressText(const char* text);
// Changes the range of the open display.
void SetImportProgressRange(int range);
// Closes and frees the active meter; nothing while the preview's bar is in
// use or when none is open.
void EndImportProgress();
// Whether a meter of BeginImportProgress is open.
// Only the tests call it; defined in tests/support/probes.
bool IsImportProgressOpen();

// Closes the display at the end of the scope.
class ImportProgressScope {
 public:
  ImportProgressScope() = default;
  ~ImportProgressScope() { EndImportProgress(); }
  ImportProgressScope(const ImportProgressScope&) = delete;
  ImportProgressScope& operator=(const ImportProgressScope&) = delete;
};

// The length of an open C file, its position left unchanged; -1 when the
// stream cannot tell.
std::int64_t FileLength(std::FILE* file);
