#include "ui/BusyCursor.h"

#include <chrono>

#include "platform/windows/Cursors.h"
#include "services/resources/ResourceCursors.h"
#include "platform/windows/PlatformApp.h"
#include "platform/system/ThreadId.h"

namespace {

// The state of the busy cursor, for the whole run.
struct BusyState {
  bool enabled = true;
  bool loaded = false;
  HCURSOR hourglass = nullptr;
  int count = 0;
  HCURSOR remembered = nullptr;
  bool framesLoaded = false;
  HCURSOR frames[8] = {};
  int frame = 0;
  std::chrono::steady_clock::time_point lastFrame{};
};

BusyState& State() {
  static BusyState state;
  return state;
}

void LoadCursors(BusyState& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.hourglass = LoadResCursorByName("HOURGLASS");
  if (!s.hourglass) s.hourglass = LoadCursor(nullptr, IDC_WAIT);
}

// Cursors belong to the user-interface thread and need the application
// object: geometry that animates the cursor may run on a worker thread (the
// parallel weld) or in a program without a user interface (benchmarks), and
// there the cursor is left alone.
bool CursorUsable() { return PlatformStarted() && PlatformOnUiThread(); }

}  // namespace

void EnableBusyCursor(int enable) { State().enabled = enable != 0; }

void SetBusyCursor(int mode) {
  BusyState& s = State();
  if (!s.enabled || !CursorUsable()) return;
  LoadCursors(s);
  if (mode != 0) {
    if (s.count == 0) s.remembered = GetCursor();
    ++s.count;
    SetCursor(s.hourglass);
    return;
  }
  --s.count;
  if (s.remembered && s.count <= 0) {
    SetCursor(s.remembered);
  } else {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}

void AnimateBusyCursor() {
  BusyState& s = State();
  if (!s.enabled || !CursorUsable()) return;
  auto now = std::chrono::steady_clock::now();
  if (now - s.lastFrame < std::chrono::milliseconds(60)) return;
  s.lastFrame = now;
  LoadCursors(s);
  if (!s.framesLoaded) {
    s.framesLoaded = true;
    static const char* const kNames[8] = {"HOUR1", "HOUR2", "HOUR3", "HOUR4",
                                          "HOUR5", "HOUR6", "HOUR7", "HOUR8"};
    for (int i = 0; i < 8; ++i) s.frames[i] = LoadResCursorByName(kNames[i]);
  }
  s.frame = (s.frame + 1) % 8;
  // A frame the resources do not have shows the plain hourglass.
  SetCursor(s.frames[s.frame] ? s.frames[s.frame] : s.hourglass);
}

CBusyCursorScope::CBusyCursorScope() { SetBusyCursor(3); }
CBusyCursorScope::~CBusyCursorScope() { SetBusyCursor(0); }
