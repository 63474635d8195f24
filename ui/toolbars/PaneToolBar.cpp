/*
 * Fills a pane's toolbar from a command list and later fits it to the pane's width.
 * CreatePaneToolBar must succeed before PlacePaneToolBar has a window to move; the height that one
 * returns tells the caller how much room the rows take.
 */
#include "ui/toolbars/PaneToolBar.h"

#include <algorithm>
#include <string>

#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarImages.h"

namespace {

constexpr int kSeparatorWidth = 12;
// A text button's label is at most this long.
constexpr std::size_t kLabelLength = 80;

}  // namespace

bool CreatePaneToolBar(CToolBar2& bar, HWND pane, UINT id, const char* name, const UINT* commands,
                       std::size_t count) {
  if (!bar.CreateBar(pane, WS_CHILD | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, id,
                     TBSTYLE_FLAT))
    return false;
  bar.SetBarName(name);
  // One row of buttons makes a bar 25 pixels high.
  bar.SetBorders(2, 2, 2, 1);
  for (std::size_t i = 0; i < count; ++i) {
    const int command = static_cast<int>(commands[i]);
    if (command == 0) {
      bar.AddSeparator(kSeparatorWidth, 0, 0);
    } else if (TheToolBarImages().FindImage(command, nullptr) >= 0) {
      // The button starts without an image; UpdateButtonImages assigns the images once all buttons
      // are in.
      bar.AddButton(command, 0, -1, false);
    } else {
      const std::string label = GetResStringAfterNewline(commands[i]).substr(0, kLabelLength);
      bar.AddTextButton(command, label.c_str(), 0, false);
    }
  }
  bar.UpdateButtonImages();
  bar.ShowWindow(SW_SHOW);
  return true;
}

int PlacePaneToolBar(CToolBar2& bar, int left, int top, int width) {
  HWND window = bar.GetSafeHwnd();
  if (!window) return 0;
  // A width of zero or less becomes 1, so wrapping gets a positive limit. Wrapping comes before
  // measuring because the rows decide the height.
  bar.WrapToWidth(std::max(1, width));
  const SIZE size = bar.CalcFixedLayout(false, true);
  ::MoveWindow(window, left, top, size.cx, size.cy, TRUE);
  return static_cast<int>(size.cy);
}
