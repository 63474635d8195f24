// CHCFlyoutWnd: the high-colour fly-out of a collapsed icon group: a
// popup beside the toolbox button that opened it, listing the group's
// icons in their stored order (the group's sort file) as a column with
// labels ("Globals.VerticalFlyouts", default 1) or as one row. It holds
// the mouse capture; a press on an icon closes the fly-out and sends the
// icon's command to the layout editor window; a release away from where
// it opened, or ten seconds without a mouse movement, tell the owner to
// close it without a choice. The icons are the fly-out's own copies.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Wnd.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/ToolboxProxy.h"

class CMainToolboxWndBase;

class CHCFlyoutWnd : public CWnd, public CToolboxProxy {
 public:
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr DWORD kIdleTimeout = 10000;

  explicit CHCFlyoutWnd(int ownerButton) : ownerButton_(ownerButton) {}
  ~CHCFlyoutWnd() override;

  // The popup at the screen point for the group, owned by the toolbox
  // (which may be null); false when the window cannot be made.
  bool Create(CMainToolboxWndBase* owner, const std::string& group, int x, int y, DWORD style,
              const char* name);
  // The icon under a client point, -1 for none.
  int GetItemAt(int x, int y) const;
  DWORD GetCommandState(unsigned id) const;
  // Stores the word in the command's icon; the old word.
  DWORD SetCommandState(unsigned id, DWORD state);
  // Each icon's command through the frame's command-update handlers.
  void UpdateCommandStates();
  // Empties the icons and destroys the window.
  void Delete();

  int GetSelected() const { return selected_; }
  int GetIconCount() const { return static_cast<int>(icons_.size()); }
  const HCIcon& GetIcon(int index) const { return icons_[static_cast<std::size_t>(index)]; }
  const std::string& GetGroup() const { return group_; }
  // Where commands go; null: the layout editor's window.
  void SetCommandWindow(HWND window) { commandWindow_ = window; }

  // The window's size for n icons of the first icon's size: a column of
  // rows as wide as the icon column (icon + 10) and the widest label
  // (text + 8) plus 8, n x (h + 4) + 6 high; a row n x (h + 4) + 6 wide
  // and h + 10 high.
  static SIZE WindowSize(int count, int iconWidth, int iconHeight, int widestLabel, bool vertical);
  // The rectangle moved up to end 2 pixels above the work area's bottom
  // when it would end below it.
  static RECT KeepAboveBottom(RECT r, int workAreaBottom);

  // ---- CToolboxProxy over the items.
  int GetItemCount() const override { return static_cast<int>(items_.size()); }
  TBITEM GetItem(int index) const override;
  void SetItemValue(int value) override { value_ = value; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void Paint();
  HWND CommandWindow() const;
  void Choose(int index);

  CMainToolboxWndBase* owner_ = nullptr;
  int ownerButton_;
  int selected_ = -1;
  // Set once a command has been sent: the press sends it, and its release,
  // which may come while the command's own dialog runs, must not again.
  bool chosen_ = false;
  std::string group_;
  std::vector<TBITEM> items_;
  std::vector<HCIcon> icons_;
  std::vector<std::string> labels_;
  int iconColumn_ = 0;
  int rowWidth_ = 0;
  bool vertical_ = true;
  HFONT font_ = nullptr;
  DWORD lastActivity_ = 0;
  POINT pressPoint_{0, 0};
  int value_ = 0;
  HWND commandWindow_ = nullptr;
};
