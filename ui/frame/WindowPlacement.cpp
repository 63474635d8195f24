/*
 * Keeps a window's rectangle in the profile between runs, keyed by title. Saving writes the four
 * edges; loading turns them back into position and size, and gives all defaults as soon as one
 * value is missing or unusable.
 */
#include "ui/frame/WindowPlacement.h"

#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr const char* kSection = "Settings";

// Without a settings store the answer is off, so nothing is read or written; a store lacking the
// key means on.
bool RestoreWindows() {
  return CurrentSettingsStore &&
         CurrentSettingsStore->GetIntDefault("Globals.RestoreWindows", 1) != 0;
}

// The edges count as inside: a window flush with a screen 1920 wide has right = 1920.
bool Inside(const RECT& screen, int x, int y) {
  return x >= screen.left && x <= screen.right && y >= screen.top && y <= screen.bottom;
}

}  // namespace

WindowPlacementRect LoadWindowPlacement(const std::string& title) {
  const WindowPlacementRect none{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!RestoreWindows()) return none;
  const int left = AppGetProfileInt(kSection, (title + "-AppLeft").c_str(), CW_USEDEFAULT);
  const int top = AppGetProfileInt(kSection, (title + "-AppTop").c_str(), CW_USEDEFAULT);
  const int right = AppGetProfileInt(kSection, (title + "-AppRight").c_str(), CW_USEDEFAULT);
  const int bottom = AppGetProfileInt(kSection, (title + "-AppBottom").c_str(), CW_USEDEFAULT);
  // One missing edge voids the whole placement, so saved and default values are never mixed.
  for (int value : {left, top, right, bottom})
    if (value == CW_USEDEFAULT) return none;
  if (right <= left || bottom <= top) return none;
  const RECT screen = GetVirtualScreenRect();
  if (!Inside(screen, left, top) || !Inside(screen, right, top) || !Inside(screen, left, bottom) ||
      !Inside(screen, right, bottom))
    return none;
  // Left 100 and right 900 become x 100 and width 800.
  return WindowPlacementRect{left, top, right - left, bottom - top};
}

void SaveWindowPlacement(HWND window, const std::string& title) {
  // The rectangle of a minimised or maximised window is not its normal one and would overwrite the
  // good values.
  if (!RestoreWindows() || !window || IsIconic(window) || IsZoomed(window)) return;
  RECT r{};
  if (!GetWindowRect(window, &r)) return;
  AppWriteProfileInt(kSection, (title + "-AppLeft").c_str(), r.left);
  AppWriteProfileInt(kSection, (title + "-AppTop").c_str(), r.top);
  AppWriteProfileInt(kSection, (title + "-AppRight").c_str(), r.right);
  AppWriteProfileInt(kSection, (title + "-AppBottom").c_str(), r.bottom);
}
