// Functions of the geometry code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <cstdio>
#include <mutex>

#include "geometry/RepairSettings.h"
#include "geometry/list.h"
#include "geometry/outline/Outliner.h"
#include "geometry/outline/veclist_outlineInternals.h"
#include "geometry/weld/WeldStatusText.h"
#include "geometry/weld/WeldStatusTextInternals.h"

int LIST::GetBlockCount() const { return static_cast<int>(blocks_.size()); }

void SetOptimizedOutliner(bool on) { veclist_outline_internals::optimizedOutliner = on; }

HWND GetWeldStatusWindow() { return weld_status_text_internals::Line().window; }

bool IsWeldStatusThreadStarted() {
  weld_status_text_internals::StatusLine& line = weld_status_text_internals::Line();
  std::lock_guard<std::mutex> hold(line.lock);
  return line.started;
}

void GetWeldStatusText(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  weld_status_text_internals::StatusLine& line = weld_status_text_internals::Line();
  std::lock_guard<std::mutex> hold(line.lock);
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", line.latest);
}

void ReloadRepairSettings() { repair_settings_internals::ExtFilter().store(-1); }

bool LIST::IsDeleted(const void* item) const { return item && !ItemOf(item)->present; }
