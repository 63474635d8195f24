// Scripted menus, for tests and headless runs. While enabled (and always
// under the offscreen or minimal Qt platform, where no one could click),
// TrackPopupMenu shows nothing: it records the menu and answers with the
// next queued choice (0, nothing chosen, when the queue is empty). The menu
// bar of a window is driven as a click would drive it: opening a pop-up
// sends WM_INITMENU and WM_INITMENUPOPUP, choosing an item posts
// WM_COMMAND.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

struct MenuScriptItem {
  UINT id = 0;
  std::string text;
  UINT flags = 0;
};

// One pop-up menu as the program tracked it.
struct MenuScriptRecord {
  HWND owner = nullptr;
  POINT point{0, 0};
  UINT flags = 0;
  std::vector<MenuScriptItem> items;
  UINT answer = 0;
};

class MenuScript {
 public:
  static void Enable();
  static void Disable();
  // Enabled, or running under a platform without a screen.
  static bool Active();

  // Queues the choice (a command id, 0 for none) of a coming pop-up.
  static void Push(UINT id);
  // The pop-ups tracked so far, oldest first.
  static std::vector<MenuScriptRecord> Tracked();
  // Forgets the records and the queued choices.
  static void Clear();
  // Records a tracked pop-up and gives its choice (used by TrackPopupMenu).
  static UINT Answer(MenuScriptRecord record);

  // The menu bar of a top-level window, as the mouse drives it: opens the
  // pop-up at a position of the bar (true when it opened), names the open
  // pop-up's menu (null when none), chooses an enabled item of the open
  // pop-up (false when it has none with the id), and closes what is open.
  static bool OpenBarPopup(HWND window, int position);
  static HMENU OpenBarMenu(HWND window);
  static bool ChooseBarItem(HWND window, UINT id);
  static void CloseBarMenus(HWND window);
};
